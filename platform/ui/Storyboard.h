#pragma once
// Storyboards: a set of scenes in "<Name>.storyboard.json" of a resource
// bundle, each a screen class (from the ClassRegistry) with its view tree in
// the interface-file form (InterfaceFile.h), found by identifier:
//
//   { "initialScene": "BankMobileFillViewController",
//     "scenes": [ { "identifier": "BankMobileFillViewController",
//                   "class": "BankMobileFillViewController",
//                   "view": { "class": "View", "frame": [0, 0, 320, 568], "subviews": [...] },
//                   "ownerOutlets": {"nextUIButton": "next"} } ] }
//
// The scene's screen is the owner of its view's connections; its view is the
// scene's "view" node. A NibViewController loads the view when it is first
// used; any other screen gets it at once.
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/ValueForward.h"

namespace platform {

class Bundle;
class ViewController;

class Storyboard : public std::enable_shared_from_this<Storyboard> {
public:
    static constexpr const char* kExtension = ".storyboard.json";

    // From `bundle` (the application bundle when null). Throws
    // platform::Exception "NSInvalidArgumentException" when there is no such
    // storyboard, "NSInternalInconsistencyException" when it is malformed.
    static std::shared_ptr<Storyboard> storyboardWithNameBundle(const std::string& name,
                                                                const std::shared_ptr<Bundle>& bundle = nullptr);
    static std::shared_ptr<Storyboard> storyboardWithDocument(const Value& document, const std::string& name);

    const std::string& name() const { return name_; }
    std::vector<std::string> identifiers() const;

    // A new screen of the scene. Throws "NSInvalidArgumentException" for an
    // identifier the storyboard lacks.
    std::shared_ptr<ViewController> instantiateViewControllerWithIdentifier(const std::string& identifier) const;
    std::shared_ptr<ViewController> instantiateInitialViewController() const;
    // Gives a screen made elsewhere the scene's view, the screen as owner.
    void loadSceneViewIntoController(const std::string& identifier, const std::shared_ptr<ViewController>& c) const;

    Storyboard(std::string name, Value document);
    ~Storyboard();

private:
    const Value& scene(const std::string& identifier) const;

    std::string name_;
    std::unique_ptr<const Value> document_;  // behind a pointer: the screens made from it read no value
};

}  // namespace platform
