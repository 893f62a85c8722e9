#pragma once
// A screen whose view comes from an interface file (its nib name in a
// bundle) or from a storyboard scene, loaded when the view is first used,
// with the screen as owner. Screens that derive from it offer their outlets
// and actions through InterfaceBindable::declareConnections.
#include <memory>
#include <string>

#include "platform/ui/InterfaceFile.h"
#include "platform/ui/ViewController.h"

namespace platform {

class Bundle;
class Storyboard;

class NibViewController : public ViewController, public InterfaceBindable {
public:
    NibViewController() = default;
    NibViewController(std::string nibName, std::shared_ptr<Bundle> bundle);
    const char* className() const override { return "NibViewController"; }

    void initWithNibNameBundle(std::string nibName, std::shared_ptr<Bundle> bundle);
    const std::string& nibName() const { return nibName_; }
    const std::shared_ptr<Bundle>& nibBundle() const { return bundle_; }
    std::shared_ptr<const Storyboard> storyboard() const { return storyboard_; }
    void setStoryboardScene(std::shared_ptr<const Storyboard> storyboard, std::string identifier);

    // The file's view; the plain view when there is no nib name.
    void loadView() override;

private:
    std::string nibName_;
    std::shared_ptr<Bundle> bundle_;
    std::shared_ptr<const Storyboard> storyboard_;
    std::string sceneIdentifier_;
};

}  // namespace platform
