#pragma once
// The page that tells the user how to allow the application to read contacts.
#include "platform/ui/ViewController.h"

class ContactSettingViewController : public platform::ViewController {
public:
    static constexpr const char* kClassName = "ContactSettingViewController";
    const char* className() const override { return kClassName; }
    void viewDidLoad() override;
};
