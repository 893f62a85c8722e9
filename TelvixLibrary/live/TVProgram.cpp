/*
 * Builds programmes from two kinds of record, interprets their start times, and holds the TVRecord
 * helpers that the station and day models also use. objecttType decides how startTime is read: "0"
 * means seconds since 1970, "1" a date text. The dictionary form is also the archive form; it
 * leaves out objecttType, ranking, sequence and uuid, so a decoded programme no longer knows its
 * source.
 */
#include "TelvixLibrary/live/TVProgram.h"

#include <cstdlib>

#include "TelvixLibrary/live/TVDataProvider.h"
#include "TelvixLibrary/models/JSONModel.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Value.h"

using platform::Value;

namespace {

constexpr const char* kOrbiskTimePattern = "yyyy-MM-dd HH:mm";

// An Orbisk member taken as it is: a text, or nothing.
std::optional<std::string> rawText(const Value& dictionary, const char* key) {
    auto it = dictionary.find(key);
    if (it == dictionary.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}


}  // namespace

// A value that is not an object gives nothing, so callers need not check the record first.
std::optional<std::string> TVRecordText(const Value& dictionary, const char* key) {
    if (!dictionary.is_object()) return std::nullopt;
    auto it = dictionary.find(key);
    if (it == dictionary.end()) return std::nullopt;
    return JSONModelText(*it);
}

// Leaving the key out keeps an absent text apart from an empty one when the dictionary is read
// back.
void TVRecordPut(Value& out, const char* key, const std::optional<std::string>& text) {
    if (text) out[key] = *text;
}

double TVRecordNumber(const std::optional<std::string>& text) {
    if (!text) return 0;
    // strtod reads the leading number and ignores the rest: "12abc" gives 12, "abc" gives 0.
    return std::strtod(text->c_str(), nullptr);
}

double TVRecordNumber(const Value& dictionary, const char* key) {
    if (!dictionary.is_object()) return 0;
    auto it = dictionary.find(key);
    if (it == dictionary.end()) return 0;
    if (it->is_number()) return it->get<double>();
    return TVRecordNumber(JSONModelText(*it));
}

TVProgram TVProgram::modelObjectWithDictionary(const Value& d) {
    TVProgram p;
    // Set before the check, so that even an empty programme has its source.
    p.objecttType = "0";
    if (!d.is_object()) return p;
    p.desImg = TVRecordText(d, "desImg");
    p.des = TVRecordText(d, "des");
    p.endTime = TVRecordText(d, "endTime");
    p.programUrl = TVRecordText(d, "programUrl");
    p.urlType = TVRecordText(d, "urlType");
    p.type = TVRecordText(d, "type");
    p.programName = TVRecordText(d, "programName");
    p.programId = TVRecordNumber(d, "programId");
    p.startTime = TVRecordText(d, "startTime");
    p.boxProgramUrl = TVRecordText(d, "boxProgramUrl");
    return p;
}

// Takes texts only: a ranking sent as the number 3 is dropped, where TVRecordText would keep it as
// text. programId stays 0 and urlType absent, so canReplay is false for these programmes.
TVProgram TVProgram::modelObjectWithOrbiskDictionary(const Value& d) {
    TVProgram p;
    p.objecttType = "1";
    if (!d.is_object()) return p;
    p.programName = rawText(d, "PlayName");
    p.startTime = rawText(d, "StartTime");
    p.endTime = rawText(d, "EndTime");
    p.ranking = rawText(d, "ranking");
    p.sequence = rawText(d, "sequence");
    return p;
}

Value TVProgram::dictionaryRepresentation() const {
    Value out = Value::object();
    TVRecordPut(out, "desImg", desImg);
    TVRecordPut(out, "des", des);
    TVRecordPut(out, "endTime", endTime);
    TVRecordPut(out, "programUrl", programUrl);
    TVRecordPut(out, "urlType", urlType);
    TVRecordPut(out, "type", type);
    TVRecordPut(out, "programName", programName);
    out["programId"] = programId;
    TVRecordPut(out, "startTime", startTime);
    TVRecordPut(out, "boxProgramUrl", boxProgramUrl);
    return out;
}

std::string TVProgram::description() const { return dictionaryRepresentation().dump(); }

Value TVProgram::encodeWithCoder() const { return dictionaryRepresentation(); }

TVProgram TVProgram::initWithCoder(const Value& archived) {
    TVProgram p = modelObjectWithDictionary(archived);
    p.objecttType.reset();  // a decoded programme has no source
    return p;
}

double TVProgram::startTimeDouble() const { return TVRecordNumber(startTime); }

double TVProgram::startSortKey() const {
    if (objecttType != "1") return startTimeDouble();
    // An Orbisk start is a "yyyy-MM-dd HH:mm" text: its number would only be the year.
    auto date = startTime ? platform::DateFormatter(kOrbiskTimePattern).dateFromString(*startTime) : std::nullopt;
    // A start that is missing or cannot be parsed sorts as 0, ahead of present-day dates.
    return date ? date->timeIntervalSince1970() : 0;
}

std::string TVProgram::displayedStartTime() const {
    platform::DateFormatter shown("H:mm");
    if (objecttType == "0") {
        // With an offset of 300, a start at 18:05 is shown as 18:00.
        double at = TVRecordNumber(startTime) - TVDataProvider::sharedInstance()->serverTimeOffset();
        return shown.stringFromDate(platform::Date::fromTimeIntervalSince1970(at));
    }
    auto date = startTime ? platform::DateFormatter(kOrbiskTimePattern).dateFromString(*startTime) : std::nullopt;
    return date ? shown.stringFromDate(*date) : "";
}

bool TVProgram::canPlay() const {
    if (objecttType == "0") return urlType == "play";
    // Here playable means started: at 20:00 exactly, a 20:00 start already counts, and a later one
    // does not. A missing or unreadable start is not playable.
    auto date = startTime ? platform::DateFormatter(kOrbiskTimePattern).dateFromString(*startTime) : std::nullopt;
    return date && !(platform::Date::now() < *date);
}
