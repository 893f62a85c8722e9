#pragma once
// The base of the wallet mode's end screens: leaving returns to the host's
// screen, tells the host that no payment result comes, and clears the
// plug-in's and the wallet mode's state.
#include <string>

#include "QuorinPlugIn/base/RuvexBaseViewController.h"

class RuvexVesquinViewController : public RuvexBaseViewController {
public:
    static constexpr const char* kClassName = "RuvexVesquinViewController";
    explicit RuvexVesquinViewController(const std::string& nibName = "") : RuvexBaseViewController(nibName) {}
    const char* className() const override { return kClassName; }

    void backToVesquinNoAlert();
    // Tells the host that the visit ended without a result and clears both
    // states, with nothing to take away (the navigator's refused start).
    static void endVisitWithoutResult(const std::shared_ptr<platform::ViewController>& sender);
};
