/*
 * Keeps a list of registrations and calls their handlers synchronously on the thread that
 * registers or reports a change. A subclass supplies current values through valueForKey and, after
 * changing a property, passes the old value to didChangeValueForKey. Handlers may change the
 * registrations while they run, so notification works from copies and checks ids against the live
 * list.
 */
#include "platform/device/media/KeyValueObservable.h"

#include <algorithm>

#include "platform/device/media/KeyValueChange.h"
#include "platform/foundation/Exception.h"
#include "platform/foundation/Value.h"

namespace platform {

void KeyValueObservable::addObserverForKeyPath(const void* observer, const std::string& keyPath, unsigned options,
                                               Handler handler, void* context) {
    // This shared pointer keeps the handler alive during the initial call below, even if it
    // removes its own registration.
    auto shared = std::make_shared<Handler>(std::move(handler));
    registrations_.push_back(Registration{nextId_++, observer, keyPath, options, shared, context});
    if (options & KeyValueObservingOptionInitial) {
        const Value none, current = options & KeyValueObservingOptionNew ? valueForKey(keyPath) : Value();
        const KeyValueChange change(current, none);
        (*shared)(keyPath, this, change, context);
    }
}

void KeyValueObservable::removeObserverForKeyPath(const void* observer, const std::string& keyPath) {
    // The most recent registration goes first, as on the phone.
    auto it = std::find_if(registrations_.rbegin(), registrations_.rend(), [&](const Registration& r) {
        return r.observer == observer && r.keyPath == keyPath;
    });
    if (it == registrations_.rend())
        throw Exception("NSRangeException", "Cannot remove an observer for the key path \"" + keyPath +
                                                 "\" because it is not registered as an observer.");
    // A reverse iterator's base() points one element past it, so stepping on once before taking
    // base() yields the element that was found.
    registrations_.erase(std::next(it).base());
}

bool KeyValueObservable::isObserved(const std::string& keyPath) const {
    return std::any_of(registrations_.begin(), registrations_.end(),
                       [&](const Registration& r) { return r.keyPath == keyPath; });
}

// Call it once the property holds its new value, since the new value is read here; an equal old
// value tells nobody.
void KeyValueObservable::didChangeValueForKey(const std::string& key, const Value& oldValue) {
    const Value newValue = valueForKey(key);
    if (newValue == oldValue) return;
    const Value none;
    // A copy: an observer may remove itself, others, or add registrations while being told.
    std::vector<std::pair<std::uint64_t, Registration>> told;
    for (const auto& r : registrations_)
        if (r.keyPath == key) told.emplace_back(r.id, r);
    for (const auto& [id, r] : told) {
        // Ids are unique per registration, so one removed by an earlier handler is skipped even if
        // the same observer registered again. Registrations added meanwhile are not in the copy
        // and do not hear this change.
        const bool stillThere = std::any_of(registrations_.begin(), registrations_.end(),
                                            [id = id](const Registration& x) { return x.id == id; });
        if (!stillThere) continue;
        const KeyValueChange change(r.options & KeyValueObservingOptionNew ? newValue : none,
                                    r.options & KeyValueObservingOptionOld ? oldValue : none);
        (*r.handler)(key, this, change, r.context);
    }
}

}  // namespace platform
