#pragma once
// Objects as dictionary keys and array elements, each wrapper with its own
// ownership of the object and its own notion of equality.
#include <memory>
#include <string>

#include "FXCore/X/Foundation/FXObject.h"

// Holds the object strongly; equal when the objects are equal.
class FXObjectRetainWrapper {
public:
    FXObjectRetainWrapper() = default;
    explicit FXObjectRetainWrapper(FXId object) : object_(std::move(object)) {}
    static FXObjectRetainWrapper wrapperWithObject(FXId object) { return FXObjectRetainWrapper(std::move(object)); }
    const FXId& object() const { return object_; }
    void setObject(FXId object) { object_ = std::move(object); }
    bool operator==(const FXObjectRetainWrapper& other) const { return FXIsEqual(object_, other.object_); }
    std::size_t hash() const { return FXHash(object_); }
    std::string description() const;

private:
    FXId object_;
};

// Holds a plain reference; equal when both hold the very same object. The
// wrapper must not be dereferenced after the object is gone.
class FXObjectAssignWrapper {
public:
    FXObjectAssignWrapper() = default;
    explicit FXObjectAssignWrapper(const std::shared_ptr<FXObject>& object) : object_(object.get()) {}
    explicit FXObjectAssignWrapper(FXObject* object) : object_(object) {}
    static FXObjectAssignWrapper wrapperWithObject(const std::shared_ptr<FXObject>& object) {
        return FXObjectAssignWrapper(object);
    }
    FXObject* object() const { return object_; }
    void setObject(FXObject* object) { object_ = object; }
    bool operator==(const FXObjectAssignWrapper& other) const { return object_ == other.object_; }
    std::size_t hash() const { return std::hash<const void*>()(object_); }
    std::string description() const;

private:
    FXObject* object_ = nullptr;
};

// Holds its own copy, made when the object is set (and again when the wrapper
// is copied); equal when the objects are equal.
class FXObjectCopyWrapper {
public:
    FXObjectCopyWrapper() = default;
    explicit FXObjectCopyWrapper(const FXId& object) : object_(FXCopy(object)) {}
    FXObjectCopyWrapper(const FXObjectCopyWrapper& other) : object_(FXCopy(other.object_)) {}
    FXObjectCopyWrapper& operator=(const FXObjectCopyWrapper& other) {
        object_ = FXCopy(other.object_);
        return *this;
    }
    static FXObjectCopyWrapper wrapperWithObject(const FXId& object) { return FXObjectCopyWrapper(object); }
    const FXId& object() const { return object_; }
    void setObject(const FXId& object) { object_ = FXCopy(object); }
    bool operator==(const FXObjectCopyWrapper& other) const { return FXIsEqual(object_, other.object_); }
    std::size_t hash() const { return FXHash(object_); }
    std::string description() const;

private:
    FXId object_;
};

template <>
struct std::hash<FXObjectRetainWrapper> {
    std::size_t operator()(const FXObjectRetainWrapper& w) const noexcept { return w.hash(); }
};
template <>
struct std::hash<FXObjectAssignWrapper> {
    std::size_t operator()(const FXObjectAssignWrapper& w) const noexcept { return w.hash(); }
};
template <>
struct std::hash<FXObjectCopyWrapper> {
    std::size_t operator()(const FXObjectCopyWrapper& w) const noexcept { return w.hash(); }
};

// A target and a selector carried to another thread.
class FXRetainSelectorExecutor {
public:
    static std::shared_ptr<FXRetainSelectorExecutor> executorWithTarget(std::shared_ptr<FXObject> target,
                                                                        FXSelector selector);
    const std::shared_ptr<FXObject>& target() const { return target_; }
    void setTarget(std::shared_ptr<FXObject> target) { target_ = std::move(target); }
    const FXSelector& selector() const { return selector_; }
    void setSelector(FXSelector selector) { selector_ = std::move(selector); }

private:
    std::shared_ptr<FXObject> target_;
    FXSelector selector_;
};

class FXAssignSelectorExecutor {
public:
    static std::shared_ptr<FXAssignSelectorExecutor> executorWithTarget(FXObject* target, FXSelector selector);
    FXObject* target() const { return target_; }
    void setTarget(FXObject* target) { target_ = target; }
    const FXSelector& selector() const { return selector_; }
    void setSelector(FXSelector selector) { selector_ = std::move(selector); }

private:
    FXObject* target_ = nullptr;
    FXSelector selector_;
};
