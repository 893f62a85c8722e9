#pragma once
// One day of one channel's guide: its programmes in start order.
#include <optional>
#include <string>
#include <vector>

#include "TelvixLibrary/live/TVProgram.h"

struct TVStationDetail {
    std::vector<TVProgram> programs;
    std::optional<std::string> playDate;

    static TVStationDetail modelObjectWithDictionary(const platform::Value& dictionary);
    static TVStationDetail initWithOrbiskDictionary(const platform::Value& dictionary);

    platform::Value dictionaryRepresentation() const;
    std::string description() const;
    platform::Value encodeWithCoder() const;
    static TVStationDetail initWithCoder(const platform::Value& archived);

    // The first programme that can be watched live, if any.
    std::optional<TVProgram> onlineProgram() const;
    double playDateDouble() const { return TVRecordNumber(playDate); }
    // "MM-dd" and the weekday name, or "今天"; an Orbisk day is read from its "yyyyMMdd" text.
    std::string displayedDate() const;
    std::string displayedWeekDay() const;
};
