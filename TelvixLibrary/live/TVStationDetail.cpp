/*
 * Builds one day of a channel from either of two record forms, sorts its programmes by start and
 * gives the day as display text. Both record builders pass through sortByStart, and later steps
 * rely on that order: onlineProgram returns the first match, and the archive stores the list as it
 * stands. playDate is kept as text and is turned into a date by dayOf when it is displayed.
 */
#include "TelvixLibrary/live/TVStationDetail.h"

#include <algorithm>
#include <utility>

#include "TelvixLibrary/TelvixConstants.h"
#include "platform/foundation/NSDateCategories.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Value.h"

using platform::Value;

namespace {

// Each start read once (an Orbisk one is a date to parse); a day that comes in order, as most do, is left as it is.
void sortByStart(std::vector<TVProgram>& programs) {
    // Only pairs of key and index are sorted. Starts 300, 100, 200 give (300,0), (100,1), (200,2),
    // which sort to indexes 1, 2, 0; the programmes are then moved out in that order, each once.
    std::vector<std::pair<double, std::size_t>> keys;
    keys.reserve(programs.size());
    for (std::size_t i = 0; i < programs.size(); ++i) keys.emplace_back(programs[i].startSortKey(), i);
    auto earlier = [](const auto& a, const auto& b) { return a.first < b.first; };
    if (std::is_sorted(keys.begin(), keys.end(), earlier)) return;
    // Stable, so programmes with equal starts keep the order they came in.
    std::stable_sort(keys.begin(), keys.end(), earlier);
    std::vector<TVProgram> sorted;
    sorted.reserve(programs.size());
    for (const auto& key : keys) sorted.push_back(std::move(programs[key.second]));
    programs = std::move(sorted);
}

// The day as an instant: seconds since 1970, or an Orbisk "yyyyMMdd" text.
std::optional<platform::Date> dayOf(const std::optional<std::string>& playDate) {
    if (!playDate) return std::nullopt;
    // "20240501" is a calendar day, while "1714521600" has ten digits and is taken as seconds.
    if (playDate->size() == 8 && playDate->find_first_not_of("0123456789") == std::string::npos)
        return platform::DateFormatter("yyyyMMdd").dateFromString(*playDate);
    return platform::Date::fromTimeIntervalSince1970(TVRecordNumber(playDate));
}

}  // namespace

TVStationDetail TVStationDetail::modelObjectWithDictionary(const Value& d) {
    TVStationDetail day;
    if (!d.is_object()) return day;
    auto programs = d.find("programs");
    if (programs != d.end() && programs->is_array()) {
        for (const auto& p : *programs)
            if (p.is_object()) day.programs.push_back(TVProgram::modelObjectWithDictionary(p));
    } else if (programs != d.end() && programs->is_object()) {
        // A single programme may come as a bare object instead of an array; it makes a day of one.
        day.programs.push_back(TVProgram::modelObjectWithDictionary(*programs));
    }
    sortByStart(day.programs);
    day.playDate = TVRecordText(d, "playDate");
    return day;
}

TVStationDetail TVStationDetail::initWithOrbiskDictionary(const Value& d) {
    TVStationDetail day;
    if (!d.is_object()) return day;
    // A missing PlayLists gives a null value, which the object test below turns into a day without
    // programmes; PlayDay is still read.
    const Value lists = d.value("PlayLists", Value());
    const Value plays = lists.is_object() ? lists.value("Play", Value()) : Value();
    if (plays.is_array())
        for (const auto& p : plays)
            if (p.is_object()) day.programs.push_back(TVProgram::modelObjectWithOrbiskDictionary(p));
    sortByStart(day.programs);
    auto it = d.find("PlayDay");
    if (it != d.end() && it->is_string()) day.playDate = it->get<std::string>();
    return day;
}

Value TVStationDetail::dictionaryRepresentation() const {
    Value out = Value::object();
    Value list = Value::array();
    for (const auto& p : programs) list.push_back(p.dictionaryRepresentation());
    out["programs"] = std::move(list);
    if (playDate) out["playDate"] = *playDate;
    return out;
}

std::string TVStationDetail::description() const { return dictionaryRepresentation().dump(); }

Value TVStationDetail::encodeWithCoder() const { return dictionaryRepresentation(); }

TVStationDetail TVStationDetail::initWithCoder(const Value& archived) {
    TVStationDetail day;
    // Not sorted again: the archive already holds the order of the day it was made from.
    for (const auto& p : archived.value("programs", Value::array())) day.programs.push_back(TVProgram::initWithCoder(p));
    day.playDate = TVRecordText(archived, "playDate");
    return day;
}

// Tests urlType itself, not canPlay, so an Orbisk day, whose programmes are built without a
// urlType, gives nothing. The result is a copy.
std::optional<TVProgram> TVStationDetail::onlineProgram() const {
    for (const auto& p : programs)
        if (p.urlType == "play") return p;
    return std::nullopt;
}

std::string TVStationDetail::displayedDate() const {
    auto day = dayOf(playDate);
    return day ? platform::DateFormatter("MM-dd").stringFromDate(*day) : "";
}

std::string TVStationDetail::displayedWeekDay() const {
    auto day = dayOf(playDate);
    if (!day) return "";
    if (platform::NSDateCategories::day(*day) == platform::NSDateCategories::day(platform::Date::now())) return TelvixConstants::weekDayName(8);
    return TelvixConstants::weekDayName(static_cast<int>(platform::NSDateCategories::weekday(*day)));
}
