#pragma once
// Scene changes that take time: the transition is the running scene while it
// plays, draws the outgoing and incoming scenes, and finally has the director
// replace it by the incoming one. Touches are off meanwhile.
// (The transitions share this header, as small siblings of one family.)
#include "engine/2d/Scene.h"

namespace cocos2d {

class TransitionScene : public Scene {
public:
    static TransitionScene* create(float duration, Scene* scene);
    ~TransitionScene() override;
    virtual bool initWithDuration(float duration, Scene* scene);

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void draw(RenderContext& context, const AffineTransform& transform) override;
    void stampDrawState(RenderStamp& stamp) override;
    const char* getClassName() const override { return "TransitionScene"; }

    Scene* getInScene() const { return inScene_; }
    float getDuration() const { return duration_; }
    // Called when the effect is over: the incoming scene takes over on the next frame.
    void finish();
    void hideOutShowIn();

protected:
    TransitionScene() = default;
    virtual void sceneOrder() { inSceneOnTop_ = true; }

    Scene* inScene_ = nullptr;
    Scene* outScene_ = nullptr;
    float duration_ = 0;
    bool inSceneOnTop_ = true;
    bool sendCleanupToScene_ = false;
};

// Fades to a colour, then from it to the new scene.
class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color);
    static TransitionFade* create(float duration, Scene* scene);
    void onEnter() override;
    void onExit() override;
    const char* getClassName() const override { return "TransitionFade"; }

private:
    Color4B color_;
};

// The new scene slides in from the left, pushing the old one out.
class TransitionSlideInL : public TransitionScene {
public:
    static TransitionSlideInL* create(float duration, Scene* scene);
    void onEnter() override;
    const char* getClassName() const override { return "TransitionSlideInL"; }

protected:
    void sceneOrder() override { inSceneOnTop_ = false; }
    virtual float direction() const { return 1; }
};

// The new scene slides in from the right.
class TransitionSlideInR : public TransitionSlideInL {
public:
    static TransitionSlideInR* create(float duration, Scene* scene);
    const char* getClassName() const override { return "TransitionSlideInR"; }

protected:
    void sceneOrder() override { inSceneOnTop_ = true; }
    float direction() const override { return -1; }
};

}  // namespace cocos2d
