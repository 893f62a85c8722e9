#include "engine/spine/SkeletonAnimation.h"

#include <cmath>
#include <map>

#include "engine/2d/TexturePainter.h"
#include "engine/2d/Texture2D.h"
#include "engine/base/EngineLog.h"
#include "engine/base/Macros.h"
#include "engine/platform/FileUtils.h"
#include "engine/spine/Atlas.h"
#include "platform/foundation/Value.h"

namespace spine {

using cocos2d::AffineTransform;
using cocos2d::engineLog;

namespace {
constexpr double kDegrees = M_PI / 180;

struct Key {
    float time = 0, a = 0, b = 0;
    bool stepped = false;
};

struct Timeline {
    enum class Kind { Rotate, Translate, Scale } kind;
    int bone = 0;
    std::vector<Key> keys;

    // The keyed values at `t`: between two keys they blend (rotations the short way round).
    std::pair<float, float> at(float t) const {
        if (keys.empty()) return {0, 0};
        if (t <= keys.front().time) return {keys.front().a, keys.front().b};
        if (t >= keys.back().time) return {keys.back().a, keys.back().b};
        std::size_t i = 1;
        while (keys[i].time < t) ++i;
        const Key& k0 = keys[i - 1];
        const Key& k1 = keys[i];
        if (k0.stepped) return {k0.a, k0.b};
        float f = (t - k0.time) / (k1.time - k0.time);
        float da = k1.a - k0.a;
        if (kind == Kind::Rotate) da = std::remainder(da, 360.f);
        return {k0.a + da * f, k0.b + (k1.b - k0.b) * f};
    }
};

struct AnimationData {
    float duration = 0;
    std::vector<Timeline> timelines;
};

struct RegionAttachment {
    const AtlasRegion* region = nullptr;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
};

struct Slot {
    int bone = 0;
    std::string attachment;
    std::map<std::string, RegionAttachment> attachments;  // of the default skin
};

float num(const platform::Value& v, const char* key, float fallback = 0) {
    auto it = v.find(key);
    return it != v.end() && it->is_number() ? it->get<float>() : fallback;
}
std::string text(const platform::Value& v, const char* key) {
    auto it = v.find(key);
    return it != v.end() && it->is_string() ? it->get<std::string>() : std::string();
}
}  // namespace

struct SkeletonAnimation::Data {
    Atlas atlas;
    std::vector<Bone> setup;
    std::vector<Slot> slots;
    std::map<std::string, AnimationData> animations;
};

SkeletonAnimation::SkeletonAnimation() = default;
SkeletonAnimation::~SkeletonAnimation() = default;

SkeletonAnimation* SkeletonAnimation::createWithJsonFile(const std::string& json, const std::string& atlas,
                                                         float scale) {
    return cocos2d::createInitialized<SkeletonAnimation>(
        [&](SkeletonAnimation* s) { return s->load(json, atlas, scale); });
}

bool SkeletonAnimation::load(const std::string& jsonFile, const std::string& atlasFile, float scale) {
    auto data = std::make_unique<Data>();
    if (!data->atlas.load(atlasFile)) return false;
    std::string text = cocos2d::FileUtils::getInstance()->getStringFromFile(jsonFile);
    auto root = platform::Value::parse(text, nullptr, false);
    if (text.empty() || root.is_discarded() || !root.is_object()) {
        engineLog("no readable skeleton: " + jsonFile);
        return false;
    }
    std::map<std::string, int> boneIndex;
    for (const auto& b : root.value("bones", platform::Value::array())) {
        Bone bone;
        bone.name = spine::text(b, "name");
        std::string parent = spine::text(b, "parent");
        bone.parent = boneIndex.count(parent) ? boneIndex[parent] : -1;
        bone.x = num(b, "x") * scale;
        bone.y = num(b, "y") * scale;
        bone.rotation = num(b, "rotation");
        bone.scaleX = num(b, "scaleX", 1);
        bone.scaleY = num(b, "scaleY", 1);
        boneIndex[bone.name] = static_cast<int>(data->setup.size());
        data->setup.push_back(bone);
    }
    if (data->setup.empty()) {
        engineLog("a skeleton without bones: " + jsonFile);
        return false;
    }
    std::map<std::string, int> slotIndex;
    for (const auto& s : root.value("slots", platform::Value::array())) {
        Slot slot;
        auto bone = boneIndex.find(spine::text(s, "bone"));
        slot.bone = bone == boneIndex.end() ? 0 : bone->second;
        slot.attachment = spine::text(s, "attachment");
        slotIndex[spine::text(s, "name")] = static_cast<int>(data->slots.size());
        data->slots.push_back(slot);
    }
    // The default skin: an object of slots (older files) or a list of named skins.
    platform::Value skin = platform::Value::object();
    if (auto skins = root.find("skins"); skins != root.end()) {
        if (skins->is_object()) skin = skins->value("default", platform::Value::object());
        else if (skins->is_array())
            for (const auto& s : *skins)
                if (spine::text(s, "name") == "default") skin = s.value("attachments", platform::Value::object());
    }
    for (auto it = skin.begin(); it != skin.end(); ++it) {
        auto slot = slotIndex.find(it.key());
        if (slot == slotIndex.end() || !it.value().is_object()) continue;
        for (auto a = it.value().begin(); a != it.value().end(); ++a) {
            const auto& v = a.value();
            std::string type = spine::text(v, "type");
            if (!type.empty() && type != "region") continue;  // only pictures are drawn
            RegionAttachment att;
            std::string path = spine::text(v, "path");
            att.region = data->atlas.findRegion(path.empty() ? (spine::text(v, "name").empty() ? a.key() : spine::text(v, "name")) : path);
            if (!att.region) {
                engineLog("skeleton " + jsonFile + ": no atlas region for " + a.key());
                continue;
            }
            att.x = num(v, "x") * scale;
            att.y = num(v, "y") * scale;
            att.rotation = num(v, "rotation");
            att.scaleX = num(v, "scaleX", 1);
            att.scaleY = num(v, "scaleY", 1);
            att.width = num(v, "width", att.region->original.width) * scale;
            att.height = num(v, "height", att.region->original.height) * scale;
            data->slots[static_cast<std::size_t>(slot->second)].attachments[a.key()] = att;
        }
    }
    auto animations = root.value("animations", platform::Value::object());
    for (auto it = animations.begin(); it != animations.end(); ++it) {
        AnimationData anim;
        auto bones = it.value().value("bones", platform::Value::object());
        for (auto b = bones.begin(); b != bones.end(); ++b) {
            auto bone = boneIndex.find(b.key());
            if (bone == boneIndex.end()) continue;
            for (auto t = b.value().begin(); t != b.value().end(); ++t) {
                Timeline line;
                line.bone = bone->second;
                if (t.key() == "rotate") line.kind = Timeline::Kind::Rotate;
                else if (t.key() == "translate") line.kind = Timeline::Kind::Translate;
                else if (t.key() == "scale") line.kind = Timeline::Kind::Scale;
                else continue;
                float dflt = line.kind == Timeline::Kind::Scale ? 1 : 0;
                float factor = line.kind == Timeline::Kind::Translate ? scale : 1;
                for (const auto& k : t.value()) {
                    Key key;
                    key.time = num(k, "time");
                    if (line.kind == Timeline::Kind::Rotate) key.a = num(k, "angle", num(k, "value"));
                    else key.a = num(k, "x", dflt) * factor, key.b = num(k, "y", dflt) * factor;
                    key.stepped = spine::text(k, "curve") == "stepped";
                    anim.duration = std::max(anim.duration, key.time);
                    line.keys.push_back(key);
                }
                anim.timelines.push_back(std::move(line));
            }
        }
        data->animations[it.key()] = std::move(anim);
    }
    data_ = std::move(data);
    bones_ = data_->setup;
    setAnchorPoint(cocos2d::Vec2(0.5f, 0.5f));
    updateWorldTransform();
    return true;
}

std::vector<std::string> SkeletonAnimation::getAnimationNames() const {
    std::vector<std::string> names;
    for (const auto& [name, a] : data_->animations) names.push_back(name);
    return names;
}

TrackEntry* SkeletonAnimation::setAnimation(int trackIndex, const std::string& name, bool loop) {
    auto it = data_->animations.find(name);
    if (it == data_->animations.end() || trackIndex < 0) {
        engineLog("the skeleton has no animation " + name);
        return nullptr;
    }
    if (tracks_.size() <= static_cast<std::size_t>(trackIndex)) tracks_.resize(static_cast<std::size_t>(trackIndex) + 1);
    Track& track = tracks_[static_cast<std::size_t>(trackIndex)];
    track.queue.clear();
    track.current = std::make_unique<TrackEntry>();
    track.current->animation = name;
    track.current->loop = loop;
    track.current->duration = it->second.duration;
    applyPose();
    return track.current.get();
}

TrackEntry* SkeletonAnimation::addAnimation(int trackIndex, const std::string& name, bool loop, float delay) {
    auto it = data_->animations.find(name);
    if (it == data_->animations.end() || trackIndex < 0) {
        engineLog("the skeleton has no animation " + name);
        return nullptr;
    }
    if (tracks_.size() <= static_cast<std::size_t>(trackIndex) || !tracks_[static_cast<std::size_t>(trackIndex)].current)
        return setAnimation(trackIndex, name, loop);
    auto entry = std::make_unique<TrackEntry>();
    entry->animation = name;
    entry->loop = loop;
    entry->delay = delay;
    entry->duration = it->second.duration;
    auto* raw = entry.get();
    tracks_[static_cast<std::size_t>(trackIndex)].queue.push_back(std::move(entry));
    return raw;
}

TrackEntry* SkeletonAnimation::getCurrent(int trackIndex) {
    if (trackIndex < 0 || static_cast<std::size_t>(trackIndex) >= tracks_.size()) return nullptr;
    return tracks_[static_cast<std::size_t>(trackIndex)].current.get();
}

void SkeletonAnimation::clearTracks() {
    tracks_.clear();
    applyPose();
}

void SkeletonAnimation::clearTrack(int trackIndex) {
    if (trackIndex < 0 || static_cast<std::size_t>(trackIndex) >= tracks_.size()) return;
    tracks_[static_cast<std::size_t>(trackIndex)] = Track();
    applyPose();
}

Bone* SkeletonAnimation::findBone(const std::string& name) {
    for (auto& b : bones_)
        if (b.name == name) return &b;
    return nullptr;
}

void SkeletonAnimation::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void SkeletonAnimation::update(float dt) {
    float delta = dt * timeScale_;
    for (auto& track : tracks_) {
        if (!track.current) continue;
        track.current->time += delta;
        while (!track.queue.empty()) {
            const auto& next = track.queue.front();
            float at = next->delay > 0 ? next->delay : track.current->duration;
            if (track.current->time < at) break;
            float carry = track.current->time - at;
            track.current = std::move(track.queue.front());
            track.queue.erase(track.queue.begin());
            track.current->time = carry;
        }
    }
    applyPose();
}

void SkeletonAnimation::applyPose() {
    bones_ = data_->setup;
    for (auto& track : tracks_) {
        if (!track.current) continue;
        const auto& anim = data_->animations[track.current->animation];
        float t = track.current->time;
        if (anim.duration > 0) t = track.current->loop ? std::fmod(t, anim.duration) : std::min(t, anim.duration);
        for (const auto& line : anim.timelines) {
            Bone& bone = bones_[static_cast<std::size_t>(line.bone)];
            const Bone& setup = data_->setup[static_cast<std::size_t>(line.bone)];
            auto [a, b] = line.at(t);
            switch (line.kind) {
            case Timeline::Kind::Rotate: bone.rotation = setup.rotation + a; break;
            case Timeline::Kind::Translate: bone.x = setup.x + a, bone.y = setup.y + b; break;
            case Timeline::Kind::Scale: bone.scaleX = setup.scaleX * a, bone.scaleY = setup.scaleY * b; break;
            }
        }
    }
    updateWorldTransform();
}

void SkeletonAnimation::updateWorldTransform() {
    for (auto& bone : bones_) {
        double r = bone.rotation * kDegrees;
        double la = std::cos(r) * bone.scaleX, lc = -std::sin(r) * bone.scaleY;
        double lb = std::sin(r) * bone.scaleX, ld = std::cos(r) * bone.scaleY;
        if (bone.parent < 0) {
            bone.a = static_cast<float>(la), bone.b = static_cast<float>(lb);
            bone.c = static_cast<float>(lc), bone.d = static_cast<float>(ld);
            bone.worldX = bone.x, bone.worldY = bone.y;
            continue;
        }
        const Bone& p = bones_[static_cast<std::size_t>(bone.parent)];
        bone.worldX = p.a * bone.x + p.c * bone.y + p.worldX;
        bone.worldY = p.b * bone.x + p.d * bone.y + p.worldY;
        bone.a = static_cast<float>(p.a * la + p.c * lb);
        bone.b = static_cast<float>(p.b * la + p.d * lb);
        bone.c = static_cast<float>(p.a * lc + p.c * ld);
        bone.d = static_cast<float>(p.b * lc + p.d * ld);
    }
}

void SkeletonAnimation::draw(cocos2d::RenderContext& context, const AffineTransform& transform) {
    for (const auto& slot : data_->slots) {
        auto it = slot.attachments.find(slot.attachment);
        if (slot.attachment.empty() || it == slot.attachments.end()) continue;
        const RegionAttachment& att = it->second;
        const AtlasRegion& region = *att.region;
        if (!region.texture) continue;
        const Bone& bone = bones_[static_cast<std::size_t>(slot.bone)];
        AffineTransform boneWorld{bone.a, bone.b, bone.c, bone.d, bone.worldX, bone.worldY};
        double r = att.rotation * kDegrees;
        double cs = std::cos(r), sn = std::sin(r);
        AffineTransform local{cs * att.scaleX, sn * att.scaleX, -sn * att.scaleY, cs * att.scaleY, att.x, att.y};
        // The picture's box, centred on the attachment's place.
        AffineTransform centre{1, 0, 0, 1, -att.width / 2, -att.height / 2};
        AffineTransform world = transform.concat(boneWorld).concat(local).concat(centre);
        float sx = region.original.width > 0 ? att.width / region.original.width : 1;
        float sy = region.original.height > 0 ? att.height / region.original.height : 1;
        cocos2d::TexturePaint paint;
        paint.image = region.texture->getImage().get();
        paint.textureRect = region.rect;
        paint.rotated = region.rotated;
        paint.destination = cocos2d::Rect(region.offset.x * sx, region.offset.y * sy, region.rect.size.width * sx,
                                          region.rect.size.height * sy);
        paint.opacity = displayedOpacity_;
        paint.color = displayedColor_;
        cocos2d::paintTexture(context, world, cocos2d::Size(att.width, att.height), paint);
    }
}

}  // namespace spine
