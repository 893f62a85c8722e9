/*
 * Converts a channel between its record and a struct; the archive uses the same form as the
 * dictionary.
 */
#include "TelvixLibrary/live/TVStation.h"

#include "TelvixLibrary/live/TVProgram.h"

using platform::Value;

TVStation TVStation::modelObjectWithDictionary(const Value& d) {
    TVStation s;
    if (!d.is_object()) return s;
    s.usable = TVRecordNumber(d, "usable");
    s.onplay = TVRecordText(d, "onplay");
    s.channelName = TVRecordText(d, "channelName");
    s.uuid = TVRecordText(d, "uuid");
    s.noProperty = TVRecordText(d, "no");
    s.urlid = TVRecordText(d, "urlid");
    s.logo = TVRecordText(d, "logo");
    return s;
}

// onPlayGotDate is not written, so a restored station still shows its old onplay line, but
// TVListCell finds no fetch time and asks for the programme again.
Value TVStation::dictionaryRepresentation() const {
    Value out = Value::object();
    out["usable"] = usable;
    TVRecordPut(out, "onplay", onplay);
    TVRecordPut(out, "channelName", channelName);
    TVRecordPut(out, "uuid", uuid);
    TVRecordPut(out, "no", noProperty);
    TVRecordPut(out, "urlid", urlid);
    TVRecordPut(out, "logo", logo);
    return out;
}

Value TVStation::encodeWithCoder() const { return dictionaryRepresentation(); }

TVStation TVStation::initWithCoder(const Value& archived) { return modelObjectWithDictionary(archived); }
