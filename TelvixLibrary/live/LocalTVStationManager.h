#pragma once
// The live-TV stations the user has played, most recent first, one entry
// per uuid, kept in "playedstation" in the module's cache folder (a property
// list of the stations under their archive keys).
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "TelvixLibrary/live/TVStation.h"
#include "platform/foundation/Value.h"

class LocalTVStationManager {
public:
    static constexpr const char* kFileName = "playedstation";

    static LocalTVStationManager& sharedInstance();
    // A store on its own file (tests, a restart).
    explicit LocalTVStationManager(std::string folder);

    std::vector<TVStation>& visitedStations() { return visitedStations_; }
    bool changed() const { return changed_; }
    void setChanged(bool changed) { changed_ = changed; }

    // A video-platform channel entry (a dictionary) changes nothing.
    void addVisitedStation(const std::variant<TVStation, platform::Value>& station);
    void removeVisitedStation(const TVStation& station);
    void removeAllTVStations();

private:
    void p_load();
    void p_save();
    void removeEntry(const TVStation& station, bool save);

    std::string file_;
    std::vector<TVStation> visitedStations_;
    bool changed_ = false;
};
