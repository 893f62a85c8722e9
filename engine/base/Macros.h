#pragma once
// The engine's creation and callback helpers that game classes use.
#include <functional>

// static T* create(): construct, init, autorelease; null (and deleted) when init fails.
#define CREATE_FUNC(T)                  \
    static T* create() {                \
        T* object = new T();            \
        if (object->init()) {           \
            object->autorelease();      \
            return object;              \
        }                               \
        delete object;                  \
        return nullptr;                 \
    }

#define CC_CALLBACK_0(sel, target, ...) std::bind(&sel, target, ##__VA_ARGS__)
#define CC_CALLBACK_1(sel, target, ...) std::bind(&sel, target, std::placeholders::_1, ##__VA_ARGS__)
#define CC_CALLBACK_2(sel, target, ...) \
    std::bind(&sel, target, std::placeholders::_1, std::placeholders::_2, ##__VA_ARGS__)
#define CC_CALLBACK_3(sel, target, ...) \
    std::bind(&sel, target, std::placeholders::_1, std::placeholders::_2, std::placeholders::_3, ##__VA_ARGS__)

#define CC_RELEASE(p) do { if (p) (p)->release(); } while (0)
#define CC_SAFE_RETAIN(p) do { if (p) (p)->retain(); } while (0)
#define CC_SAFE_RELEASE(p) do { if (p) (p)->release(); } while (0)
#define CC_SAFE_RELEASE_NULL(p) do { if (p) { (p)->release(); (p) = nullptr; } } while (0)

namespace cocos2d {
// A new T initialised by `init(object)`: autoreleased when that answers true,
// deleted (and null) otherwise.
template <class T, class F>
T* createInitialized(F&& init) {
    T* object = new T();
    if (init(object)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}
}  // namespace cocos2d
