#pragma once
// What the two player hosts (the detail page and the programme screen)
// share: where the screen stands in its stack, the layout of the two
// areas, the pause under a pushed screen, the resume on return and the
// play-error alert.
#include <memory>

class VideoPlayerKit;
namespace platform {
class View;
class ViewController;
}  // namespace platform

class PlayerHostRules {
public:
    static constexpr const char* kPlayErrorMessage = "播放失败，请检查网络后重试";

    static bool inNavigationStack(const platform::ViewController& screen);
    static bool isTopOfNavigationStack(const platform::ViewController& screen);
    // The child screen fills the detail area; the player the video area unless in full screen.
    static void layoutAreas(platform::ViewController* child, const std::shared_ptr<platform::View>& detailArea,
                            VideoPlayerKit* kit, const std::shared_ptr<platform::View>& videoArea);
    // A screen still in its stack with another on top pauses a playing player.
    static void pauseWhenCovered(const platform::ViewController& screen, VideoPlayerKit* kit);
    // A player paused by the cover plays on.
    static void resumeWhenUncovered(VideoPlayerKit* kit);
    static void showPlayErrorAlert();
};
