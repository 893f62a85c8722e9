// pelix-demo: the simulated phone running the demonstration application.
#include "DemoAppDelegate.h"
#include "platform/ui/PhoneHost.h"

int main(int argc, char** argv) {
    return platform::PhoneHost::main(argc, argv, [] { return std::make_shared<demo::DemoAppDelegate>(); });
}
