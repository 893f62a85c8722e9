#pragma once
// Observation of named properties ("status", "rate", ...) of the media objects,
// as the phone's key-value observing does it: an observer registers for a key
// with options and hears each change with the new and old values, on the
// thread that made the change (the main thread for the media objects).
//
// Removing an observation that is not registered raises Exception
// "NSRangeException", as the phone does; callers guard such removals.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/ValueForward.h"

namespace platform {

enum KeyValueObservingOptions : unsigned {
    KeyValueObservingOptionNew = 0x01,
    KeyValueObservingOptionOld = 0x02,
    KeyValueObservingOptionInitial = 0x04,
};

// A handler that reads the change includes KeyValueChange.h.
class KeyValueChange;

class KeyValueObservable {
public:
    // keyPath, the observed object (compare it with the object as a KeyValueObservable*),
    // the change, the context given at registration.
    using Handler = std::function<void(const std::string& keyPath, const KeyValueObservable* object,
                                       const KeyValueChange& change,
                                       void* context)>;

    virtual ~KeyValueObservable() = default;

    // `observer` identifies the registration for removal; the same observer may
    // register for a key more than once (each registration is told).
    void addObserverForKeyPath(const void* observer, const std::string& keyPath, unsigned options, Handler handler,
                               void* context = nullptr);
    void removeObserverForKeyPath(const void* observer, const std::string& keyPath);
    bool isObserved(const std::string& keyPath) const;

    // The current value of an observable key (null for an unknown key).
    virtual Value valueForKey(const std::string& key) const = 0;

protected:
    // Tells the observers of `key`, when the value really changed.
    void didChangeValueForKey(const std::string& key, const Value& oldValue);

private:
    struct Registration {
        std::uint64_t id;
        const void* observer;
        std::string keyPath;
        unsigned options;
        std::shared_ptr<Handler> handler;
        void* context;
    };
    std::vector<Registration> registrations_;
    std::uint64_t nextId_ = 1;
};

}  // namespace platform
