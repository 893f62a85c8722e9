#include "platform/ui/DisplayLoop.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace platform {

void DisplayLoop::install() {
    static bool installed = false;
    if (installed || !RunLoop::isMainThread()) return;
    installed = true;
    RunLoop::main().addTurnObserver([] { runPasses(); });
}

void DisplayLoop::runPasses() {
    // Layout can mark more work (a cell's size, a label's text): a few rounds settle it.
    for (int round = 0; round < 4 && View::anyPassPending(); ++round) {
        View::clearPassPending();
        auto windows = Application::sharedApplication().windows();
        for (auto& w : windows) w->layoutSubtreeIfNeeded();
        for (auto& w : windows) w->displaySubtreeIfNeeded();
    }
}

}  // namespace platform
