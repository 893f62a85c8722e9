/*
 * Renders the running scene to a PNG and reports the outcome through the main loop.
 */
#include "engine/base/Utils.h"

#include "engine/base/Director.h"
#include "engine/base/EngineLog.h"
#include "engine/platform/FileUtils.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Image.h"

namespace cocos2d::utils {

void captureScreen(const std::function<void(bool, const std::string&)>& afterCaptured, const std::string& filename) {
    std::string path = FileUtils::getInstance()->writablePathFor(filename);
    bool ok = false;
    if (!path.empty()) {
        auto image = Director::getInstance()->renderScene();
        ok = image && image->writePng(path);
        if (!ok) engineLog("captureScreen: the picture could not be written to " + path);
    }
    // Failure is reported too, with an empty path when none could be formed. The lambda copies
    // what it needs, since it may run after this call has returned.
    if (afterCaptured)
        platform::RunLoop::main().post([afterCaptured, ok, path] { afterCaptured(ok, path); });
}

}  // namespace cocos2d::utils
