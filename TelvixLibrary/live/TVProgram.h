#pragma once
// One programme of a guide day, from the guide server ("0") or the Orbisk
// list ("1"), and what the players are handed.
#include <optional>
#include <string>

#include "platform/foundation/ValueForward.h"

struct TVProgram {
    std::optional<std::string> desImg;
    std::optional<std::string> des;
    std::optional<std::string> endTime;
    std::optional<std::string> programUrl;
    std::optional<std::string> urlType;
    std::optional<std::string> type;
    std::optional<std::string> programName;
    double programId = 0;
    std::optional<std::string> startTime;
    std::optional<std::string> boxProgramUrl;
    std::optional<std::string> ranking;
    std::optional<std::string> sequence;
    std::optional<std::string> uuid;
    std::optional<std::string> objecttType;

    static TVProgram modelObjectWithDictionary(const platform::Value& dictionary);
    static TVProgram modelObjectWithOrbiskDictionary(const platform::Value& dictionary);

    platform::Value dictionaryRepresentation() const;
    std::string description() const;
    platform::Value encodeWithCoder() const;
    static TVProgram initWithCoder(const platform::Value& archived);

    // "H:mm" of the start, on the device's clock.
    std::string displayedStartTime() const;
    double startTimeDouble() const;
    // What a day orders its programmes by: the start as seconds since 1970.
    double startSortKey() const;
    bool canPlay() const;
    bool canReplay() const { return urlType == "replay"; }
};

// A member as the records keep it: texts as they are, numbers as their
// decimal text; nothing for null or a missing key.
std::optional<std::string> TVRecordText(const platform::Value& dictionary, const char* key);
// The numeric value of a member that is a number or a text of one; 0 otherwise.
double TVRecordNumber(const platform::Value& dictionary, const char* key);
double TVRecordNumber(const std::optional<std::string>& text);
// Writes a text member of a dictionary form; an absent one is left out.
void TVRecordPut(platform::Value& out, const char* key, const std::optional<std::string>& text);
