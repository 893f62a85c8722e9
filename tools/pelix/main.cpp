// pelix: the application in the simulated phone.
#include "app/delegate/AppDelegate.h"
#include "platform/ui/PhoneHost.h"

int main(int argc, char** argv) {
    int status = platform::PhoneHost::main(argc, argv, [] { return std::make_shared<AppDelegate>(); });
    // The delegate and the screens go while the shared services they
    // unregister from still exist (static objects end in no useful order).
    auto& app = platform::Application::sharedApplication();
    app.removeAllWindows();
    app.setDelegate(nullptr);
    return status;
}
