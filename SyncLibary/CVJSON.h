#pragma once
// The JSON helpers every contacts-sync engine uses: compact encoding of lists
// and dictionaries, parsing, and the lookups that treat JSON null as absent.
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Bytes.h"
#include "platform/foundation/ValueForward.h"

class CVJSON {
public:
    // Only a list or a dictionary encodes; anything else gives nothing.
    static std::optional<platform::Bytes> CVJSONData(const platform::Value& object);
    static std::optional<std::string> CVJSONString(const platform::Value& object);
    // Nothing when the bytes are not JSON (the reader's error is logged).
    static std::optional<platform::Value> objectFromCVJSONData(const platform::Bytes& data);
    static std::optional<platform::Value> objectFromCVJSONString(std::string_view text);

    // The value under `key` of a dictionary; JSON null, a missing key or a
    // receiver that is no dictionary give nothing.
    static std::optional<platform::Value> cv_jsonObjectForKey(const platform::Value& dictionary,
                                                              const std::string& key);
    // True only for the text "1".
    static bool cv_boolJsonValueForKey(const platform::Value& dictionary, const std::string& key);

    // The integer value of a number or of a text's leading digits ("12abc"
    // gives 12, "abc" 0), as the phone reads numbers out of texts.
    static long long integerValue(const platform::Value& value);
    static long long integerValue(std::string_view text);
    // A text as it stands, a number in decimal, anything else nothing.
    static std::optional<std::string> stringValue(const platform::Value& value);
    // A non-empty text, or nothing.
    static std::optional<std::string> nonEmptyString(const platform::Value& dictionary, const std::string& key);

    struct ReplyError {
        long long code = -1;
        std::string message;
    };
    // The "error" member of a reply: its code from a non-empty text (else -1)
    // and its message (else the network-failure text).
    static ReplyError replyError(const platform::Value& reply);
};
