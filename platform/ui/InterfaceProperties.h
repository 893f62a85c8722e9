#pragma once
// The properties that interface files set by name, the gesture recogniser
// classes they name, and the readers of their values. Values in files:
//   colour  "#RRGGBB", "#RRGGBBAA", "clear", "white", "black", "gray",
//           {"white": w, "alpha": a} or {"red": r, "green": g, "blue": b, "alpha": a} (0 to 1),
//           {"rgb": [r, g, b], "alpha": a} (0 to 255)
//   rect    [x, y, width, height]     size [width, height]    point [x, y]
//   insets  [top, left, bottom, right]
//   font    a size (system font), or {"size": s, "weight": "bold", "name": "..."}
//   image   the name of an image of the application bundle ("icon", "Lib.bundle/icon")
// A system class adds its own properties with registerViewProperty<T>.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/ValueForward.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"

namespace platform {

class View;
class GestureRecognizer;

class InterfaceProperties {
public:
    using GestureFactory = std::function<std::shared_ptr<GestureRecognizer>()>;

    static InterfaceProperties& shared();

    // A property of class T and its subclasses; the latest registration of a
    // name that fits the object wins.
    template <class T>
    void registerViewProperty(const std::string& name, std::function<void(T&, const Value&)> setter) {
        views_[name].push_back([setter](View& v, const Value& value) {
            auto* t = dynamic_cast<T*>(&v);
            if (!t) return false;
            setter(*t, value);
            return true;
        });
    }
    template <class T>
    void registerGestureProperty(const std::string& name, std::function<void(T&, const Value&)> setter) {
        gestures_[name].push_back([setter](GestureRecognizer& g, const Value& value) {
            auto* t = dynamic_cast<T*>(&g);
            if (!t) return false;
            setter(*t, value);
            return true;
        });
    }
    void registerGestureClass(const std::string& name, GestureFactory factory) { gestureClasses_[name] = std::move(factory); }
    std::shared_ptr<GestureRecognizer> makeGesture(const std::string& name) const;

    // Throw platform::Exception "NSUnknownKeyException" for a property the
    // object's class lacks, "NSInvalidArgumentException" for a bad value.
    void setViewProperty(View& view, const std::string& name, const Value& value) const;
    void setGestureProperty(GestureRecognizer& gesture, const std::string& name, const Value& value) const;

    // Readers (throw "NSInvalidArgumentException" naming what they wanted).
    static double number(const Value& v);
    static bool boolean(const Value& v);
    static std::string text(const Value& v);
    static Color color(const Value& v);
    static Rect rect(const Value& v);
    static Size size(const Value& v);
    static Point point(const Value& v);
    static EdgeInsets insets(const Value& v);
    static Font font(const Value& v);
    static ImagePtr image(const Value& v);
    // One of `names` (its index), for enumerations.
    static std::size_t choice(const Value& v, const std::vector<std::string>& names);

private:
    InterfaceProperties();
    void registerPlatformProperties();

    std::map<std::string, std::vector<std::function<bool(View&, const Value&)>>> views_;
    std::map<std::string, std::vector<std::function<bool(GestureRecognizer&, const Value&)>>> gestures_;
    std::map<std::string, GestureFactory> gestureClasses_;
};

}  // namespace platform
