#pragma once
// What an observer of a media object's key hears (KeyValueObservable.h).
// The values stay where the observable keeps them for the length of the
// call that hands the change over, so this header does not need the JSON
// library; a handler that reads them includes platform/foundation/Value.h.
#include "platform/foundation/ValueForward.h"

namespace platform {

class KeyValueChange {
public:
    KeyValueChange(const Value& newValue, const Value& oldValue) : new_(&newValue), old_(&oldValue) {}
    // Good only during the call: a handler copies the values it keeps.
    KeyValueChange(const KeyValueChange&) = delete;
    KeyValueChange& operator=(const KeyValueChange&) = delete;

    const Value& newValue() const { return *new_; }  // null unless the option New was given
    const Value& oldValue() const { return *old_; }  // null unless the option Old was given

private:
    const Value* new_;
    const Value* old_;
};

}  // namespace platform
