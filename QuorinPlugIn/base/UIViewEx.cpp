#include "QuorinPlugIn/base/UIViewEx.h"

#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

using platform::View;

std::shared_ptr<platform::ViewController> UIViewEx::ViewController(const View& view) {
    for (auto next = view.superview(); next; next = next->superview())
        if (auto vc = std::dynamic_pointer_cast<platform::ViewController>(next->nextResponder())) return vc;
    return nullptr;
}

namespace {

template <class Change>
void reframe(View& v, Change change) {
    auto f = v.frame();
    change(f);
    v.setFrame(f);
}

}  // namespace

double UIViewEx::x(const View& v) { return v.frame().x(); }
void UIViewEx::setX(View& v, double x) { reframe(v, [x](platform::Rect& f) { f.origin.x = x; }); }
double UIViewEx::y(const View& v) { return v.frame().y(); }
void UIViewEx::setY(View& v, double y) { reframe(v, [y](platform::Rect& f) { f.origin.y = y; }); }
double UIViewEx::width(const View& v) { return v.frame().width(); }
void UIViewEx::setWidth(View& v, double w) { reframe(v, [w](platform::Rect& f) { f.size.width = w; }); }
double UIViewEx::height(const View& v) { return v.frame().height(); }
void UIViewEx::setHeight(View& v, double h) { reframe(v, [h](platform::Rect& f) { f.size.height = h; }); }
double UIViewEx::centerX(const View& v) { return v.center().x; }
void UIViewEx::setCenterX(View& v, double x) { v.setCenter({x, v.center().y}); }
double UIViewEx::centerY(const View& v) { return v.center().y; }
void UIViewEx::setCenterY(View& v, double y) { v.setCenter({v.center().x, y}); }
platform::Size UIViewEx::size(const View& v) { return v.frame().size; }
void UIViewEx::setSize(View& v, platform::Size s) { reframe(v, [s](platform::Rect& f) { f.size = s; }); }
platform::Point UIViewEx::origin(const View& v) { return v.frame().origin; }
void UIViewEx::setOrigin(View& v, platform::Point o) { reframe(v, [o](platform::Rect& f) { f.origin = o; }); }
