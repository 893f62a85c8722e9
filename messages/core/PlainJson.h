#pragma once
// The content of a request sent on the plain-JSON path, written from its
// schema: a key a field, by the schema's field names and in its order, so
// that a body cannot lose or misspell a field the schema requires (the
// builder refuses to build without it). A reply's content is read back the
// same way, into its own schema, so that a screen names a reply's field by
// its accessor and never by a string.
#include <optional>
#include <string>

#include <google/protobuf/message.h>

#include "platform/foundation/ValueForward.h"

namespace messages {

// Text fields as strings, numbers and booleans as such, nested messages as
// objects, repeated fields as arrays; a field never set is left out. A key is
// the field's name, or its json_name where the schema sets one (a key that
// cannot name a field, as "register"); the reader below takes the same keys.
platform::Value plainJsonContent(const google::protobuf::Message& message);

// How a reply value is read as text. Plain: a text as it is, a boolean as "1"
// or "0", a number as its decimal text (a whole one without a point); null,
// "(null)" or another kind of value: nothing. AsSent, for the screens that
// show a value as the service wrote it: a text as it is ("(null)" too), a
// number as written in JSON; anything else: nothing. Lenient: as AsSent, but
// "(null)" is nothing. TextOnly: a text as it is, anything else nothing.
enum class TextRule { Plain, AsSent, Lenient, TextOnly };

std::optional<std::string> plainJsonText(const platform::Value& value, TextRule rule = TextRule::Plain);

// Fills `into` from a reply's content by the schema's field names: a text
// field from plainJsonText of its key, left unset when that gives nothing; an
// int32 or int64 field from a JSON integer of its width, and under Plain from
// a text of decimal digits alone too (the other rules keep a number written
// as text apart from a number and leave the field unset); an
// embedded message from an object (set, if empty, once the object is there);
// a list of messages from an array of objects. A content that is not an
// object, a value of the wrong kind and keys the schema lacks are passed over.
void readPlainJson(const platform::Value& content, google::protobuf::Message& into, TextRule rule = TextRule::Plain);

template <class Reply>
Reply readPlainJson(const platform::Value& content, TextRule rule = TextRule::Plain) {
    Reply reply;
    readPlainJson(content, reply, rule);
    return reply;
}

// A schema's field name by its number (`Reply::kItemListFieldNumber`), for
// the few readers that must look at the raw value under that key, e.g. to
// tell a list left out from one given empty. Found once, so a renamed field
// is followed here too.
template <class Message>
const std::string& fieldName(int number) {
    return Message::descriptor()->FindFieldByNumber(number)->name();
}

}  // namespace messages
