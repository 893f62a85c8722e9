#pragma once
// Observes named properties of observable objects with a block per key,
// getting the old and the new value; every observation ends when the
// observer goes (or is told to stop), so no object calls an observer that is
// gone. Objects are held weakly.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/device/media/KeyValueObservable.h"

namespace platform {

class KeyValueObserver {
public:
    using Block = std::function<void(const Value& oldValue, const Value& newValue)>;

    KeyValueObserver() = default;
    ~KeyValueObserver();
    KeyValueObserver(const KeyValueObserver&) = delete;
    KeyValueObserver& operator=(const KeyValueObserver&) = delete;

    // Options as KeyValueObservingOptions (New and Old are always given;
    // Initial calls the block at once with the current value). A second
    // observation of the same key of the same object replaces the first.
    void observe(const std::shared_ptr<KeyValueObservable>& object, const std::string& keyPath, Block block,
                 unsigned options = 0);
    void unobserve(const KeyValueObservable& object, const std::string& keyPath);
    void unobserveObject(const KeyValueObservable& object);
    void unobserveAll();
    std::size_t observationCount() const { return observations_.size(); }

private:
    struct Observation {
        std::weak_ptr<KeyValueObservable> object;
        const KeyValueObservable* address;
        std::string keyPath;
    };
    void remove(const Observation& o);
    std::vector<Observation> observations_;
};

}  // namespace platform
