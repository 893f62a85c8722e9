// pelix: the application in the simulated phone.
#include "app/delegate/AppDelegate.h"
#include "platform/ui/PhoneHost.h"

int main(int argc, char** argv) {
    return platform::PhoneHost::main(argc, argv, [] { return std::make_shared<AppDelegate>(); });
}
