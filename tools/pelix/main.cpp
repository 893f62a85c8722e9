// pelix: the application in the simulated phone.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>

#include "delegate/AppDelegate.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/ProcessExit.h"
#include "platform/ui/PhoneHost.h"

namespace {

// Two objects that hold each other, as a controller and its delegate can:
// once nothing else holds them, they are lost.
struct Held {
    std::shared_ptr<Held> other;
};

// The hidden first option --leak-on-purpose loses such a pair, so that a test
// sees a leaking run fail under the leak checker (tools/pelix/leak-probe-test).
bool leakOnPurpose(int& argc, char**& argv) {
    if (argc < 2 || std::strcmp(argv[1], "--leak-on-purpose") != 0) return false;
    argv[1] = argv[0];
    --argc;
    ++argv;
    auto a = std::make_shared<Held>();
    auto b = std::make_shared<Held>();
    a->other = b;
    b->other = a;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    leakOnPurpose(argc, argv);
    const int status = platform::PhoneHost::main(argc, argv, [] { return std::make_shared<AppDelegate>(); });
    // The process ends here, without running static destructors: the shared
    // services of the application end in no useful order and some still log.
    // What is lost by then is still reported under the leak checker.
    platform::Log::system().flush();
    std::cout.flush();
    platform::ProcessExit::endNow(status);
}
