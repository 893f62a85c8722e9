#pragma once
// How the vehicle screens read the application server's replies: through
// the reply's schema, every field as text (a number as its decimal text; a
// missing key, null, any other kind and "(null)" are unset), and the checks
// the screens make of those texts.
#include <optional>
#include <string>

#include <google/protobuf/descriptor.h>

#include "messages/core/PlainJson.h"
#include "messages/reply/PortReply.h"

class VehicleReply {
public:
    using Text = std::optional<std::string>;

    static constexpr messages::TextRule kRule = messages::TextRule::Lenient;

    // The reply through its content's schema; the head alone without one.
    template <class Content = platform::Value>
    static messages::PortReply<Content> read(const platform::Value* reply) {
        return messages::readPortReply<Content>(reply, kRule);
    }
    static ReplyHead head(const platform::Value* reply);
    // Whether the reply's content holds the list that is field `number` of
    // `Content`: a schema reads a missing list as an empty one, which a screen
    // may have to tell apart.
    template <class Content>
    static bool holdsList(const platform::Value* reply, int number) {
        return holdsArray(reply, messages::fieldName<Content>(number));
    }
    // A schema's field as the records keep it: unset when the reply left it out.
    static Text given(bool has, const std::string& value) { return has ? Text(value) : std::nullopt; }
    // Unset, or blanks only.
    static bool isBlank(const Text& text);
    // The leading integer of a text (an optional sign first), 0 when there is none.
    static long leadingInteger(const std::string& text);
    // A decimal number, 0 for a text that is not one.
    static double decimal(const Text& text);

private:
    static bool holdsArray(const platform::Value* reply, const std::string& key);
};
