/*
 * Keeps the reference count: the last release deletes the object itself, so it must come from new
 * and not be touched afterwards.
 */
#include "engine/base/Ref.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/EngineLog.h"

namespace cocos2d {

Ref::~Ref() = default;

void Ref::retain() { ++referenceCount_; }

void Ref::release() {
    if (referenceCount_ == 0) {
        engineLog("release of an object that has no reference left");
        return;
    }
    if (--referenceCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::current().addObject(this);
    return this;
}

}  // namespace cocos2d
