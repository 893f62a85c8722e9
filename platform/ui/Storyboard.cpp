/*
 * Reads a JSON document of scenes and builds screens from it. The constructor checks the
 * document's shape and then freezes it, so lookups can read scenes and identifiers without testing
 * them again. Making a screen finds its scene, asks the ClassRegistry for the class, and then
 * either hands a NibViewController the scene to load later or loads the view at once. Both routes
 * rely on scene() to find the node by identifier.
 */
#include "platform/ui/Storyboard.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Exception.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Value.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/InterfaceFile.h"
#include "platform/ui/NibViewController.h"
#include "platform/ui/detail/ExceptionNames.h"

namespace platform {

namespace {
using detail::kBadArgument;
using detail::kInconsistency;
}  // namespace

// Throws before anything is stored, so a Storyboard that exists has an array of scene objects,
// each with a string identifier.
Storyboard::Storyboard(std::string name, Value document) : name_(std::move(name)) {
    if (!document.is_object() || !document.contains("scenes") || !document["scenes"].is_array())
        throw Exception(kInconsistency, "storyboard \"" + name_ + "\" has no list of scenes");
    for (auto& s : document["scenes"])
        if (!s.is_object() || !s.contains("identifier") || !s["identifier"].is_string() || !s.contains("class"))
            throw Exception(kInconsistency, "storyboard \"" + name_ + "\" has a scene without identifier or class");
    // Moved in after the checks and const from here on, so what was checked cannot change and
    // references into it stay good as long as the storyboard lives.
    document_ = std::make_unique<const Value>(std::move(document));
}

Storyboard::~Storyboard() = default;

std::shared_ptr<Storyboard> Storyboard::storyboardWithNameBundle(const std::string& name,
                                                                 const std::shared_ptr<Bundle>& bundle) {
    auto b = bundle ? bundle : Bundle::main();
    auto path = b ? b->pathForResource(name + kExtension, "") : std::nullopt;
    // No bundle, no such resource and an unreadable file all end as an empty text, and so as the
    // one exception below.
    auto text = path ? Files::readText(*path) : std::nullopt;
    if (!text)
        throw Exception(kBadArgument, "Could not find a storyboard named '" + name + "' in bundle " +
                                          (b ? b->bundlePath().string() : std::string("(none)")));
    Value doc;
    // Parse errors are turned into the platform's own exception, so callers have one type to catch
    // and see which storyboard failed.
    try {
        doc = Value::parse(*text);
    } catch (const std::exception& e) {
        throw Exception(kInconsistency, "storyboard \"" + name + "\" is not JSON: " + e.what());
    }
    return storyboardWithDocument(doc, name);
}

std::shared_ptr<Storyboard> Storyboard::storyboardWithDocument(const Value& document, const std::string& name) {
    return std::make_shared<Storyboard>(name, document);
}

std::vector<std::string> Storyboard::identifiers() const {
    std::vector<std::string> out;
    for (auto& s : (*document_)["scenes"]) out.push_back(s["identifier"].get<std::string>());
    return out;
}

// Returns a reference into document_, not a copy. If two scenes share an identifier, the first in
// the document wins.
const Value& Storyboard::scene(const std::string& identifier) const {
    for (auto& s : (*document_)["scenes"])
        if (s["identifier"] == identifier) return s;
    throw Exception(kBadArgument,
                    "Storyboard (" + name_ + ") doesn't contain a view controller with identifier '" + identifier + "'");
}

std::shared_ptr<ViewController> Storyboard::instantiateViewControllerWithIdentifier(const std::string& identifier) const {
    const Value& s = scene(identifier);
    std::string cls = s["class"].get<std::string>();
    auto controller = ClassRegistry::shared().makeViewController(cls);
    if (!controller) throw Exception(kInconsistency, "storyboard \"" + name_ + "\": unknown class \"" + cls + "\"");
    if (s.contains("title") && s["title"].is_string()) controller->setTitle(s["title"].get<std::string>());
    if (auto nib = std::dynamic_pointer_cast<NibViewController>(controller)) {
        // The screen receives a shared pointer to this storyboard, so the storyboard must itself
        // be owned by a shared_ptr, as the ones from the factory functions are.
        nib->setStoryboardScene(shared_from_this(), identifier);
    } else {
        // A screen that cannot load by itself gets its view now, and hears
        // that it has loaded, as it would on first use.
        loadSceneViewIntoController(identifier, controller);
        controller->viewDidLoad();
    }
    return controller;
}

// Null when the document names no initial scene. A name that matches no scene throws from scene()
// instead.
std::shared_ptr<ViewController> Storyboard::instantiateInitialViewController() const {
    if (!document_->contains("initialScene") || !(*document_)["initialScene"].is_string()) return nullptr;
    return instantiateViewControllerWithIdentifier((*document_)["initialScene"].get<std::string>());
}

void Storyboard::loadSceneViewIntoController(const std::string& identifier,
                                             const std::shared_ptr<ViewController>& c) const {
    const Value& s = scene(identifier);
    if (!s.contains("view")) throw Exception(kInconsistency, "scene \"" + identifier + "\" has no view");
    // Wraps the single view node in the list form that the interface-file loader takes, which
    // makes the scene's view the first object returned. The label passed with it has the form
    // storyboard/scene.
    Value doc = {{"objects", Value::array({s["view"]})}};
    if (s.contains("ownerOutlets")) doc["ownerOutlets"] = s["ownerOutlets"];
    auto objects = InterfaceFile::loadDocument(doc, c, name_ + "/" + identifier);
    // Loading with c as owner may already have given it this view, in which case it is not set a
    // second time. A screen with no view yet goes straight to setView, because isViewLoaded is
    // tested first.
    if (!c->isViewLoaded() || c->view() != objects.front()) c->setView(objects.front());
}

}  // namespace platform
