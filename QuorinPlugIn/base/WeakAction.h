#pragma once
// Interface-file actions and control targets that reach their view or
// screen only while it lives: a strong capture in a handler the object owns
// would keep it alive for good.
#include <functional>
#include <memory>

#include "platform/ui/UiForward.h"

template <class T>
std::function<void()> weakAction(T* object, void (T::*method)()) {
    std::weak_ptr<T> weak = std::dynamic_pointer_cast<T>(object->shared_from_this());
    return [weak, method] {
        if (auto self = weak.lock()) ((*self).*method)();
    };
}

template <class T>
std::function<void(platform::Control&)> weakControlAction(T* object, void (T::*method)(platform::Control&)) {
    std::weak_ptr<T> weak = std::dynamic_pointer_cast<T>(object->shared_from_this());
    return [weak, method](platform::Control& sender) {
        if (auto self = weak.lock()) ((*self).*method)(sender);
    };
}
