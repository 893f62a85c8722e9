#include "engine/base/Director.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "engine/2d/RenderContext.h"
#include "engine/2d/RenderStamp.h"
#include "engine/2d/Scene.h"
#include "engine/2d/TexturePainter.h"
#include "engine/2d/Transition.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/EngineLog.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/Scheduler.h"
#include "engine/base/Caches.h"
#include "engine/platform/GLViewImpl.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"

namespace cocos2d {

Director* Director::getInstance() {
    static auto* director = new Director();  // lives for the process
    return director;
}

Director::Director()
    : scheduler_(new Scheduler()), actionManager_(new ActionManager()), eventDispatcher_(new EventDispatcher()) {
    scheduler_->scheduleUpdate(actionManager_, Scheduler::PRIORITY_SYSTEM, false,
                               [this](float dt) { actionManager_->update(dt); });
}

void Director::setOpenGLView(GLView* view) {
    if (view == glView_) return;
    if (view) view->retain();
    if (glView_) {
        if (auto* impl = dynamic_cast<GLViewImpl*>(glView_)) impl->stopAnimation();
        glView_->release();
    }
    glView_ = view;
    if (animating_) startAnimation();
}

Size Director::getWinSize() const { return glView_ ? glView_->getDesignResolutionSize() : Size(); }
Size Director::getWinSizeInPixels() const { return glView_ ? glView_->getFrameSize() : Size(); }
Size Director::getVisibleSize() const { return glView_ ? glView_->getVisibleSize() : Size(); }
Vec2 Director::getVisibleOrigin() const { return glView_ ? glView_->getVisibleOrigin() : Vec2(); }

// ---- scenes ----

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        engineLog("runWithScene: the scene is null; nothing run");
        return;
    }
    if (runningScene_ || !scenes_.empty()) {
        engineLog("runWithScene: a scene already runs; it is replaced");
        replaceScene(scene);
        return;
    }
    pushScene(scene);
    startAnimation();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        engineLog("replaceScene: the scene is null; nothing replaced");
        return;
    }
    if (!runningScene_ && scenes_.empty()) {
        runWithScene(scene);
        return;
    }
    if (scene == nextScene_) return;
    if (nextScene_) {  // a change that never showed
        if (nextScene_->isRunning()) nextScene_->onExit();
        nextScene_->cleanup();
        nextScene_ = nullptr;
    }
    sendCleanupToScene_ = true;
    scene->retain();
    if (scenes_.empty()) scenes_.push_back(scene);
    else {
        scenes_.back()->release();
        scenes_.back() = scene;
    }
    nextScene_ = scene;
}

void Director::pushScene(Scene* scene) {
    if (!scene) {
        engineLog("pushScene: the scene is null; nothing pushed");
        return;
    }
    sendCleanupToScene_ = false;
    scene->retain();
    scenes_.push_back(scene);
    nextScene_ = scene;
}

void Director::popScene() {
    if (scenes_.empty()) {
        engineLog("popScene: no scene to pop");
        return;
    }
    scenes_.back()->release();
    scenes_.pop_back();
    if (scenes_.empty()) {
        engineLog("popScene: the last scene was popped; the director ends");
        end();
        return;
    }
    sendCleanupToScene_ = true;
    nextScene_ = scenes_.back();
}

void Director::popToRootScene() {
    while (scenes_.size() > 1) {
        Scene* top = scenes_.back();
        scenes_.pop_back();
        if (top != runningScene_ && top->isRunning()) top->onExit();
        if (top != runningScene_) top->cleanup();
        top->release();
    }
    if (!scenes_.empty()) {
        sendCleanupToScene_ = true;
        nextScene_ = scenes_.back();
    }
}

void Director::setNextScene() {
    bool runningIsTransition = dynamic_cast<TransitionScene*>(runningScene_) != nullptr;
    bool newIsTransition = dynamic_cast<TransitionScene*>(nextScene_) != nullptr;
    Scene* old = runningScene_;
    if (!newIsTransition && old) {
        old->onExitTransitionDidStart();
        old->onExit();
        if (sendCleanupToScene_) old->cleanup();
    }
    runningScene_ = nextScene_;
    runningScene_->retain();
    nextScene_ = nullptr;
    if (old) old->release();
    if (!runningIsTransition) {
        runningScene_->onEnter();
        runningScene_->onEnterTransitionDidFinish();
    }
}

// ---- the loop ----

void Director::pause() { paused_ = true; }
void Director::resume() { paused_ = false; }

void Director::startAnimation() {
    animating_ = true;
    lastTimestamp_ = -1;
    if (auto* impl = dynamic_cast<GLViewImpl*>(glView_)) impl->startAnimation(animationInterval_);
}

void Director::stopAnimation() {
    animating_ = false;
    if (auto* impl = dynamic_cast<GLViewImpl*>(glView_)) impl->stopAnimation();
}

bool Director::isAnimating() const {
    if (auto* impl = dynamic_cast<GLViewImpl*>(glView_)) return impl->isAnimating();
    return animating_;
}

void Director::setAnimationInterval(double interval) {
    if (interval <= 0) return;
    animationInterval_ = interval;
    if (animating_) startAnimation();
}

void Director::drawFrame(double timestamp) {
    // The first frame after a start or resume steps one interval.
    deltaTime_ = lastTimestamp_ < 0 ? static_cast<float>(animationInterval_)
                                    : static_cast<float>(std::max(0.0, timestamp - lastTimestamp_));
    lastTimestamp_ = timestamp;
    drawScene();
    AutoreleasePool::current().clear();
}

void Director::drawScene() {
    if (!paused_) scheduler_->update(deltaTime_);
    if (nextScene_) setNextScene();
    ++totalFrames_;
    if (!glView_) return;
    const Size size = glView_->getFrameSize();
    if (size.width < 1 || size.height < 1) return;
    // What each node paints now, against the last frame drawn: only where
    // that differs is drawn again. A tick that changed nothing draws nothing.
    DrawnList list;
    list.designToDevice = glView_->designToFrameTransform();
    list.serial = ++listSerial_;
    if (runningScene_) runningScene_->listDrawn(list, AffineTransform::IDENTITY, 255, Color3B::WHITE, 0);
    list.seal();
    const std::uint64_t setup = setupStamp();
    DamageRegion damage;
    if (!lastFrame_ || setup != lastSetup_) {
        damage.setWhole();  // nothing to compare with, or the frame itself changed
    } else {
        addChanges(lastList_, list, damage);
        if (!drawsChangesOnly_ && !damage.empty()) damage.setWhole();
    }
    const PixelBox frame{0, 0, static_cast<int>(std::ceil(size.width)), static_cast<int>(std::ceil(size.height))};
    damage.limitTo(frame);
    lastList_ = std::move(list);
    lastSetup_ = setup;
    if (damage.empty()) return;
    const unsigned number = drawnFrames_ + 1;
    recentDamage_.emplace_back(number, damage);
    while (recentDamage_.size() > framePool_.size() + 2) recentDamage_.pop_front();
    auto image = renderFrame(&damage, lastList_.serial, number);
    if (!image) return;
    lastFrame_ = std::move(image);
    ++drawnFrames_;
    if (auto* impl = dynamic_cast<GLViewImpl*>(glView_)) impl->setFrameImage(lastFrame_);
}

std::uint64_t Director::setupStamp() {
    RenderStamp stamp;
    stamp.add(static_cast<const void*>(glView_));
    stamp.add(glView_->getFrameSize());
    if (auto* impl = dynamic_cast<GLViewImpl*>(glView_)) {
        stamp.add(static_cast<const void*>(impl->getEAGLView().get()));
        stamp.add(impl->pixelsPerPoint());
    }
    stamp.add(glView_->designToFrameTransform());
    stamp.add(static_cast<const void*>(runningScene_));
    return stamp.value();
}

std::uint64_t Director::frameStamp() {
    RenderStamp stamp;
    stamp.add(setupStamp());
    if (runningScene_) runningScene_->stampTree(stamp);
    return stamp.value();
}

std::shared_ptr<platform::Image> Director::renderScene() {
    return renderFrame(nullptr, 0, 0);
}

std::shared_ptr<platform::Image> Director::renderFrame(const DamageRegion* damage, unsigned serial, unsigned number) {
    if (!glView_) return nullptr;
    Size frame = glView_->getFrameSize();
    if (frame.width < 1 || frame.height < 1) return nullptr;
    double ppp = 1;
    if (auto* impl = dynamic_cast<GLViewImpl*>(glView_)) ppp = impl->pixelsPerPoint();
    // The frame is the bitmap itself: a copy of a whole screen each frame cost
    // as much as a tenth of drawing the garden.
    unsigned held = 0;
    cairo_surface_t* surface = frameSurface(platform::Size{frame.width / ppp, frame.height / ppp}, ppp, held);
    // The bitmap holds frame `held`: what changed in each frame since then is
    // drawn again, or all when any of that is not known.
    DamageRegion since;
    if (damage && !damage->whole() && held != 0 && number > held) {
        bool known = true;
        for (unsigned n = held + 1; n <= number && known; ++n) {
            auto it = std::find_if(recentDamage_.begin(), recentDamage_.end(),
                                   [n](const auto& entry) { return entry.first == n; });
            if (it == recentDamage_.end()) known = false;
            else since.add(it->second);
        }
        if (!known) since.setWhole();
        since.limitTo(PixelBox{0, 0, cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface)});
    } else {
        since.setWhole();
    }
    beginFramePaint();
    cairo_t* cr = cairo_create(surface);
    // Clipped to the boxes (to the frame when whole: what a clipping node
    // keeps of its drawing knows where it was drawn).
    if (since.whole())
        cairo_rectangle(cr, 0, 0, cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface));
    for (const PixelBox& b : since.boxes()) cairo_rectangle(cr, b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    if (runningScene_) {
        RenderContext context;
        context.cr = cr;
        context.designToDevice = glView_->designToFrameTransform();
        if (!since.whole()) {
            context.damage = &since;
            context.damageSerial = serial;
        }
        runningScene_->visit(context, AffineTransform::IDENTITY, 255, Color3B::WHITE);
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    if (since.whole()) ++wholeFrames_;
    long long pixels = 0;
    if (since.whole()) pixels = static_cast<long long>(cairo_image_surface_get_width(surface)) *
                                cairo_image_surface_get_height(surface);
    else
        for (const PixelBox& b : since.boxes()) pixels += b.area();
    lastDrawnPixels_ = pixels;
    for (Kept& k : framePool_)
        if (k.surface == surface) k.frame = number;  // 0 for a frame drawn outside the loop
    // Each frame is an image of its own over the kept bitmap.
    return std::make_shared<platform::Image>(surface, ppp);
}

cairo_surface_t* Director::frameSurface(platform::Size size, double ppp, unsigned& held) {
    // A kept bitmap is free when nothing but the pool holds it: no frame
    // handed out (the host view's, lastFrame_, a caller's) and no picture of it.
    constexpr std::size_t kKept = 3;
    held = 0;
    auto free = [](cairo_surface_t* s) { return cairo_surface_get_reference_count(s) == 1; };
    auto fits = [&](cairo_surface_t* s) {
        return cairo_image_surface_get_width(s) == static_cast<int>(std::max(1.0, std::ceil(size.width * ppp))) &&
               cairo_image_surface_get_height(s) == static_cast<int>(std::max(1.0, std::ceil(size.height * ppp)));
    };
    for (auto it = framePool_.begin(); it != framePool_.end();) {
        if (free(it->surface) && !fits(it->surface)) {
            cairo_surface_destroy(it->surface);
            it = framePool_.erase(it);
        } else {
            ++it;
        }
    }
    // The free bitmap that holds the latest frame needs the least drawn again.
    Kept* best = nullptr;
    for (Kept& k : framePool_)
        if (free(k.surface) && (!best || k.frame > best->frame)) best = &k;
    if (best) {
        held = best->frame;
        return cairo_surface_reference(best->surface);
    }
    auto bitmap = platform::GraphicsContext::makeBitmap(size, ppp, true);
    cairo_surface_t* made = cairo_surface_reference(cairo_get_target(bitmap->cairo()));
    if (framePool_.size() < kKept) framePool_.push_back({cairo_surface_reference(made), 0});
    return made;
}

void Director::releaseFrameSurfaces() {
    for (Kept& k : framePool_) cairo_surface_destroy(k.surface);
    framePool_.clear();
    recentDamage_.clear();
    lastList_ = DrawnList();
}

void Director::end() {
    stopAnimation();
    if (nextScene_ && nextScene_ != runningScene_) {
        if (nextScene_->isRunning()) nextScene_->onExit();
        nextScene_->cleanup();
    }
    nextScene_ = nullptr;
    if (runningScene_) {
        runningScene_->onExitTransitionDidStart();
        runningScene_->onExit();
        runningScene_->cleanup();
        runningScene_->release();
        runningScene_ = nullptr;
    }
    for (auto* s : scenes_) {
        s->cleanup();
        s->release();
    }
    scenes_.clear();
    scheduler_->unscheduleAll();
    actionManager_->removeAllActions();
    eventDispatcher_->removeAllEventListeners();
    eventDispatcher_->setEnabled(true);
    if (glView_) {
        glView_->end();
        glView_->release();
        glView_ = nullptr;
    }
    lastFrame_.reset();
    releaseFrameSurfaces();
    paused_ = false;
    animationInterval_ = 1.0 / 60;
    purgeEngineCaches();
    AutoreleasePool::current().clear();
}

}  // namespace cocos2d
