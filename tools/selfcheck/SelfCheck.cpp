// Starts the platform layer the way the application will and reports what it
// found: the run loop, the settings and the sandbox folders.
#include <iostream>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Timer.h"

using namespace platform;

int main() {
    auto& loop = RunLoop::main();
    int failures = 0;
    auto check = [&](const char* what, bool ok, const std::string& detail = {}) {
        std::cout << (ok ? "ok    " : "FAIL  ") << what << (detail.empty() ? "" : ": " + detail) << "\n";
        if (!ok) ++failures;
    };

    std::cout << "sandbox root   " << Files::sandboxRoot().string() << "\n"
              << "resources      " << Files::resourcesDir().string() << "\n";
    for (const auto& dir : {Files::documentsDir(), Files::libraryDir(), Files::cachesDir(), Files::tmpDir()})
        check("folder", fs::is_directory(dir), dir.string());

    auto probe = Files::tmpDir() / "selfcheck.txt";
    check("atomic write", Files::writeAtomically(probe, std::string_view("pelix")) &&
                              Files::readText(probe).value_or("") == "pelix");
    fs::remove(probe);

    bool fromWorker = false, timerFired = false;
    Dispatch::global().async([&] { Dispatch::main().async([&] { fromWorker = true; }); });
    auto timer = Timer::scheduled(50ms, false, [&](Timer&) { timerFired = true; });
    check("run loop: worker hand-back and timer",
          loop.runUntil([&] { return fromWorker && timerFired; }, 5s));

    try {
        auto& settings = Settings::shared();
        check("settings", true,
              "main screen " + settings.string("ui.screen_width") + " x " + settings.string("ui.screen_height"));
    } catch (const std::exception& e) {
        check("settings", false, e.what());
    }
    std::cout << (failures ? "selfcheck found problems\n" : "selfcheck passed\n");
    return failures ? 1 : 0;
}
