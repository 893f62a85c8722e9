#pragma once
// Runs the game: the scene stack, the frame loop (timers, actions, scene
// changes, drawing), pausing, and the shared scheduler, action manager and
// event dispatcher.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/2d/RenderContext.h"

typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo_region cairo_region_t;

namespace platform {
class Image;
struct Size;
}

namespace cocos2d {

class ActionManager;
class EventDispatcher;
class GLView;
class Node;
class Scene;
class Scheduler;

class Director : public Ref {
public:
    static Director* getInstance();

    GLView* getOpenGLView() const { return glView_; }
    void setOpenGLView(GLView* view);
    // The design resolution.
    Size getWinSize() const;
    Size getWinSizeInPixels() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    // ---- scenes (the change happens at the start of the next frame's drawing) ----
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    void popToRootScene();
    Scene* getRunningScene() const { return runningScene_; }
    std::size_t sceneStackSize() const { return scenes_.size(); }
    bool isSendCleanupToScene() const { return sendCleanupToScene_; }

    // ---- the loop ----
    // Paused: frames are drawn, timers and actions hold.
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    void startAnimation();
    void stopAnimation();
    bool isAnimating() const;
    void setAnimationInterval(double interval);
    double getAnimationInterval() const { return animationInterval_; }
    float getDeltaTime() const { return deltaTime_; }
    unsigned int getTotalFrames() const { return totalFrames_; }
    // Ticks that drew a picture: a tick that changed nothing the frame shows keeps the last one.
    unsigned int getDrawnFrames() const { return drawnFrames_; }
    void setDisplayStats(bool) {}
    // Ticks that drew only the part of the frame that changed (on by default;
    // off, every tick that changed something draws the whole frame).
    unsigned int getPartlyDrawnFrames() const { return partlyDrawnFrames_; }
    void setPartialFrames(bool on) { partialFrames_ = on; }

    // One display-link frame at `timestamp` (seconds): steps timers and
    // actions by the time since the last frame, changes scene, draws.
    void drawFrame(double timestamp);
    // The running scene drawn now, at the GL view's frame size.
    std::shared_ptr<platform::Image> renderScene();
    // A fingerprint of what renderScene() would draw now (see RenderStamp).
    std::uint64_t frameStamp();
    // The picture of the last frame drawn.
    const std::shared_ptr<platform::Image>& lastFrame() const { return lastFrame_; }

    Scheduler* getScheduler() const { return scheduler_; }
    ActionManager* getActionManager() const { return actionManager_; }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_; }

    // Leaves every scene (with cleanup), stops the loop, lets go of the GL
    // view and empties the caches: a fresh engine for the next run.
    void end();

private:
    Director();
    void setNextScene();
    void drawScene();
    // A bitmap of `size` points at `ppp` to draw a frame into, referenced for the caller.
    cairo_surface_t* frameSurface(platform::Size size, double ppp);
    void releaseFrameSurfaces();
    // The frame's fields that are not the scene's: the view, its size and scale, the scene shown.
    std::uint64_t viewStamp();
    // The boxes of pixels this tick changed, or false: the whole frame.
    bool tickDamage(const std::vector<Node*>& changed, PaintBoxes& damage);
    // The frame drawn into `surface` that holds frame `held` (0: none known),
    // only inside what changed since then when `damage` is given.
    std::shared_ptr<platform::Image> drawFrameInto(cairo_surface_t* surface, double ppp, const PaintBoxes* damage);
    // The whole pixels of `boxes` inside a frame of `width` x `height`.
    static cairo_region_t* pixelRegion(const PaintBoxes& boxes, int width, int height);

    GLView* glView_ = nullptr;
    Scheduler* scheduler_;
    ActionManager* actionManager_;
    EventDispatcher* eventDispatcher_;
    std::vector<Scene*> scenes_;
    Scene* runningScene_ = nullptr;
    Scene* nextScene_ = nullptr;
    bool sendCleanupToScene_ = false;
    bool paused_ = false;
    bool animating_ = false;
    double animationInterval_ = 1.0 / 60;
    double lastTimestamp_ = -1;
    float deltaTime_ = 0;
    unsigned int totalFrames_ = 0;
    unsigned int drawnFrames_ = 0;
    std::shared_ptr<platform::Image> lastFrame_;
    std::uint64_t lastStamp_ = 0;
    // The bitmaps frames are drawn into, kept across frames: a whole-screen
    // bitmap made afresh each frame was mapped and cleared by the kernel each
    // time. One is drawn into again only once no frame handed out holds it.
    std::vector<cairo_surface_t*> framePool_;
    // Frames drawn in part: each kept bitmap's frame (by number), the boxes
    // of what the last frames changed (none: drawn whole), and where the
    // next frame must draw again although nothing changed there.
    struct Drawn {
        std::uint64_t frame;
        PaintBoxes changed;
        bool whole;
    };
    std::vector<std::pair<cairo_surface_t*, std::uint64_t>> heldFrames_;
    std::vector<Drawn> drawnHistory_;
    std::uint64_t frameNumber_ = 0;
    std::uint64_t tick_ = 0;
    std::uint64_t lastViewStamp_ = 0;
    PaintBox redraw_;
    // The opaque pictures of the last whole frame (held), the frame, and its tick.
    std::vector<OpaqueCover> covers_;
    std::uint64_t coversFrame_ = 0, coversTick_ = 0;
    void releaseCovers();
    // Whether `box`, painted by `node`, lies under a cover drawn after it that has not changed since.
    bool hidden(const Node* node, const PaintBox& box) const;
    bool partialFrames_ = true;
    unsigned int partlyDrawnFrames_ = 0;
};

}  // namespace cocos2d
