#include "TelvixLibrary/live/LocalTVStationManager.h"

#include <cerrno>
#include <filesystem>

#include "TelvixLibrary/TelvixConstants.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserNotices.h"

using platform::Value;

LocalTVStationManager& LocalTVStationManager::sharedInstance() {
    static LocalTVStationManager instance(TelvixConstants::cacheFolder());
    return instance;
}

LocalTVStationManager::LocalTVStationManager(std::string folder)
    : file_((std::filesystem::path(folder) / kFileName).string()) {
    p_load();
}

void LocalTVStationManager::p_load() {
    if (!std::filesystem::exists(file_)) return;
    platform::Error error;
    auto stored = platform::PropertyList::load(file_, &error);
    // A file that does not decode (or a folder in its place) is kept aside, and the list starts empty.
    if (!stored || !stored->is_array()) {
        const auto aside = platform::Files::moveAside(file_);
        platform::Log::system().warn("playedstation cannot be read ({}); moved aside to {}; starting with no stations",
                                     stored ? "not a list" : error.message,
                                     aside ? aside->string() : std::string("(could not move)"));
        platform::UserNotices::post("最近观看的电视台记录已损坏，已清空");
        return;
    }
    for (const auto& element : *stored)
        if (element.is_object()) visitedStations_.push_back(TVStation::initWithCoder(element));
}

void LocalTVStationManager::p_save() {
    Value list = Value::array();
    for (const auto& s : visitedStations_) list.push_back(s.encodeWithCoder());
    platform::Error error;
    if (!platform::PropertyList::save(list, file_, platform::PropertyList::Format::Binary, &error)) {
        // The list stays right for this run.
        const int why = errno;
        platform::UserNotices::postUnsaved(why, "最近观看的电视台");
        platform::Log::system().error("playedstation not written: {}", error.message);
    }
    changed_ = true;
}

void LocalTVStationManager::addVisitedStation(const std::variant<TVStation, Value>& station) {
    const auto* tv = std::get_if<TVStation>(&station);
    if (!tv) return;
    removeEntry(*tv, false);
    visitedStations_.insert(visitedStations_.begin(), *tv);
    p_save();
}

void LocalTVStationManager::removeEntry(const TVStation& station, bool save) {
    if (!station.uuid) return;  // a station without uuid matches nothing
    for (auto it = visitedStations_.begin(); it != visitedStations_.end(); ++it) {
        if (it->uuid == station.uuid) {
            visitedStations_.erase(it);
            if (save) p_save();
            return;
        }
    }
}

void LocalTVStationManager::removeVisitedStation(const TVStation& station) { removeEntry(station, true); }

void LocalTVStationManager::removeAllTVStations() {
    visitedStations_.clear();
    p_save();
}
