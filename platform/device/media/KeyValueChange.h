#pragma once
// What an observer of a media object's key hears (KeyValueObservable.h).
#include "platform/foundation/Value.h"

namespace platform {

struct KeyValueChange {
    Value newValue;  // null unless the option New was given
    Value oldValue;  // null unless the option Old was given
};

}  // namespace platform
