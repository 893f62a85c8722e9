#pragma once
// The content of a request sent on the plain-JSON path, written from its
// schema: a key a field, by the schema's field names and in its order, so
// that a body cannot lose or misspell a field the schema requires (the
// builder refuses to build without it).
#include <string>

#include <google/protobuf/message.h>

#include "platform/foundation/ValueForward.h"

namespace messages {

// Text fields as strings, numbers and booleans as such, nested messages as
// objects, repeated fields as arrays; a field never set is left out.
platform::Value plainJsonContent(const google::protobuf::Message& message);

}  // namespace messages
