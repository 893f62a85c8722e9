#include "engine/base/Director.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "engine/2d/RenderContext.h"
#include "engine/2d/RenderStamp.h"
#include "engine/2d/TextureCache.h"
#include "engine/2d/TexturePainter.h"
#include "engine/2d/Scene.h"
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
    auto* transition = dynamic_cast<TransitionScene*>(runningScene_);
    // A transition hands over to its own new scene, which it entered when it
    // began. Any other scene that takes its place cuts it short: that scene
    // enters now, and the transition's new scene, entered but never shown, goes.
    const bool handOver = transition && transition->getInScene() == nextScene_;
    Scene* cutShort = transition && !handOver ? transition->getInScene() : nullptr;
    if (cutShort) cutShort->retain();
    bool newIsTransition = dynamic_cast<TransitionScene*>(nextScene_) != nullptr;
    Scene* old = runningScene_;
    if (!newIsTransition && old) {
        old->onExitTransitionDidStart();
        old->onExit();
        if (sendCleanupToScene_) old->cleanup();
    }
    if (cutShort) {
        if (cutShort->isRunning()) cutShort->onExit();
        cutShort->cleanup();
        cutShort->release();
    }
    runningScene_ = nextScene_;
    runningScene_->retain();
    nextScene_ = nullptr;
    if (old) old->release();
    if (!handOver) {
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
    // The scaled copies of pictures age by frames drawn, and none is drawn
    // while stopped (the game off screen): they were held for as long as it
    // stayed away. Shown again, what rests is scaled again within two frames.
    purgeScaledPictures();
    // So were the pixels of the sprite sheets it had drawn (the garden's are
    // some 30 MB), which are decoded again when next drawn (some 50 ms).
    TextureCache::getInstance()->releaseDecodedPixels();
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
    // A tick that changed nothing a frame shows draws nothing: the last frame stays.
    ++tick_;
    const std::uint64_t view = viewStamp();
    RenderStamp stamp;
    stamp.add(view);
    std::vector<Node*> changed;
    bool anywhere = false;
    if (runningScene_) {
        RenderContext context;
        context.designToDevice = glView_->designToFrameTransform();
        runningScene_->walkFrame(stamp, tick_, changed, anywhere, context, AffineTransform::IDENTITY);
    }
    const bool redraw = !redraw_.empty();
    if (lastFrame_ && stamp.value() == lastStamp_ && !redraw) return;
    // Otherwise only what changed is drawn again, where that is a small part of the frame.
    PaintBoxes damage;
    const bool part = partialFrames_ && lastFrame_ && view == lastViewStamp_ && !anywhere && tickDamage(changed, damage);
    lastStamp_ = stamp.value();
    lastViewStamp_ = view;
    // All that changed lies under opaque pictures that did not: the frame shown stays as it is.
    if (part && damage.boxes.empty()) return;
    lastFrame_.reset();
    Size frame = glView_->getFrameSize();
    if (frame.width < 1 || frame.height < 1) return;
    double ppp = 1;
    if (auto* impl = dynamic_cast<GLViewImpl*>(glView_)) ppp = impl->pixelsPerPoint();
    cairo_surface_t* surface = frameSurface(platform::Size{frame.width / ppp, frame.height / ppp}, ppp);
    lastFrame_ = drawFrameInto(surface, ppp, part ? &damage : nullptr);
    ++drawnFrames_;
    if (auto* impl = dynamic_cast<GLViewImpl*>(glView_)) impl->setFrameImage(lastFrame_);
}

std::uint64_t Director::viewStamp() {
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

bool Director::tickDamage(const std::vector<Node*>& changed, PaintBoxes& damage) {
    // Beyond a few changes, listing where each paints costs more than it saves.
    constexpr std::size_t kMostChanges = 32;
    if (changed.size() > kMostChanges) return false;
    RenderContext context;
    context.designToDevice = glView_->designToFrameTransform();
    damage = PaintBoxes{};
    damage.add(redraw_);
    for (Node* node : changed) {
        // Where it painted in the last frame, and where it paints now.
        const PaintBox* was = node->drawnBox();
        if (!was) return false;
        const Node* parent = node->getParent();
        const AffineTransform world = parent ? parent->getNodeToWorldTransform() : AffineTransform::IDENTITY;
        PaintBoxes mine;
        if (!node->changedPieces(context, world, mine)) {
            mine.add(*was);
            PaintBox now;
            node->measureTree(context, world, now);
            mine.add(now);
        }
        if (mine.bounds.unbounded) return false;
        for (const PaintBox& box : mine.boxes)
            if (!hidden(node, box)) damage.add(box);
    }
    return !damage.bounds.unbounded;
}

bool Director::hidden(const Node* node, const PaintBox& box) const {
    const std::uint64_t order = node->drawOrderIn(coversFrame_);
    if (order == 0 || !box.any) return false;
    // Only the pixels inside the frame count.
    const Size frame = glView_->getFrameSize();
    const double x0 = std::max(0.0, box.x0), y0 = std::max(0.0, box.y0);
    const double x1 = std::min(double(frame.width), box.x1), y1 = std::min(double(frame.height), box.y1);
    if (x0 >= x1 || y0 >= y1) return true;
    for (const OpaqueCover& cover : covers_) {
        if (cover.order <= order || x0 < cover.x0 || y0 < cover.y0 || x1 > cover.x1 || y1 > cover.y1) continue;
        // Unchanged since, and still shown: in the running scene, it and all above it visible.
        if (cover.node->lastChangedTick() > coversTick_) continue;
        const Node* at = cover.node;
        while (at && at != runningScene_ && at->isVisible()) at = at->getParent();
        if (at == runningScene_ && at && at->isVisible()) return true;
    }
    return false;
}

void Director::releaseCovers() {
    for (const OpaqueCover& cover : covers_) cover.node->release();
    covers_.clear();
    coversFrame_ = 0;
}

std::shared_ptr<platform::Image> Director::drawFrameInto(cairo_surface_t* surface, double ppp,
                                                         const PaintBoxes* damage) {
    const int width = cairo_image_surface_get_width(surface), height = cairo_image_surface_get_height(surface);
    // The bitmap holds an earlier frame: what changed since it is drawn again.
    std::uint64_t held = 0;
    for (auto& [s, frame] : heldFrames_)
        if (s == surface) held = frame;
    // What the frames since it changed, and the bitmap of the last frame drawn,
    // which holds them: copied from there, only this tick's changes are drawn.
    PaintBoxes since;
    bool part = damage && held != 0;
    cairo_surface_t* last = nullptr;
    if (part) {
        for (const Drawn& d : drawnHistory_)
            if (d.frame > held) {
                if (d.whole) part = false;
                since.add(d.changed);
            }
        // Every frame since the one it holds must be known.
        if (drawnHistory_.empty() || drawnHistory_.front().frame > held + 1) part = false;
        if (since.bounds.unbounded) part = false;
        for (auto& [s, frame] : heldFrames_)
            if (frame == frameNumber_ && s != surface && cairo_image_surface_get_width(s) == width &&
                cairo_image_surface_get_height(s) == height)
                last = s;
    }
    // Without it, what they changed is drawn again too.
    PaintBoxes redrawn;
    if (part && !last) {
        redrawn = since;
        redrawn.add(*damage);
    }
    const PaintBoxes& drawn = part && !last ? redrawn : damage ? *damage : since;
    // The whole pixels of those boxes, as one region: the clip.
    FrameClip clip;
    cairo_region_t* region = nullptr;
    cairo_region_t* copied = nullptr;
    if (part) {
        region = pixelRegion(drawn, width, height);
        if (last && !since.boxes.empty()) copied = pixelRegion(since, width, height);
        double area = 0;
        for (int i = 0, n = cairo_region_num_rectangles(region); i < n; ++i) {
            cairo_rectangle_int_t r;
            cairo_region_get_rectangle(region, i, &r);
            area += double(r.width) * double(r.height);
        }
        cairo_rectangle_int_t extents;
        cairo_region_get_extents(region, &extents);
        clip.bounds.addPixels(extents.x, extents.y, extents.x + extents.width, extents.y + extents.height);
        clip.region = region;
        // Drawn through a clip of half the frame or more, a frame costs about what a whole one does;
        // through a clip of over a thousand rectangles (rain's streaks), more: making it, copying through it.
        constexpr int kMostClipRectangles = 1000;
        if (area * 2 >= double(width) * double(height) || cairo_region_num_rectangles(region) > kMostClipRectangles)
            part = false;
    }
    ++frameNumber_;
    constexpr std::size_t kHistory = 8;
    drawnHistory_.push_back(Drawn{frameNumber_, damage ? *damage : PaintBoxes{}, !damage});
    if (drawnHistory_.size() > kHistory) drawnHistory_.erase(drawnHistory_.begin());
    // Only the pool's bitmaps are drawn into again; one made for a single frame is not.
    bool known = false;
    for (auto& [s, frame] : heldFrames_)
        if (s == surface) frame = frameNumber_, known = true;
    if (!known && std::find(framePool_.begin(), framePool_.end(), surface) != framePool_.end())
        heldFrames_.emplace_back(surface, frameNumber_);

    beginPictureFrame();
    cairo_t* cr = cairo_create(surface);
    auto clipTo = [cr](const cairo_region_t* pixels) {
        for (int i = 0, n = cairo_region_num_rectangles(pixels); i < n; ++i) {
            cairo_rectangle_int_t r;
            cairo_region_get_rectangle(pixels, i, &r);
            cairo_rectangle(cr, r.x, r.y, r.width, r.height);
        }
        cairo_clip(cr);
    };
    if (part && copied) {
        clipTo(copied);
        cairo_set_source_surface(cr, last, 0, 0);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        cairo_reset_clip(cr);
    }
    if (part) {
        clipTo(region);
        ++partlyDrawnFrames_;
    }
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    redraw_ = PaintBox{};
    if (runningScene_) {
        RenderContext context;
        context.cr = cr;
        context.designToDevice = glView_->designToFrameTransform();
        PaintBox scene;
        context.box = &scene;
        context.damage = part ? &clip : nullptr;
        context.onlyFrameClip = part;
        context.tick = tick_;
        context.redraw = &redraw_;
        // A whole frame finds anew which pictures hide what.
        std::uint64_t order = 0;
        if (!part) {
            releaseCovers();
            context.order = &order;
            context.orderFrame = frameNumber_;
            context.covers = &covers_;
        }
        Node::visitChild(runningScene_, context, AffineTransform::IDENTITY, 255, Color3B::WHITE);
        if (!part) {
            for (const OpaqueCover& cover : covers_) cover.node->retain();
            coversFrame_ = frameNumber_;
            coversTick_ = tick_;
        }
    }
    cairo_destroy(cr);
    if (region) cairo_region_destroy(region);
    if (copied) cairo_region_destroy(copied);
    cairo_surface_flush(surface);
    // Each frame is an image of its own over the kept bitmap.
    return std::make_shared<platform::Image>(surface, ppp);
}

cairo_region_t* Director::pixelRegion(const PaintBoxes& boxes, int width, int height) {
    // Made in one step: a union box by box costs as much as the frame for a snowfall's hundreds.
    std::vector<cairo_rectangle_int_t> pixels;
    pixels.reserve(boxes.boxes.size());
    for (const PaintBox& b : boxes.boxes) {
        const int x0 = std::max(0, int(std::floor(b.x0))), y0 = std::max(0, int(std::floor(b.y0)));
        const int x1 = std::min(width, int(std::ceil(b.x1))), y1 = std::min(height, int(std::ceil(b.y1)));
        if (x0 < x1 && y0 < y1) pixels.push_back(cairo_rectangle_int_t{x0, y0, x1 - x0, y1 - y0});
    }
    return cairo_region_create_rectangles(pixels.data(), int(pixels.size()));
}

std::uint64_t Director::frameStamp() {
    RenderStamp stamp;
    stamp.add(viewStamp());
    if (runningScene_) runningScene_->stampTree(stamp);
    return stamp.value();
}

std::shared_ptr<platform::Image> Director::renderScene() {
    if (!glView_) return nullptr;
    Size frame = glView_->getFrameSize();
    if (frame.width < 1 || frame.height < 1) return nullptr;
    double ppp = 1;
    if (auto* impl = dynamic_cast<GLViewImpl*>(glView_)) ppp = impl->pixelsPerPoint();
    // The frame is the bitmap itself: a copy of a whole screen each frame cost
    // as much as a tenth of drawing the garden.
    cairo_surface_t* surface = frameSurface(platform::Size{frame.width / ppp, frame.height / ppp}, ppp);
    // Drawn whole and apart from the ticks: what the bitmap holds is no tick's frame.
    for (auto& [s, held] : heldFrames_)
        if (s == surface) held = 0;
    beginPictureFrame();
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    if (runningScene_) {
        RenderContext context;
        context.cr = cr;
        context.designToDevice = glView_->designToFrameTransform();
        runningScene_->visit(context, AffineTransform::IDENTITY, 255, Color3B::WHITE);
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    return std::make_shared<platform::Image>(surface, ppp);
}

cairo_surface_t* Director::frameSurface(platform::Size size, double ppp) {
    // A kept bitmap is free when nothing but the pool holds it: no frame
    // handed out (the host view's, lastFrame_, a caller's) and no picture of it.
    constexpr std::size_t kKept = 3;
    auto free = [](cairo_surface_t* s) { return cairo_surface_get_reference_count(s) == 1; };
    auto fits = [&](cairo_surface_t* s) {
        return cairo_image_surface_get_width(s) == static_cast<int>(std::max(1.0, std::ceil(size.width * ppp))) &&
               cairo_image_surface_get_height(s) == static_cast<int>(std::max(1.0, std::ceil(size.height * ppp)));
    };
    for (auto it = framePool_.begin(); it != framePool_.end();) {
        if (free(*it) && !fits(*it)) {
            std::erase_if(heldFrames_, [&](const auto& held) { return held.first == *it; });
            cairo_surface_destroy(*it);
            it = framePool_.erase(it);
        } else {
            ++it;
        }
    }
    for (cairo_surface_t* s : framePool_)
        if (free(s)) return cairo_surface_reference(s);
    auto bitmap = platform::GraphicsContext::makeBitmap(size, ppp, true);
    cairo_surface_t* made = cairo_surface_reference(cairo_get_target(bitmap->cairo()));
    if (framePool_.size() < kKept) framePool_.push_back(cairo_surface_reference(made));
    return made;
}

void Director::releaseFrameSurfaces() {
    for (cairo_surface_t* s : framePool_) cairo_surface_destroy(s);
    framePool_.clear();
    heldFrames_.clear();
    drawnHistory_.clear();
    redraw_ = PaintBox{};
    releaseCovers();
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
