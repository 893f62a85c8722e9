#pragma once
// One channel of the guide's channel list; kept in the recently played
// stations under its archive keys.
#include <optional>
#include <string>

#include "platform/foundation/Date.h"
#include "platform/foundation/Value.h"

struct TVStation {
    double usable = 0;
    std::optional<std::string> onplay;
    std::optional<std::string> channelName;
    std::optional<std::string> uuid;
    std::optional<std::string> noProperty;  // "no": the channel number
    std::optional<std::string> urlid;
    std::optional<std::string> logo;
    std::optional<platform::Date> onPlayGotDate;  // neither read nor archived

    static TVStation modelObjectWithDictionary(const platform::Value& dictionary);
    // The members of its table; absent ones are left out.
    platform::Value dictionaryRepresentation() const;
    std::string description() const { return dictionaryRepresentation().dump(); }

    // The archive form: "usable" as a real, the texts under their keys.
    platform::Value encodeWithCoder() const;
    static TVStation initWithCoder(const platform::Value& archived);
};
