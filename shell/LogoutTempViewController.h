#pragma once
// The interim screen of an ended session: loading it clears the key window
// and makes the login screen, in a new navigation stack, the window's root.
#include "shell/PelixBaseViewController.h"

inline constexpr const char* kLoginScreenClassName = "PelixLoginNewViewController";

class LogoutTempViewController : public PelixBaseViewController {
public:
    static constexpr const char* kClassName = "LogoutTempViewController";
    const char* className() const override { return kClassName; }
    void viewDidLoad() override;

    // The login screen in a new MyNavigationController, as the window's root.
    static void makeLoginRoot();
    // The session's end: pushed onto the last shown stack when there is one,
    // else the login root directly.
    static void returnToLogin();
};
