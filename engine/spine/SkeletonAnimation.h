#pragma once
// A skeletal animation from a skeleton description (JSON) and its atlas, in
// the subset the game's files use: bones with their setup pose, slots with
// region pictures and meshes of a skin (the default one's where the skin has
// none) and a tint, and animations that key bones' translation, rotation and
// scale and slots' attachments and tints (linear, stepped or eased along a
// bezier curve). Animations play on tracks: set one now, queue the next,
// loop or not, at a time scale.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/2d/Node.h"

namespace spine {

struct Bone {
    std::string name;
    int parent = -1;
    // Local pose: position, rotation (degrees, counter-clockwise), scale.
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    // World pose in the skeleton node's space.
    float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;
};

struct TrackEntry {
    std::string animation;
    bool loop = false;
    float delay = 0;
    float time = 0;
    float duration = 0;
};

class SkeletonAnimation : public cocos2d::Node {
public:
    // Null (and a log line) when either file cannot be read.
    static SkeletonAnimation* createWithJsonFile(const std::string& skeletonJson, const std::string& atlasFile,
                                                 float scale = 1);
    static SkeletonAnimation* createWithFile(const std::string& skeletonJson, const std::string& atlasFile,
                                             float scale = 1) {
        return createWithJsonFile(skeletonJson, atlasFile, scale);
    }
    ~SkeletonAnimation() override;

    // Null (and a log line) for an animation the skeleton does not have.
    TrackEntry* setAnimation(int trackIndex, const std::string& name, bool loop);
    // Starts when the track's current animation ends (or `delay` seconds after it started).
    TrackEntry* addAnimation(int trackIndex, const std::string& name, bool loop, float delay = 0);
    TrackEntry* getCurrent(int trackIndex = 0);
    void clearTracks();
    void clearTrack(int trackIndex = 0);
    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }
    Bone* findBone(const std::string& name);
    // Shows the attachments of that skin where it has them; false (and a log
    // line) for a skin the skeleton does not have.
    bool setSkin(const std::string& name);
    // What a slot shows now: its attachment's name (empty for none or an
    // unknown slot) and its tint (red, green, blue, alpha).
    std::string getSlotAttachment(const std::string& slotName) const;
    std::array<float, 4> getSlotColor(const std::string& slotName) const;
    std::vector<std::string> getAnimationNames() const;
    void updateWorldTransform();

    void onEnter() override;
    void update(float dt) override;
    void draw(cocos2d::RenderContext& context, const cocos2d::AffineTransform& transform) override;
    // The box round the pictures and meshes the slots show now.
    bool paintExtent(const cocos2d::RenderContext& context, const cocos2d::AffineTransform& world,
                     cocos2d::PaintBox& out) const override;
    void stampDrawState(cocos2d::RenderStamp& stamp) override;
    bool stampPlacedLook(cocos2d::RenderStamp& stamp, const cocos2d::RenderContext& context,
                         const cocos2d::AffineTransform& world) override;
    const char* getClassName() const override { return "SkeletonAnimation"; }

    SkeletonAnimation();

private:
    struct Data;
    struct Track {
        std::unique_ptr<TrackEntry> current;
        std::vector<std::unique_ptr<TrackEntry>> queue;
    };
    struct SlotState;
    bool load(const std::string& json, const std::string& atlas, float scale);
    void applyPose();
    void setSlotsToSetupPose();
    // Calls `visit` for each slot that shows an attachment with a picture, in drawing order.
    template <class Visit>
    void eachShown(Visit&& visit) const;

    std::unique_ptr<Data> data_;
    std::vector<Bone> bones_;
    std::vector<SlotState> slots_;
    std::map<std::string, int> slotNames_;
    std::string skin_;  // empty: the default
    std::vector<Track> tracks_;
    float timeScale_ = 1;
};

}  // namespace spine
