/*
 * Ties key-value observations to the life of this object, which registers itself as the observer
 * and removes what is left when destroyed. Each record pairs a weak reference, used to unregister,
 * with a bare address, used only for comparison.
 */
#include "platform/ui/kit/KeyValueObserver.h"

#include "platform/device/media/KeyValueChange.h"

namespace platform {

KeyValueObserver::~KeyValueObserver() { unobserveAll(); }

void KeyValueObserver::observe(const std::shared_ptr<KeyValueObservable>& object, const std::string& keyPath,
                               Block block, unsigned options) {
    if (!object || !block) return;
    // Observing the same object and key path again replaces the earlier block, so one change is
    // not reported twice.
    unobserve(*object, keyPath);
    observations_.push_back({object, object.get(), keyPath});
    object->addObserverForKeyPath(
        this, keyPath, options | KeyValueObservingOptionNew | KeyValueObservingOptionOld,
        [block](const std::string&, const KeyValueObservable*, const KeyValueChange& change, void*) {
            block(change.oldValue(), change.newValue());
        });
}

void KeyValueObserver::remove(const Observation& o) {
    // An object that is already gone gives an empty pointer here, and there is nothing to
    // unregister.
    if (auto object = o.object.lock()) object->removeObserverForKeyPath(this, o.keyPath);
}

void KeyValueObserver::unobserve(const KeyValueObservable& object, const std::string& keyPath) {
    // The predicate also unregisters, which works because erase_if calls it once per record. A
    // record left by a dead object whose address has been reused is simply erased.
    std::erase_if(observations_, [&](const Observation& o) {
        if (o.address != &object || o.keyPath != keyPath) return false;
        remove(o);
        return true;
    });
}

void KeyValueObserver::unobserveObject(const KeyValueObservable& object) {
    std::erase_if(observations_, [&](const Observation& o) {
        if (o.address != &object) return false;
        remove(o);
        return true;
    });
}

void KeyValueObserver::unobserveAll() {
    for (auto& o : observations_) remove(o);
    observations_.clear();
}

}  // namespace platform
