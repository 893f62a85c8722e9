// pelix: the application in the simulated phone.
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "delegate/AppDelegate.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/ProcessExit.h"
#include "platform/ui/PhoneHost.h"

int main(int argc, char** argv) {
    const int status = platform::PhoneHost::main(argc, argv, [] { return std::make_shared<AppDelegate>(); });
    // The process ends here, without running static destructors: the shared
    // services of the application end in no useful order and some still log.
    platform::Log::system().flush();
    std::cout.flush();
    std::fflush(nullptr);
    std::_Exit(platform::ProcessExit::withSanitizerVerdict(status));
}
