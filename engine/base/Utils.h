#pragma once
// Engine utilities: the screenshot of the running scene.
#include <functional>
#include <string>

namespace cocos2d::utils {

// Draws the running scene as it is now and writes it as a PNG into the
// writable folder under `filename` (a plain name: one that would leave the
// folder is refused). The callback follows on the main loop with success and
// the full path.
void captureScreen(const std::function<void(bool, const std::string&)>& afterCaptured, const std::string& filename);

}  // namespace cocos2d::utils
