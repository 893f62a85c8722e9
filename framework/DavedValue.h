#pragma once
// What a value description, a bean or a property value gives: nothing, a
// property-list value (a number, a text, the null marker as JSON null, a
// dictionary...), an image, a view, a screen or another object made by name.
#include <memory>
#include <variant>

#include "platform/foundation/Value.h"

namespace platform {
class Image;
class View;
class ViewController;
}  // namespace platform
class DavedObject;

class DavedValue {
public:
    DavedValue() = default;
    DavedValue(platform::Value value) : v_(std::move(value)) {}
    DavedValue(std::shared_ptr<platform::Image> image);
    DavedValue(std::shared_ptr<platform::View> view);
    DavedValue(std::shared_ptr<platform::ViewController> controller);
    DavedValue(std::shared_ptr<DavedObject> object);
    // The null marker: an object that stands for "no value" in a list.
    static DavedValue null() { return DavedValue(platform::Value(nullptr)); }

    bool isNothing() const { return std::holds_alternative<std::monostate>(v_); }
    bool isNull() const;
    explicit operator bool() const { return !isNothing(); }

    // Each is empty when the value holds something else.
    const platform::Value* value() const { return std::get_if<platform::Value>(&v_); }
    std::shared_ptr<platform::Image> image() const;
    std::shared_ptr<platform::View> view() const;
    std::shared_ptr<platform::ViewController> viewController() const;
    std::shared_ptr<DavedObject> object() const;
    // A text value, or nothing.
    const std::string* text() const;

private:
    std::variant<std::monostate, platform::Value, std::shared_ptr<platform::Image>, std::shared_ptr<platform::View>,
                 std::shared_ptr<platform::ViewController>, std::shared_ptr<DavedObject>>
        v_;
};
