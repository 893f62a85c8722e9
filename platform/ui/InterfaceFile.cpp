/*
 * Turns a JSON description into views, gestures and constraints and connects them to each other
 * and to an owner. The loader works in passes: it builds the view tree and notes connections,
 * makes the constraints once the views' ids are known, resolves outlets and actions into a list of
 * commits, then runs the commits and wakes the objects. Problems found while building or resolving
 * throw before the first commit, so the owner is still untouched. Loading by name only adds
 * finding, reading and parsing the file.
 */
#include "platform/ui/InterfaceFile.h"

#include <optional>
#include <set>
#include <variant>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Exception.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Value.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/Control.h"
#include "platform/ui/InterfaceProperties.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/detail/ExceptionNames.h"

namespace platform {

namespace {

using detail::kBadArgument;
using detail::kInconsistency;
const char* kUnknownKey = "NSUnknownKeyException";

// The file name serves only the error message. An unknown event throws, so a misspelling shows at
// load time and not as a control that never fires.
unsigned eventMask(const std::string& name, const std::string& file) {
    static const std::map<std::string, unsigned> events = {
        {"touchDown", ControlEventTouchDown},
        {"touchDownRepeat", ControlEventTouchDownRepeat},
        {"touchDragInside", ControlEventTouchDragInside},
        {"touchDragOutside", ControlEventTouchDragOutside},
        {"touchUpInside", ControlEventTouchUpInside},
        {"touchUpOutside", ControlEventTouchUpOutside},
        {"touchCancel", ControlEventTouchCancel},
        {"valueChanged", ControlEventValueChanged},
        {"editingDidBegin", ControlEventEditingDidBegin},
        {"editingChanged", ControlEventEditingChanged},
        {"editingDidEnd", ControlEventEditingDidEnd},
        {"editingDidEndOnExit", ControlEventEditingDidEndOnExit},
    };
    auto it = events.find(name);
    if (it == events.end()) throw Exception(kBadArgument, "interface file " + file + ": unknown control event \"" + name + "\"");
    return it->second;
}

// What a loaded object offers to connections, and keeps it alive while it
// is the target of an action.
struct Party {
    // Type-erased ownership: it keeps the object behind the raw bindable pointer alive while the
    // loader works.
    std::shared_ptr<void> life;
    InterfaceBindable* bindable = nullptr;
    std::string className;
    std::unique_ptr<InterfaceConnections> table;

    // The table is filled on first use and then kept, so an object declares its connections at
    // most once per load and pointers to entries stay valid. An object that is not bindable gets
    // an empty table, and its lookups then fail as unknown names.
    InterfaceConnections& connections() {
        if (!table) {
            table = std::make_unique<InterfaceConnections>();
            if (bindable) bindable->declareConnections(*table);
        }
        return *table;
    }
};

// Serves one load: the collected ids, parties and pending connections are not cleared afterwards.
// It also keeps pointers into the document, which must outlive the call to load.
class Loader {
public:
    // The owner's party is kept apart from parties_, so the owner can be a target but gets no
    // awakeFromNib from the loader.
    Loader(InterfaceOwner owner, std::string name) : owner_(std::move(owner)), name_(std::move(name)) {
        ownerParty_.life = owner_.life;
        ownerParty_.bindable = owner_.bindable;
        ownerParty_.className = owner_.className;
    }

    std::vector<ViewPtr> load(const Value& doc) {
        if (!doc.is_object()) fail(kInconsistency, "the file is not a JSON object");
        checkKeys(doc, {"objects", "ownerOutlets", "format"}, "the file");
        const Value& objects = doc.value("objects", Value::array());
        if (!objects.is_array()) fail(kInconsistency, "\"objects\" is not a list");
        std::vector<ViewPtr> top;
        for (auto& node : objects) top.push_back(build(node));
        // Constraints wait for the whole tree, so an item may name a view that stands later in the
        // file.
        for (auto& [node, holder] : constraintNodes_) makeConstraints(*node, holder);
        if (doc.contains("ownerOutlets")) {
            if (!doc["ownerOutlets"].is_object()) fail(kInconsistency, "\"ownerOutlets\" is not an object");
            // These entries hold ids still to be looked up, whereas an "ownerOutlet" inside an
            // object stores that object directly.
            for (auto& [name, ids] : doc["ownerOutlets"].items()) ownerOutlets_.emplace_back(name, ids);
        }
        // Resolve everything first; only a load that fully resolves changes anything.
        std::vector<std::function<void()>> commits;
        resolveOwnerOutlets(commits);
        for (auto& [party, outlets] : objectOutlets_) resolveOutlets(*party, *outlets, commits);
        for (auto& a : actions_) resolveAction(a, commits);
        // Queued last, so the constraints become active after the outlets and actions are in
        // place.
        for (auto& c : constraints_) commits.push_back([c] { c->setActive(true); });
        for (auto& commit : commits) commit();
        // Every connection is set by now, so awakeFromNib may use outlets. Parties stand in build
        // order, which wakes a view before its subviews.
        for (auto& p : parties_)
            if (p->bindable) p->bindable->awakeFromNib();
        return top;
    }

private:
    // Exactly one of control and gesture is set; events matters only for a control.
    struct PendingAction {
        std::shared_ptr<Control> control;
        std::shared_ptr<GestureRecognizer> gesture;
        unsigned events = 0;
        std::string selector;
        std::string target;
    };

    [[noreturn]] void fail(const char* kind, const std::string& reason) const {
        throw Exception(kind, "interface file \"" + name_ + "\": " + reason);
    }

    // Unknown keys are refused rather than skipped, so a misspelled key is reported. A new key
    // must be added to the matching list of allowed ones.
    void checkKeys(const Value& node, std::initializer_list<const char*> allowed, const std::string& where) const {
        for (auto& [key, _] : node.items()) {
            bool known = false;
            for (const char* a : allowed) known = known || key == a;
            if (!known) fail(kInconsistency, where + " has an unknown key \"" + key + "\"");
        }
    }

    // Handles the keys that must be known at construction, such as a table's style or a cell's
    // reuse identifier. Other cases go to the class registry, and build turns a null result into
    // an error.
    ViewPtr create(const Value& node, const std::string& cls) {
        auto str = [&](const char* key) { return node.contains(key) ? InterfaceProperties::text(node[key]) : std::string(); };
        if (cls == "TableView" && node.contains("style")) {
            // The choice comes back as a position in the list and is cast to the enum, so the list
            // must keep the enum's order: "grouped" gives 1.
            auto style = InterfaceProperties::choice(node["style"], {"plain", "grouped"});
            return std::make_shared<TableView>(Rect{}, static_cast<TableViewStyle>(style));
        }
        if (cls == "TableViewCell" && (node.contains("reuseIdentifier") || node.contains("style"))) {
            // A cell with only a reuse identifier gets style 0, the same as "default".
            auto style = node.contains("style")
                             ? InterfaceProperties::choice(node["style"], {"default", "value1", "value2", "subtitle"})
                             : 0;
            return std::make_shared<TableViewCell>(static_cast<TableViewCellStyle>(style), str("reuseIdentifier"));
        }
        if (cls == "CollectionViewCell" && node.contains("reuseIdentifier"))
            return std::make_shared<CollectionViewCell>(str("reuseIdentifier"));
        if (cls == "Button" && node.contains("buttonType")) {
            auto type = InterfaceProperties::choice(node["buttonType"], {"custom", "system"});
            return Button::buttonWithType(static_cast<ButtonType>(type));
        }
        if (cls == "SegmentedControl" && node.contains("segments")) {
            std::vector<std::string> items;
            for (auto& s : node["segments"]) items.push_back(InterfaceProperties::text(s));
            return std::make_shared<SegmentedControl>(items);
        }
        if (cls == "ActivityIndicatorView" && node.contains("style")) {
            auto style = InterfaceProperties::choice(node["style"], {"whiteLarge", "white", "gray"});
            return std::make_shared<ActivityIndicatorView>(static_cast<ActivityIndicatorViewStyle>(style));
        }
        return ClassRegistry::shared().makeView(cls);
    }

    // Builds one view and, by recursion, its subviews. Ids may not be complete yet, so outlets,
    // actions and constraints are only noted here and resolved by load.
    ViewPtr build(const Value& node) {
        if (!node.is_object()) fail(kInconsistency, "a view is not a JSON object");
        checkKeys(node,
                  {"class", "id", "frame", "properties", "subviews", "constraints", "outlets", "ownerOutlet", "actions",
                   "gestures", "style", "reuseIdentifier", "buttonType", "segments", "comment"},
                  "a view");
        std::string cls = node.contains("class") ? InterfaceProperties::text(node["class"]) : "View";
        ViewPtr view = create(node, cls);
        if (!view) fail(kInconsistency, "unknown class \"" + cls + "\"");
        InterfaceObject object{view, nullptr, nullptr};
        // Must come before name, which takes the newest party as the one belonging to the view.
        // The reference survives the parties added for subviews, because the vector holds
        // pointers.
        auto& party = addParty(view, dynamic_cast<InterfaceBindable*>(view.get()), view->className());
        if (node.contains("id")) name(InterfaceProperties::text(node["id"]), object);
        if (node.contains("frame")) view->setFrame(InterfaceProperties::rect(node["frame"]));
        if (node.contains("properties")) {
            if (!node["properties"].is_object()) fail(kInconsistency, "\"properties\" of a " + cls + " is not an object");
            for (auto& [key, value] : node["properties"].items()) {
                // Noted whatever the value is, so that makeConstraints does not overrule a setting
                // the file states itself.
                if (key == "translatesAutoresizingMaskIntoConstraints") explicitTranslation_.insert(view.get());
                setProperty(*view, key, value);
            }
        }
        if (node.contains("ownerOutlet")) ownerOutlets_.emplace_back(InterfaceProperties::text(node["ownerOutlet"]), object);
        if (node.contains("outlets")) {
            if (!node["outlets"].is_object()) fail(kInconsistency, "\"outlets\" of a " + cls + " is not an object");
            // Points into the document; the ids are looked up after the whole tree is built.
            objectOutlets_.emplace_back(&party, &node["outlets"]);
        }
        if (node.contains("actions")) {
            auto control = std::dynamic_pointer_cast<Control>(view);
            if (!control) fail(kBadArgument, "a " + cls + " is no control and sends no actions");
            for (auto& a : node["actions"]) {
                checkKeys(a, {"event", "selector", "target"}, "an action");
                // The event defaults to touchUpInside and the target to the owner, so an action
                // that gives just a selector calls the owner when the control is tapped.
                actions_.push_back({control, nullptr, eventMask(InterfaceProperties::text(a.value("event", Value("touchUpInside"))), name_),
                                    InterfaceProperties::text(a.value("selector", Value())),
                                    a.contains("target") ? InterfaceProperties::text(a["target"]) : "owner"});
            }
        }
        if (node.contains("gestures")) {
            for (auto& g : node["gestures"]) buildGesture(g, *view);
        }
        // A cell's contents live in its content view, as in the phone's files.
        View* container = view.get();
        if (auto* cell = dynamic_cast<TableViewCell*>(view.get())) container = cell->contentView().get();
        else if (auto* ccell = dynamic_cast<CollectionViewCell*>(view.get())) container = ccell->contentView().get();
        if (node.contains("subviews")) {
            if (!node["subviews"].is_array()) fail(kInconsistency, "\"subviews\" of a " + cls + " is not a list");
            // The subview comes back complete with its own subviews before it is added.
            for (auto& sub : node["subviews"]) container->addSubview(build(sub));
        }
        // The view is kept with its list because it stands in for any constraint that names no
        // item.
        if (node.contains("constraints")) constraintNodes_.emplace_back(&node["constraints"], view);
        return view;
    }

    // A gesture gets no party of its own. It can be named and put into outlets, but it cannot
    // declare outlets or be the target of an action.
    void buildGesture(const Value& g, View& view) {
        checkKeys(g, {"class", "id", "selector", "target", "properties", "ownerOutlet"}, "a gesture");
        std::string cls = InterfaceProperties::text(g.value("class", Value("TapGestureRecognizer")));
        auto gesture = InterfaceProperties::shared().makeGesture(cls);
        if (!gesture) fail(kInconsistency, "unknown gesture class \"" + cls + "\"");
        if (g.contains("properties"))
            for (auto& [key, value] : g["properties"].items()) {
                try {
                    InterfaceProperties::shared().setGestureProperty(*gesture, key, value);
                } catch (const Exception& e) {
                    // Keeps the exception's name and puts the file name before its reason;
                    // setProperty does the same for views.
                    fail(e.name().c_str(), e.reason());
                }
            }
        InterfaceObject object{nullptr, nullptr, gesture};
        if (g.contains("id")) name(InterfaceProperties::text(g["id"]), object);
        if (g.contains("ownerOutlet")) ownerOutlets_.emplace_back(InterfaceProperties::text(g["ownerOutlet"]), object);
        view.addGestureRecognizer(gesture);
        // A gesture without a selector is allowed and simply gets no action here, while an entry
        // in a control's "actions" must have one.
        if (g.contains("selector"))
            actions_.push_back({nullptr, gesture, 0, InterfaceProperties::text(g["selector"]),
                                g.contains("target") ? InterfaceProperties::text(g["target"]) : "owner"});
    }

    void setProperty(View& view, const std::string& key, const Value& value) {
        try {
            InterfaceProperties::shared().setViewProperty(view, key, value);
        } catch (const Exception& e) {
            fail(e.name().c_str(), e.reason());
        }
    }

    // Each party is allocated separately, so the references and pointers handed out stay valid as
    // the vector grows.
    Party& addParty(std::shared_ptr<void> life, InterfaceBindable* bindable, std::string className) {
        auto p = std::make_unique<Party>();
        p->life = std::move(life);
        p->bindable = bindable;
        p->className = std::move(className);
        parties_.push_back(std::move(p));
        return *parties_.back();
    }

    // Views, gestures and constraints share one set of ids, so a repeated id fails even across
    // kinds. "owner" is reserved because action targets use it for the file's owner.
    void name(const std::string& id, const InterfaceObject& object) {
        if (id == "owner") fail(kInconsistency, "the id \"owner\" is taken by the file's owner");
        if (!ids_.emplace(id, object).second) fail(kInconsistency, "the id \"" + id + "\" is given twice");
        // Relies on the view's party being the last one added, which holds because build names a
        // view before it builds the subviews.
        if (object.view) partyOfView_[object.view.get()] = parties_.back().get();
    }

    const InterfaceObject& lookup(const std::string& id) const {
        auto it = ids_.find(id);
        if (it == ids_.end()) fail(kInconsistency, "nothing has the id \"" + id + "\"");
        return it->second;
    }

    // Makes the constraints of one view's list but leaves them inactive; load activates them among
    // the commits. An item may be any named view, not only the holder or its subviews.
    void makeConstraints(const Value& list, const ViewPtr& holder) {
        if (!list.is_array()) fail(kInconsistency, "\"constraints\" is not a list");
        for (auto& c : list) {
            checkKeys(c, {"item", "attribute", "relation", "toItem", "toAttribute", "multiplier", "constant", "priority",
                          "identifier", "id", "ownerOutlet", "comment"},
                      "a constraint");
            ViewPtr first = c.contains("item") ? lookup(InterfaceProperties::text(c["item"])).view : holder;
            if (!first) fail(kBadArgument, "a constraint's item is not a view");
            // Reads the key without checking that it is there, so callers test for it first.
            auto attribute = [&](const char* key) {
                auto name = InterfaceProperties::text(c[key]);
                auto a = layoutAttributeFromName(name);
                if (!a) fail(kBadArgument, "unknown layout attribute \"" + name + "\"");
                return *a;
            };
            if (!c.contains("attribute")) fail(kInconsistency, "a constraint has no attribute");
            LayoutAttribute a1 = attribute("attribute");
            ViewPtr second;
            // Stays so without a toItem, which leaves a constraint against the constant alone: a
            // width with constant 44 fixes the width at 44.
            LayoutAttribute a2 = LayoutAttribute::NotAnAttribute;
            if (c.contains("toItem")) {
                second = lookup(InterfaceProperties::text(c["toItem"])).view;
                if (!second) fail(kBadArgument, "a constraint's toItem is not a view");
                // Without its own attribute the second item uses the first one's, so a width
                // related to another view means that view's width.
                a2 = c.contains("toAttribute") ? attribute("toAttribute") : a1;
            }
            LayoutRelation rel = LayoutRelation::Equal;
            if (c.contains("relation")) {
                auto r = InterfaceProperties::choice(c["relation"], {"==", "<=", ">="});
                // Follows the positions in the list above: "<=" is 1 and gives LessThanOrEqual.
                rel = r == 0 ? LayoutRelation::Equal : r == 1 ? LayoutRelation::LessThanOrEqual : LayoutRelation::GreaterThanOrEqual;
            }
            auto k = LayoutConstraint::constraintWithItemAttributeRelatedByToItemAttributeMultiplierConstant(
                first, a1, rel, second, a2, c.contains("multiplier") ? InterfaceProperties::number(c["multiplier"]) : 1,
                c.contains("constant") ? InterfaceProperties::number(c["constant"]) : 0);
            if (c.contains("priority")) k->setPriority(InterfaceProperties::number(c["priority"]));
            if (c.contains("identifier")) k->setIdentifier(InterfaceProperties::text(c["identifier"]));
            InterfaceObject object{nullptr, k, nullptr};
            if (c.contains("id")) name(InterfaceProperties::text(c["id"]), object);
            if (c.contains("ownerOutlet")) ownerOutlets_.emplace_back(InterfaceProperties::text(c["ownerOutlet"]), object);
            // Otherwise constraints derived from the view's frame could conflict with the ones in
            // the file. Only the first item is switched; the second keeps its setting unless it is
            // the first item of another constraint.
            if (!explicitTranslation_.count(first.get()))
                AutoLayout::setTranslatesAutoresizingMaskIntoConstraints(*first, false);
            constraints_.push_back(k);
        }
    }

    // The value of an outlet entry: an id, an object already named, or a list.
    std::vector<InterfaceObject> objectsOf(const Value& v, bool& collection) {
        // The form of the value decides, not the count: ["a"] is a collection of one, "a" a single
        // object.
        collection = v.is_array();
        std::vector<InterfaceObject> out;
        if (collection) {
            for (auto& id : v) out.push_back(lookup(InterfaceProperties::text(id)));
        } else {
            out.push_back(lookup(InterfaceProperties::text(v)));
        }
        return out;
    }

    // Checks that the outlet exists, that it agrees on being a collection and that it accepts each
    // object, then queues the assignment. A mismatch between single and collection is reported as
    // a missing outlet.
    void bindOne(Party& party, const std::string& outlet, std::vector<InterfaceObject> objects, bool collection,
                 std::vector<std::function<void()>>& commits) {
        auto* entry = party.connections().findOutlet(outlet);
        if (!entry || entry->collection != collection)
            fail(kUnknownKey, party.className + " has no outlet" + (collection ? " collection" : "") + " \"" + outlet + "\"");
        for (auto& o : objects)
            if (!entry->accepts(o))
                fail(kBadArgument, "the outlet \"" + outlet + "\" of " + party.className + " does not take a " + o.kindName());
        // The entry pointer leads into the party's table, which lives as long as the loader, and
        // the commits run before load returns.
        commits.push_back([entry, objects = std::move(objects)] { entry->set(objects); });
    }

    void resolveOutlets(Party& party, const Value& outlets, std::vector<std::function<void()>>& commits) {
        for (auto& [outlet, v] : outlets.items()) {
            bool collection = false;
            auto objects = objectsOf(v, collection);
            bindOne(party, outlet, std::move(objects), collection, commits);
        }
    }

    void resolveOwnerOutlets(std::vector<std::function<void()>>& commits) {
        if (!owner_.life) return;  // no owner: its connections are left out
        for (auto& [outlet, target] : ownerOutlets_) {
            std::vector<InterfaceObject> objects;
            bool collection = false;
            if (auto* v = std::get_if<Value>(&target)) objects = objectsOf(*v, collection);
            else objects.push_back(std::get<InterfaceObject>(target));
            // A controller takes its "view" outlet through setView without declaring it, but an
            // outlet of that name which it does declare goes the usual way.
            if (outlet == "view" && owner_.controller &&
                !(ownerParty_.bindable && ownerParty_.connections().findOutlet("view"))) {
                auto view = objects.front().view;
                if (!view || collection) fail(kBadArgument, "the outlet \"view\" takes one view");
                auto* controller = owner_.controller;
                commits.push_back([controller, view] { controller->setView(view); });
                continue;
            }
            bindOne(ownerParty_, outlet, std::move(objects), collection, commits);
        }
    }

    // Finds the receiver and its handler now, so a wrong target or selector fails the load instead
    // of a later tap.
    void resolveAction(const PendingAction& a, std::vector<std::function<void()>>& commits) {
        if (a.selector.empty()) fail(kInconsistency, "an action has no selector");
        Party* party = nullptr;
        if (a.target == "owner") {
            if (!owner_.life) return;  // no owner: left out
            party = &ownerParty_;
        } else {
            const auto& o = lookup(a.target);
            // Only named views are in this map, so the id of a gesture or constraint ends in the
            // error below.
            auto it = o.view ? partyOfView_.find(o.view.get()) : partyOfView_.end();
            if (it == partyOfView_.end()) fail(kBadArgument, "the target \"" + a.target + "\" of an action is not a view");
            party = it->second;
        }
        auto* action = party->connections().findAction(a.selector);
        if (!action) fail(kUnknownKey, party->className + " has no action \"" + a.selector + "\"");
        // Held weakly so that the handler does not keep its target alive; a target that owns the
        // control would otherwise form a cycle.
        std::weak_ptr<void> life = party->life;
        if (a.control) {
            // A handler that takes no sender fits controls and gestures alike.
            if (!action->control && !action->plain)
                fail(kBadArgument, "action \"" + a.selector + "\" of " + party->className + " takes no control");
            // Copied because the handler outlives the table, which goes away with the loader.
            auto fn = *action;
            auto control = a.control;
            unsigned events = a.events;
            commits.push_back([control, events, fn, life] {
                control->addTargetActionForControlEvents(
                    [fn, life](Control& sender) {
                        // Keeps the target alive for the length of the call, even if the handler
                        // drops the last other reference. Once the target is gone the event is
                        // ignored.
                        auto keep = life.lock();
                        if (!keep) return;
                        // The handler that receives the sender is preferred when both are
                        // declared.
                        if (fn.control) fn.control(sender);
                        else fn.plain();
                    },
                    events);
            });
        } else {
            if (!action->gesture && !action->plain)
                fail(kBadArgument, "action \"" + a.selector + "\" of " + party->className + " takes no gesture");
            auto fn = *action;
            auto gesture = a.gesture;
            // Same lifetime rule as for controls: the target is locked for each call, and a
            // vanished one is skipped.
            commits.push_back([gesture, fn, life] {
                gesture->addAction([fn, life](GestureRecognizer& sender) {
                    auto keep = life.lock();
                    if (!keep) return;
                    if (fn.gesture) fn.gesture(sender);
                    else fn.plain();
                });
            });
        }
    }

    InterfaceOwner owner_;
    std::string name_;
    Party ownerParty_;
    std::vector<std::unique_ptr<Party>> parties_;
    std::map<std::string, InterfaceObject> ids_;
    // Keyed by plain address, which stays unique because each party holds its view alive during
    // the load.
    std::map<const View*, Party*> partyOfView_;
    std::vector<std::pair<const Value*, ViewPtr>> constraintNodes_;
    std::vector<std::pair<Party*, const Value*>> objectOutlets_;
    // A Value is an id or a list of ids from the top-level "ownerOutlets"; an InterfaceObject was
    // noted where it was built and needs no id.
    std::vector<std::pair<std::string, std::variant<Value, InterfaceObject>>> ownerOutlets_;
    std::vector<PendingAction> actions_;
    std::vector<LayoutConstraintPtr> constraints_;
    std::set<const View*> explicitTranslation_;
};

// A null bundle means the main one. The extension is already part of the name, so the type is
// passed empty.
std::optional<std::filesystem::path> pathOf(const std::string& name, const std::shared_ptr<Bundle>& bundle) {
    auto b = bundle ? bundle : Bundle::main();
    if (!b) return std::nullopt;
    return b->pathForResource(name + InterfaceFile::kExtension, "");
}

}  // namespace

// Names the kind for error messages; the loader sets one of the three pointers in each object it
// makes.
std::string InterfaceObject::kindName() const {
    if (view) return view->className();
    if (constraint) return "LayoutConstraint";
    if (gesture) return "GestureRecognizer";
    return "nothing";
}

// Null means the name was not declared, which the loader reports as an unknown key. The pointer
// leads into this object and must not outlive it.
const InterfaceConnections::Outlet* InterfaceConnections::findOutlet(const std::string& name) const {
    auto it = outlets_.find(name);
    return it == outlets_.end() ? nullptr : &it->second;
}

const InterfaceConnections::Action* InterfaceConnections::findAction(const std::string& selector) const {
    auto it = actions_.find(selector);
    return it == actions_.end() ? nullptr : &it->second;
}

// A file that is not found and one that cannot be read end in the same exception; text that does
// not parse gets its own message.
std::vector<ViewPtr> InterfaceFile::loadNibNamedOwner(const std::string& name, InterfaceOwner owner,
                                                      const std::shared_ptr<Bundle>& bundle) {
    auto path = pathOf(name, bundle);
    auto text = path ? Files::readText(*path) : std::nullopt;
    std::string where = bundle ? bundle->bundlePath().filename().string() : std::string("the application bundle");
    if (!text) throw Exception(kInconsistency, "Could not load the interface file \"" + name + "\" in " + where);
    Value doc;
    try {
        doc = Value::parse(*text);
    } catch (const std::exception& e) {
        throw Exception(kInconsistency, "interface file \"" + name + "\" is not JSON: " + e.what());
    }
    return loadDocument(doc, std::move(owner), name);
}

// A new loader for each call keeps ids and pending connections of one load out of the next.
std::vector<ViewPtr> InterfaceFile::loadDocument(const Value& document, InterfaceOwner owner, const std::string& name) {
    Loader loader(std::move(owner), name);
    return loader.load(document);
}

// Only finds the path, without reading or parsing, so a file that exists may still fail to load.
bool InterfaceFile::exists(const std::string& name, const std::shared_ptr<Bundle>& bundle) {
    return pathOf(name, bundle).has_value();
}

// Throws when the condition is false, so callers may go on as if the object were there.
void InterfaceFile::requireObject(bool ok, const std::string& name, const char* wanted) {
    if (!ok)
        throw Exception(kInconsistency,
                        "interface file \"" + name + "\" has no top-level object of the class wanted (" + wanted + ")");
}

void InterfaceFile::loadViewOfController(const std::shared_ptr<ViewController>& controller, const std::string& name,
                                         const std::shared_ptr<Bundle>& bundle) {
    auto objects = loadNibNamedOwner(name, controller, bundle);
    // A "view" outlet in the file has already set the view during the load. Otherwise the first
    // top-level object becomes the view.
    if (!controller->isViewLoaded()) {
        // Throws on an empty list, so front below is reached only with at least one object.
        if (objects.empty()) requireObject(false, name, "View");
        controller->setView(objects.front());
    }
}

// The factory keeps its own copies of the name and bundle, since it is called long after this
// returns. Each call loads the file anew and so yields a separate cell; there is no owner, and the
// identifier passed in is not used.
TableView::CellFactory InterfaceFile::tableViewCellFactory(const std::string& name,
                                                           const std::shared_ptr<Bundle>& bundle) {
    return [name, bundle](const std::string&) {
        return firstObject<TableViewCell>(loadNibNamedOwner(name, nullptr, bundle), name);
    };
}

}  // namespace platform
