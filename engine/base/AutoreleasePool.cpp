/*
 * Holds bare pointers until clear() gives up one reference per entry, so an object added twice is
 * released twice.
 */
#include "engine/base/AutoreleasePool.h"

#include <algorithm>

#include "engine/base/Ref.h"

namespace cocos2d {

AutoreleasePool& AutoreleasePool::current() {
    static auto* pool = new AutoreleasePool;  // lives for the process
    return *pool;
}

void AutoreleasePool::addObject(Ref* object) { objects_.push_back(object); }

void AutoreleasePool::clear() {
    while (!objects_.empty()) {
        std::vector<Ref*> batch;
        // release() may add to objects_; swapping first keeps that from invalidating the loop
        // below.
        batch.swap(objects_);
        for (auto* o : batch) o->release();
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace cocos2d
