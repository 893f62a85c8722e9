#pragma once
// How the vehicle screens read the application server's replies: fields as
// text (a number as its decimal text; a missing key, null, any other kind and
// "(null)" are unset), the reply's content, its head's code and words, and
// its list.
#include <optional>
#include <string>

#include "platform/foundation/ValueForward.h"

class VehicleReply {
public:
    using Text = std::optional<std::string>;

    static Text field(const platform::Value& item, const std::string& key);
    // The field, "" when unset.
    static std::string text(const platform::Value& item, const std::string& key);
    // The reply's content object; an empty object when there is none.
    static const platform::Value& content(const platform::Value* reply);
    // The head's code and words, as field() reads them.
    static std::string resultCode(const platform::Value* reply);
    static std::string resultMsg(const platform::Value* reply);
    // "resultList" when it is an array; nothing otherwise.
    static const platform::Value* resultList(const platform::Value* reply);
    // Unset, or blanks only.
    static bool isBlank(const Text& text);
    // The leading integer of a text (an optional sign first), 0 when there is none.
    static long leadingInteger(const std::string& text);
    // A decimal number, 0 for a text that is not one.
    static double decimal(const Text& text);
};
