#pragma once
// The loose object model of the cloud framework: an object reference is any
// value (FXId, empty for nil), a selector is the text of a method's name and a
// block is a plain callable.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

class FXObject;

using FXId = std::any;
using FXSelector = std::string;
using FXBlock = std::function<void()>;
using FXArray = std::vector<FXId>;

inline bool FXIsNil(const FXId& object) { return !object.has_value(); }

// Objects derived from FXObject travel as std::shared_ptr<FXObject> inside an
// FXId, whatever their own class, so every receiver can be found again.
template <class T>
FXId FXWrap(const std::shared_ptr<T>& object) {
    if constexpr (std::is_base_of_v<FXObject, T>) {
        if (!object) return FXId{};
        return FXId(std::static_pointer_cast<FXObject>(object));
    } else {
        return FXId(object);
    }
}

// The FXObject inside an FXId, or nullptr.
std::shared_ptr<FXObject> FXObjectOf(const FXId& object);

// The FXObject subclass T inside an FXId, read in place; nullptr when it holds
// something else. A final class is told by its exact type, which costs a
// comparison where a dynamic cast searches the class tree.
template <class T>
const T* FXObjectIn(const FXId& object) {
    // Named through T, so that FXObject need only be complete where this is used.
    using Base = std::conditional_t<std::is_base_of_v<FXObject, T>, FXObject, T>;
    static_assert(std::is_base_of_v<FXObject, T>, "FXObjectIn reads FXObject subclasses");
    const auto* held = std::any_cast<std::shared_ptr<Base>>(&object);
    if (!held || !*held) return nullptr;
    if constexpr (std::is_final_v<T>)
        return typeid(**held) == typeid(T) ? static_cast<const T*>(held->get()) : nullptr;
    else
        return dynamic_cast<const T*>(held->get());
}

// A value of type T, or of an FXObject subclass T, inside an FXId; nullptr when
// it holds something else.
template <class T>
auto FXCast(const FXId& object) {
    using Base = std::conditional_t<std::is_base_of_v<FXObject, T>, FXObject, T>;
    if constexpr (std::is_base_of_v<FXObject, T>) {
        if constexpr (std::is_final_v<T>) {
            if (!FXObjectIn<T>(object)) return std::shared_ptr<T>();
            return std::static_pointer_cast<T>(*std::any_cast<std::shared_ptr<std::remove_cv_t<Base>>>(&object));
        } else {
            return std::dynamic_pointer_cast<T>(FXObjectOf(object));
        }
    } else {
        return std::any_cast<T>(&object);
    }
}

// Equality, hash, copy and description of loose objects: FXObjects answer
// through their own virtual operations; texts, numbers and JSON values by value.
bool FXIsEqual(const FXId& a, const FXId& b);
std::size_t FXHash(const FXId& object);
FXId FXCopy(const FXId& object);
std::string FXDescription(const FXId& object);
