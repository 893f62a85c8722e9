#pragma once
// The demonstration application of the simulated phone: a tab shell whose
// first tab is a form (a phone-number field with its own keypad and a submit
// button that answers with an alert) above a table of services.
#include "platform/ui/Application.h"

namespace demo {

class DemoAppDelegate : public platform::ApplicationDelegate {
public:
    bool applicationDidFinishLaunchingWithOptions(platform::Application& app, const platform::Value& options) override;
};

}  // namespace demo
