#pragma once
// Interface files: the views that the phone keeps in nibs, as JSON files
// "<Name>.nib.json" in a resource bundle ("resources/QuorinLibBundle.bundle/")
// or the application bundle. Loading one builds its tree of views, sets
// their properties, adds their constraints, binds outlets by name to the
// owner (or to objects of the file), wires control and gesture actions to an
// owner's (or object's) operation by name, then runs `awakeFromNib` on every
// object that has it, and gives back the top-level objects in file order.
//
//   {
//     "objects": [                       top-level objects, in order
//       { "class": "BaseNavView",        a class of the ClassRegistry ("View" when left out)
//         "id": "bar",                   the name connections use
//         "frame": [0, 0, 320, 44],
//         "properties": {"backgroundColor": "#0085CF"},      see InterfaceProperties.h
//         "outlets": {"lblTitle": "title", "btnBack": "back"},  outlets of this object
//         "subviews": [
//           { "class": "Label", "id": "title", "frame": [60, 0, 200, 44],
//             "properties": {"text": "", "textAlignment": "center"} },
//           { "class": "Button", "id": "back", "frame": [0, 0, 44, 44],
//             "ownerOutlet": "btnBack",                      the owner's outlet, shorthand
//             "actions": [{"event": "touchUpInside", "selector": "BackAction", "target": "owner"}],
//             "gestures": [{"class": "LongPressGestureRecognizer", "selector": "hold:",
//                           "properties": {"minimumPressDuration": 1}}] } ],
//         "constraints": [
//           { "item": "title", "attribute": "centerX", "toItem": "bar", "constant": 0 },
//           { "item": "back", "attribute": "height", "constant": 44, "priority": 750,
//             "id": "backHeight", "ownerOutlet": "backHeightConstraint" } ] } ],
//     "ownerOutlets": {"view": "bar", "buttons": ["back"]}    a list is an outlet collection
//   }
//
// Constraints: "relation" is "==" (default), "<=" or ">="; "toAttribute"
// defaults to "attribute"; "multiplier" 1, "constant" 0, "priority" 1000.
// A view that is the first item of a constraint stops translating its
// autoresizing mask unless its properties say otherwise. Construction
// arguments: "style" ("plain"/"grouped") of a TableView, "reuseIdentifier"
// of cells, "buttonType" ("custom"/"system") of a Button, "segments" of a
// SegmentedControl, "style" ("white"/"whiteLarge"/"gray") of an activity indicator.
// Action events: "touchUpInside", "touchDown", "touchUpOutside", "touchCancel",
// "valueChanged", "editingDidBegin", "editingChanged", "editingDidEnd",
// "editingDidEndOnExit"; gestures fire their action when recognised.
//
// Errors raise platform::Exception: "NSInternalInconsistencyException" for a
// missing or malformed file or an unknown class, "NSUnknownKeyException"
// naming the outlet, action or property that the owner or object lacks,
// "NSInvalidArgumentException" for a value or outlet of the wrong kind. A
// failed load binds nothing: the owner's outlets stay as they were.
//
// Outlets and actions are offered by name: an owner or a file's object
// derives from InterfaceBindable and fills an InterfaceConnections table.
// Actions call their target only while it lives. Without an owner, the
// file's owner connections are left out, as on the phone.
//
// An operation is best offered by its member: c.action<&PayScreen::nextAction>(this)
// takes the name the files call it by from the member's one entry,
// PLATFORM_INTERFACE_ACTION(&PayScreen::nextAction, "nextAction:"), written in
// a registry header beside the class; a misspelt member does not compile and
// a reader goes from the offer to the member. The member takes nothing, the
// sender control (by reference or pointer) or the gesture recogniser.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/foundation/ValueForward.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/TableView.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

namespace platform {

class Bundle;
class Control;

// Left undefined: a member offered without an entry is refused by the compiler.
template <auto Member>
struct InterfaceActionName;

#define PLATFORM_INTERFACE_ACTION(Member, Name)    \
    template <>                                    \
    struct platform::InterfaceActionName<Member> { \
        static constexpr const char* value = Name; \
    };

// One object of a file, as an outlet receives it.
struct InterfaceObject {
    std::shared_ptr<View> view;
    std::shared_ptr<LayoutConstraint> constraint;
    std::shared_ptr<GestureRecognizer> gesture;
    std::string kindName() const;
};

class InterfaceConnections {
public:
    template <class T>
    void outlet(const std::string& name, std::shared_ptr<T>& slot) {
        add<T>(name, false, [&slot](const std::vector<InterfaceObject>& all) { slot = castTo<T>(all.front()); });
    }
    template <class T>
    void outlet(const std::string& name, std::weak_ptr<T>& slot) {
        add<T>(name, false, [&slot](const std::vector<InterfaceObject>& all) { slot = castTo<T>(all.front()); });
    }
    template <class T>
    void outletCollection(const std::string& name, std::vector<std::shared_ptr<T>>& slot) {
        add<T>(name, true, [&slot](const std::vector<InterfaceObject>& all) {
            slot.clear();
            for (auto& o : all) slot.push_back(castTo<T>(o));
        });
    }
    // Operations by selector name; the sender kinds an action accepts.
    void action(const std::string& selector, std::function<void(Control&)> f) { actions_[selector].control = std::move(f); }
    void action(const std::string& selector, std::function<void(GestureRecognizer&)> f) {
        actions_[selector].gesture = std::move(f);
    }
    void action(const std::string& selector, std::function<void()> f) { actions_[selector].plain = std::move(f); }
    // The object's member under the name of its entry, called while the object lives.
    template <auto Member, class T>
    void action(T* object) {
        std::weak_ptr<T> weak = std::dynamic_pointer_cast<T>(object->shared_from_this());
        const std::string name = InterfaceActionName<Member>::value;
        using M = decltype(Member);
        if constexpr (std::is_invocable_v<M, T&>) {
            action(name, std::function<void()>([weak] {
                       if (auto self = weak.lock()) std::invoke(Member, *self);
                   }));
        } else if constexpr (std::is_invocable_v<M, T&, Control&>) {
            action(name, std::function<void(Control&)>([weak](Control& sender) {
                       if (auto self = weak.lock()) std::invoke(Member, *self, sender);
                   }));
        } else if constexpr (std::is_invocable_v<M, T&, Control*>) {
            action(name, std::function<void(Control&)>([weak](Control& sender) {
                       if (auto self = weak.lock()) std::invoke(Member, *self, &sender);
                   }));
        } else {
            static_assert(std::is_invocable_v<M, T&, GestureRecognizer&>,
                          "an offered member takes nothing, the sender control or the gesture recogniser");
            action(name, std::function<void(GestureRecognizer&)>([weak](GestureRecognizer& sender) {
                       if (auto self = weak.lock()) std::invoke(Member, *self, sender);
                   }));
        }
    }

    struct Outlet {
        bool collection = false;
        std::function<bool(const InterfaceObject&)> accepts;
        std::function<void(const std::vector<InterfaceObject>&)> set;
    };
    struct Action {
        std::function<void(Control&)> control;
        std::function<void(GestureRecognizer&)> gesture;
        std::function<void()> plain;
    };
    const Outlet* findOutlet(const std::string& name) const;
    const Action* findAction(const std::string& selector) const;

    template <class T>
    static std::shared_ptr<T> castTo(const InterfaceObject& o) {
        if constexpr (std::is_same_v<T, LayoutConstraint>) return o.constraint;
        else if constexpr (std::is_base_of_v<View, T>) return std::dynamic_pointer_cast<T>(o.view);
        else if constexpr (std::is_base_of_v<GestureRecognizer, T>) return std::dynamic_pointer_cast<T>(o.gesture);
        else static_assert(std::is_base_of_v<View, T>, "outlets hold views, constraints or gesture recognisers");
    }

private:
    template <class T>
    void add(const std::string& name, bool collection, std::function<void(const std::vector<InterfaceObject>&)> set) {
        outlets_[name] = {collection, [](const InterfaceObject& o) { return castTo<T>(o) != nullptr; }, std::move(set)};
    }
    std::map<std::string, Outlet> outlets_;
    std::map<std::string, Action> actions_;
};

// What owners and the file's own objects derive from to take part.
class InterfaceBindable {
public:
    virtual ~InterfaceBindable() = default;
    // Fills the table of the outlets and actions this object offers.
    virtual void declareConnections(InterfaceConnections&) {}
    // After the whole file is loaded and connected.
    virtual void awakeFromNib() {}
};

// The owner of a load: any object in a shared_ptr, or none.
struct InterfaceOwner {
    std::shared_ptr<void> life;
    InterfaceBindable* bindable = nullptr;
    ViewController* controller = nullptr;
    std::string className = "owner";

    InterfaceOwner() = default;
    InterfaceOwner(std::nullptr_t) {}
    template <class T>
    InterfaceOwner(const std::shared_ptr<T>& p) : life(p) {
        if constexpr (std::is_polymorphic_v<T>) {
            bindable = dynamic_cast<InterfaceBindable*>(p.get());
            controller = dynamic_cast<ViewController*>(p.get());
            describe(p.get());
        }
    }

private:
    template <class T>
    void describe(T* p);
};

class InterfaceFile {
public:
    static constexpr const char* kExtension = ".nib.json";

    // Loads "<name>.nib.json" from `bundle` (the application bundle when null).
    static std::vector<std::shared_ptr<View>> loadNibNamedOwner(const std::string& name, InterfaceOwner owner,
                                                                const std::shared_ptr<Bundle>& bundle = nullptr);
    // From a parsed file; `name` is for messages.
    static std::vector<std::shared_ptr<View>> loadDocument(const Value& document, InterfaceOwner owner,
                                                           const std::string& name);
    static bool exists(const std::string& name, const std::shared_ptr<Bundle>& bundle = nullptr);

    // The first (or last) top-level object as a T; throws
    // "NSInternalInconsistencyException" when it is missing or of another class.
    template <class T>
    static std::shared_ptr<T> firstObject(const std::vector<std::shared_ptr<View>>& objects, const std::string& name) {
        return objectAs<T>(objects.empty() ? nullptr : objects.front(), name);
    }
    template <class T>
    static std::shared_ptr<T> lastObject(const std::vector<std::shared_ptr<View>>& objects, const std::string& name) {
        return objectAs<T>(objects.empty() ? nullptr : objects.back(), name);
    }

    // A screen's view: loads the file with the screen as owner; its outlet
    // "view" (bound to the first object when the file does not bind it)
    // becomes the screen's view.
    static void loadViewOfController(const std::shared_ptr<ViewController>& controller, const std::string& name,
                                     const std::shared_ptr<Bundle>& bundle = nullptr);

    // For TableView::registerClassForCellReuseIdentifier: each cell is the
    // first object of the file.
    static TableView::CellFactory tableViewCellFactory(const std::string& name,
                                                       const std::shared_ptr<Bundle>& bundle = nullptr);

private:
    static void requireObject(bool ok, const std::string& name, const char* wanted);
    template <class T>
    static std::shared_ptr<T> objectAs(const std::shared_ptr<View>& v, const std::string& name) {
        auto t = std::dynamic_pointer_cast<T>(v);
        requireObject(t != nullptr, name, typeid(T).name());
        return t;
    }
};

}  // namespace platform

template <class T>
void platform::InterfaceOwner::describe(T* p) {
    if (auto* c = dynamic_cast<ViewController*>(p)) className = c->className();
    else if (auto* v = dynamic_cast<View*>(p)) className = v->className();
}
