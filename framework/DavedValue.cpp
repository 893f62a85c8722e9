#include "framework/DavedValue.h"

#include "framework/DavedObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

namespace {
template <class T, class V>
std::shared_ptr<T> pointerIn(const V& v) {
    auto p = std::get_if<std::shared_ptr<T>>(&v);
    return p ? *p : nullptr;
}
}  // namespace

DavedValue::DavedValue(std::shared_ptr<platform::Image> image) {
    if (image) v_ = std::move(image);
}
DavedValue::DavedValue(std::shared_ptr<platform::View> view) {
    if (view) v_ = std::move(view);
}
DavedValue::DavedValue(std::shared_ptr<platform::ViewController> controller) {
    if (controller) v_ = std::move(controller);
}
DavedValue::DavedValue(std::shared_ptr<DavedObject> object) {
    if (object) v_ = std::move(object);
}

bool DavedValue::isNull() const {
    auto v = value();
    return v && v->is_null();
}

std::shared_ptr<platform::Image> DavedValue::image() const { return pointerIn<platform::Image>(v_); }
std::shared_ptr<platform::View> DavedValue::view() const { return pointerIn<platform::View>(v_); }
std::shared_ptr<platform::ViewController> DavedValue::viewController() const {
    return pointerIn<platform::ViewController>(v_);
}
std::shared_ptr<DavedObject> DavedValue::object() const { return pointerIn<DavedObject>(v_); }

const std::string* DavedValue::text() const {
    auto v = value();
    return v && v->is_string() ? v->get_ptr<const std::string*>() : nullptr;
}
