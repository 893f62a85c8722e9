/*
 * Loads a skeleton's JSON and atlas into shared setup data, plays its animations on numbered
 * tracks and draws the resulting pose with cairo. Loading turns names into indices, so bones,
 * slots and timelines refer to each other by position. Each update advances the tracks, then
 * rebuilds the pose from the setup pose: bone timelines change local values, slot timelines change
 * attachments and tints, and a last pass derives the bones' world matrices. Drawing, stamping and
 * measuring only read that result, and share one walk over the visible attachments so that they
 * agree on what is shown.
 */
#include "engine/spine/SkeletonAnimation.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "engine/2d/RenderContext.h"
#include "engine/2d/TexturePainter.h"
#include "engine/2d/Texture2D.h"
#include "engine/base/EngineLog.h"
#include "engine/base/Macros.h"
#include "engine/platform/FileUtils.h"
#include "engine/spine/Atlas.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Image.h"

namespace spine {

using cocos2d::AffineTransform;
using cocos2d::engineLog;

namespace {
constexpr double kDegrees = M_PI / 180;

// One key of a timeline. What a and b hold depends on the timeline: the angle in a for rotations,
// x and y for translations and scales.
struct Key {
    float time = 0, a = 0, b = 0;
    bool stepped = false;
    // A bezier ease to the next key: the control points (cx1, cy1) and
    // (cx2, cy2) of a curve from (0, 0) to (1, 1); linear without them.
    bool curved = false;
    float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;

    // The share of the way to the next key at the share `f` of its time.
    float eased(float f) const {
        // The curve gives x and y through a parameter s, so the time share f is first turned into
        // an s by halving, and then y is read there. With control points (0.5, 0) and (0.5, 1), f
        // = 0.297 leads to s = 0.25 and an eased share of about 0.156.
        if (!curved) return f;
        auto bezier = [](float s, float p1, float p2) {
            const float r = 1 - s;
            return 3 * r * r * s * p1 + 3 * r * s * s * p2 + s * s * s;
        };
        // x grows with s for control points inside [0, 1]: halve towards x(s) = f.
        float lo = 0, hi = 1;
        // Thirty halvings narrow s to about a billionth, finer than a float near 1 can tell apart.
        for (int i = 0; i < 30; ++i) {
            const float mid = (lo + hi) / 2;
            (bezier(mid, cx1, cx2) < f ? lo : hi) = mid;
        }
        return bezier((lo + hi) / 2, cy1, cy2);
    }
};

// The keys of one property of one bone, relative to the setup pose: angles and offsets to add,
// scales to multiply by. Keys are expected in order of time.
struct Timeline {
    enum class Kind { Rotate, Translate, Scale } kind;
    int bone = 0;
    std::vector<Key> keys;

    // The keyed values at `t`: between two keys they blend (rotations the short way round).
    std::pair<float, float> at(float t) const {
        if (keys.empty()) return {0, 0};
        // Outside the keyed span the nearest key's values hold. These two tests also guarantee
        // that the search below stops inside the list and that k0.time < t <= k1.time, so the
        // division by their difference is never by zero.
        if (t <= keys.front().time) return {keys.front().a, keys.front().b};
        if (t >= keys.back().time) return {keys.back().a, keys.back().b};
        std::size_t i = 1;
        while (keys[i].time < t) ++i;
        const Key& k0 = keys[i - 1];
        const Key& k1 = keys[i];
        if (k0.stepped) return {k0.a, k0.b};
        float f = k0.eased((t - k0.time) / (k1.time - k0.time));
        float da = k1.a - k0.a;
        // From 350 to 10 degrees the difference is -340, which becomes +20: halfway gives 360, the
        // same direction as 0, and not a swing back through 180.
        if (kind == Kind::Rotate) da = std::remainder(da, 360.f);
        return {k0.a + da * f, k0.b + (k1.b - k0.b) * f};
    }
};

// A picture or mesh that a slot can show. The region points into the atlas held by the same Data;
// load drops attachments without one, so later code uses the pointer unchecked.
struct RegionAttachment {
    const AtlasRegion* region = nullptr;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
    // A mesh: triangles over the region's picture whose corners lie at
    // places in the slot's bone (unweighted) or blend places in several bones
    // (weighted); empty for a plain picture.
    struct Influence {
        // -1 stands for the slot's own bone, which meshPlace fills in; unweighted meshes are
        // stored that way with a weight of 1.
        int bone = 0;
        float x = 0, y = 0, weight = 1;
    };
    std::vector<std::vector<Influence>> vertices;  // per vertex; an empty bone list: the slot's bone
    std::vector<cocos2d::Vec2> uvs;                // per vertex, 0 to 1 across the region
    std::vector<int> triangles;                    // three vertex indices each
    bool isMesh() const { return !triangles.empty(); }
};

// A slot's tint, each part 0 to 1.
struct SlotColor {
    float r = 1, g = 1, b = 1, a = 1;
};

// A slot's setup values. The bone is an index into the setup bones, and the slot's place in the
// list is its drawing order.
struct Slot {
    int bone = 0;
    std::string attachment;
    SlotColor color;
    std::map<std::string, RegionAttachment> attachments;  // of the default skin
};

// A slot's timeline of attachments (a name, or none) or of tints.
struct SlotTimeline {
    int slot = 0;
    bool ofColor = false;
    struct AttachmentKey {
        float time = 0;
        // No value is a key that hides the slot, which differs from having no key yet: that leaves
        // the attachment alone.
        std::optional<std::string> name;
    };
    std::vector<AttachmentKey> attachments;
    struct ColorKey {
        Key key;  // its time and its curve
        SlotColor color;
    };
    std::vector<ColorKey> colors;

    // The attachment keyed last at or before `t`; nothing before the first key.
    const AttachmentKey* attachmentAt(float t) const {
        const AttachmentKey* found = nullptr;
        // The whole list is scanned, so of several keys at one time the last listed wins.
        for (const auto& k : attachments)
            if (k.time <= t) found = &k;
        return found;
    }
    SlotColor colorAt(float t) const {
        // A tint timeline without keys gives white. Otherwise the ends hold and the search is
        // bounded just as in Timeline::at.
        if (colors.empty()) return {};
        if (t <= colors.front().key.time) return colors.front().color;
        if (t >= colors.back().key.time) return colors.back().color;
        std::size_t i = 1;
        while (colors[i].key.time < t) ++i;
        const auto& c0 = colors[i - 1];
        const auto& c1 = colors[i];
        if (c0.key.stepped) return c0.color;
        const float f = c0.key.eased((t - c0.key.time) / (c1.key.time - c0.key.time));
        // An ease whose control values lie outside 0 to 1 can carry the mix past either colour, so
        // the parts are clamped where they are used for drawing.
        auto mix = [f](float x, float y) { return x + (y - x) * f; };
        return {mix(c0.color.r, c1.color.r), mix(c0.color.g, c1.color.g), mix(c0.color.b, c1.color.b),
                mix(c0.color.a, c1.color.a)};
    }
};

struct AnimationData {
    float duration = 0;
    std::vector<Timeline> timelines;
    std::vector<SlotTimeline> slotTimelines;
};

// "RRGGBBAA" (or "RRGGBB") in hexadecimal; white when it is not.
SlotColor hexColor(const std::string& hex) {
    if ((hex.size() != 8 && hex.size() != 6) || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return {};
    // The digits were checked above, so stoi cannot throw here. "FF800040" gives red 1, green
    // 128/255 (about 0.5), blue 0 and alpha 64/255 (about 0.25).
    auto part = [&](std::size_t at) { return static_cast<float>(std::stoi(hex.substr(at, 2), nullptr, 16)) / 255; };
    return {part(0), part(2), part(4), hex.size() == 8 ? part(6) : 1};
}

// A missing key and a value of another type both give the fallback, so a malformed number does not
// stop the load.
float num(const platform::Value& v, const char* key, float fallback = 0) {
    auto it = v.find(key);
    return it != v.end() && it->is_number() ? it->get<float>() : fallback;
}
std::string text(const platform::Value& v, const char* key) {
    auto it = v.find(key);
    return it != v.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A key's curve: "stepped", four control numbers in a list, or the first as
// "curve" and the others as "c2", "c3" and "c4"; anything else is linear.
void readCurve(const platform::Value& k, Key& key) {
    auto curve = k.find("curve");
    if (curve == k.end()) return;
    if (curve->is_string()) {
        // Any other word leaves the key linear.
        key.stepped = curve->get<std::string>() == "stepped";
        return;
    }
    float c[4];
    if (curve->is_array() && curve->size() == 4) {
        for (std::size_t i = 0; i < 4; ++i) {
            if (!(*curve)[i].is_number()) return;
            c[i] = (*curve)[i].get<float>();
        }
    } else if (curve->is_number()) {
        c[0] = curve->get<float>();
        // The defaults are the curve's own ends: "curve": 0.25 with "c3": 0.75 alone gives the
        // control points (0.25, 0) and (0.75, 1).
        c[1] = num(k, "c2", 0), c[2] = num(k, "c3", 1), c[3] = num(k, "c4", 1);
    } else {
        return;
    }
    // Control abscissas outside [0, 1] would make time run back: clamped.
    key.curved = true;
    // Only the abscissas are clamped. The ordinates may leave 0 to 1, which lets an ease overshoot
    // its target and come back.
    key.cx1 = std::clamp(c[0], 0.f, 1.f), key.cy1 = c[1];
    key.cx2 = std::clamp(c[2], 0.f, 1.f), key.cy2 = c[3];
}

// A mesh's uvs, triangles and vertices: as many vertices as uv pairs, either
// x, y pairs or, weighted, each a bone count and that many bone, x, y, weight.
bool readMesh(const platform::Value& v, float scale, RegionAttachment& att) {
    // Entries that are not numbers are dropped, which shortens the list; the size checks that
    // follow then judge what is left.
    auto numbers = [&](const char* key) {
        std::vector<float> out;
        for (const auto& n : v.value(key, platform::Value::array()))
            if (n.is_number()) out.push_back(n.get<float>());
        return out;
    };
    const auto uvs = numbers("uvs"), vertices = numbers("vertices"), triangles = numbers("triangles");
    // False may leave the attachment partly filled, so the caller has to discard it.
    if (uvs.empty() || uvs.size() % 2 || triangles.size() % 3 || triangles.empty()) return false;
    const std::size_t count = uvs.size() / 2;
    for (std::size_t i = 0; i < count; ++i) att.uvs.emplace_back(uvs[2 * i], uvs[2 * i + 1]);
    // The counts alone tell the two forms apart. Four corners have 8 uv numbers and, unweighted, 8
    // vertex numbers; weighted, each corner takes at least 5 (a bone count and one bone, x, y,
    // weight), so the sizes can't coincide.
    if (vertices.size() == uvs.size()) {
        for (std::size_t i = 0; i < count; ++i)
            att.vertices.push_back({{-1, vertices[2 * i] * scale, vertices[2 * i + 1] * scale, 1}});
    } else {
        std::size_t at = 0;
        while (at < vertices.size() && att.vertices.size() < count) {
            const int bones = static_cast<int>(vertices[at++]);
            // The run 2, 0, 5, 0, 0.5, 3, -5, 0, 0.5 is one corner held half by bone 0 at (5, 0)
            // and half by bone 3 at (-5, 0). The size is tested before reading, so a count too
            // large for the list fails instead of running past its end.
            if (bones <= 0 || at + 4 * static_cast<std::size_t>(bones) > vertices.size()) return false;
            std::vector<RegionAttachment::Influence> vertex;
            for (int b = 0; b < bones; ++b, at += 4)
                vertex.push_back({static_cast<int>(vertices[at]), vertices[at + 1] * scale, vertices[at + 2] * scale,
                                  vertices[at + 3]});
            att.vertices.push_back(std::move(vertex));
        }
        // Both must come out even: too few corners would leave uvs without a place, and leftover
        // numbers mean the runs were misread.
        if (att.vertices.size() != count || at != vertices.size()) return false;
    }
    for (float t : triangles) {
        // drawMesh indexes the corners with these numbers unchecked, so a bad index has to be
        // refused here.
        if (t < 0 || static_cast<std::size_t>(t) >= count) return false;
        att.triangles.push_back(static_cast<int>(t));
    }
    return true;
}

// A mesh drawn triangle by triangle: each one clips the page's picture,
// mapped from its corners' uvs to their places.
// Where a mesh's corner lies in the skeleton's space, from its bones' poses.
std::pair<double, double> meshPlace(const RegionAttachment& att, std::size_t vertex, const std::vector<Bone>& bones,
                                    int slotBone) {
    double x = 0, y = 0;
    for (const auto& in : att.vertices[vertex]) {
        const int b = in.bone < 0 ? slotBone : in.bone;
        // readMesh takes weighted bone numbers from the file without knowing how many bones there
        // are, so the range is tested here; an unknown bone adds nothing to the sum.
        if (b < 0 || static_cast<std::size_t>(b) >= bones.size()) continue;
        const Bone& bone = bones[static_cast<std::size_t>(b)];
        // Each bone places the corner by its own matrix and the weights average the results:
        // places at x = 10 and x = 20 with weights of 0.5 each give x = 15.
        x += (bone.a * in.x + bone.c * in.y + bone.worldX) * in.weight;
        y += (bone.b * in.x + bone.d * in.y + bone.worldY) * in.weight;
    }
    return {x, y};
}

void drawMesh(const cocos2d::RenderContext& ctx, const AffineTransform& transform, const RegionAttachment& att,
              const std::vector<Bone>& bones, int slotBone, double alpha) {
    const AtlasRegion& region = *att.region;
    const platform::Image* image = region.texture ? region.texture->getImage().get() : nullptr;
    // No picture, or a context with stencil set: a mesh then paints nothing.
    if (!image || ctx.stencil) return;
    std::vector<std::pair<double, double>> place, page;
    for (std::size_t i = 0; i < att.vertices.size(); ++i) {
        place.push_back(meshPlace(att, i, bones, slotBone));
        // A region stored a quarter turn in the page has its picture's point
        // (u, v) at (height - v, u) there, as a region attachment draws it.
        const double w = region.rect.size.width, h = region.rect.size.height;
        const double u = att.uvs[i].x, v = att.uvs[i].y;
        // The region's size is that of the upright picture, so turned it covers h across and w
        // down. For 30 by 20 at (100, 50), uv (0, 0) lies at (120, 50) and uv (1, 1) at (100, 80).
        if (region.rotated)
            page.emplace_back(region.rect.origin.x + (1 - v) * h, region.rect.origin.y + u * w);
        else
            page.emplace_back(region.rect.origin.x + u * w, region.rect.origin.y + v * h);
    }
    cairo_t* cr = ctx.cr;
    for (std::size_t t = 0; t + 2 < att.triangles.size(); t += 3) {
        const auto i0 = static_cast<std::size_t>(att.triangles[t]), i1 = static_cast<std::size_t>(att.triangles[t + 1]),
                   i2 = static_cast<std::size_t>(att.triangles[t + 2]);
        // The map from the page's pixels to the skeleton's space that takes each corner's uv to its place.
        const double ux = page[i1].first - page[i0].first, uy = page[i1].second - page[i0].second;
        const double vx = page[i2].first - page[i0].first, vy = page[i2].second - page[i0].second;
        const double px = place[i1].first - place[i0].first, py = place[i1].second - place[i0].second;
        const double qx = place[i2].first - place[i0].first, qy = place[i2].second - place[i0].second;
        const double det = ux * vy - vx * uy;
        // det is twice the triangle's signed area on the page. Without an area there is no single
        // map from its corners, and the divisions below would be by nearly zero.
        if (std::abs(det) < 1e-9) continue;
        // A triangle whose corners meet (weighted bones can bring them together
        // for a moment) covers no pixel, and its nearly singular map made
        // cairo give up the frame's bitmap itself, for every frame after.
        const double longest = std::max({std::hypot(px, py), std::hypot(qx, qy), std::hypot(qx - px, qy - py)});
        // The cross product is the longest side times the height over it, so this compares the
        // height alone. When all three corners coincide both sides are 0 and the strict test lets
        // the triangle through; the determinant test on the finished map then drops it.
        if (std::abs(px * qy - py * qx) < 1e-3 * longest) continue;  // under a thousandth of a point high
        cairo_matrix_t map;
        // This multiplies the (p, q) matrix by the inverse of (u, v). With u = (10, 0), v = (0,
        // 10), p = (20, 0) and q = (0, 10), det is 100, xx is 2 and yy is 1: the picture is drawn
        // twice as wide.
        map.xx = (px * vy - qx * uy) / det;
        map.xy = (qx * ux - px * vx) / det;
        map.yx = (py * vy - qy * uy) / det;
        map.yy = (qy * ux - py * vx) / det;
        // The shift puts corner 0 exactly on its place; the linear part then takes the other two
        // to theirs.
        map.x0 = place[i0].first - map.xx * page[i0].first - map.xy * page[i0].second;
        map.y0 = place[i0].second - map.yx * page[i0].first - map.yy * page[i0].second;
        // A triangle squeezed flat (its bones scaled to nothing) covers no
        // pixel; its singular map would put the frame's context in error.
        if (std::abs(map.xx * map.yy - map.xy * map.yx) < 1e-12) continue;
        // Clips only ever shrink and matrices add up, so each triangle needs its own save and
        // restore, or the second would be cut by the first.
        cairo_save(cr);
        ctx.apply(transform);
        // Triangles that share an edge cover its pixels once, without a seam between them.
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        // The outline is in the skeleton's space, so it must be laid down before the page's map
        // joins the matrix.
        cairo_move_to(cr, place[i0].first, place[i0].second);
        cairo_line_to(cr, place[i1].first, place[i1].second);
        cairo_line_to(cr, place[i2].first, place[i2].second);
        cairo_close_path(cr);
        cairo_clip(cr);
        cairo_transform(cr, &map);
        // Cairo fixes a source to the matrix in force when it is set, so this has to follow the
        // transform for page pixels to land on the triangle.
        cairo_set_source_surface(cr, image->surface(), 0, 0);
        cairo_paint_with_alpha(cr, alpha);
        cairo_restore(cr);
    }
}
}  // namespace

// What load reads from the files; playing an animation does not change it.
struct SkeletonAnimation::Data {
    // The attachments below point at regions in this atlas, so it must live and stay unchanged as
    // long as they do.
    Atlas atlas;
    std::vector<Bone> setup;
    std::vector<Slot> slots;
    // The skins other than the default: per slot index, its attachments by name.
    std::map<std::string, std::map<int, std::map<std::string, RegionAttachment>>> skins;
    std::map<std::string, AnimationData> animations;
};

// What the slot shows now: its attachment (none when empty) and its tint.
struct SkeletonAnimation::SlotState {
    std::string attachment;
    SlotColor color;
};

SkeletonAnimation::SkeletonAnimation() = default;
// Defined here, where Data and SlotState are complete types, as destroying the members that hold
// them requires.
SkeletonAnimation::~SkeletonAnimation() = default;

SkeletonAnimation* SkeletonAnimation::createWithJsonFile(const std::string& json, const std::string& atlas,
                                                         float scale) {
    return cocos2d::createInitialized<SkeletonAnimation>(
        [&](SkeletonAnimation* s) { return s->load(json, atlas, scale); });
}

// Fills a local Data and hands it over only at the end, so a failed load leaves the members as
// they were. The order matters: regions before the attachments that look them up, bones before
// slots, and both before skins and animations, which find them by name. The scale multiplies
// lengths (positions, sizes, mesh corners, translation keys), but not angles or scale factors.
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
        // Only bones already read are found, so a parent's index is below its child's, which
        // updateWorldTransform relies on. An unknown parent, or one listed later, makes the bone a
        // root.
        bone.parent = boneIndex.count(parent) ? boneIndex[parent] : -1;
        bone.x = num(b, "x") * scale;
        bone.y = num(b, "y") * scale;
        bone.rotation = num(b, "rotation");
        bone.scaleX = num(b, "scaleX", 1);
        bone.scaleY = num(b, "scaleY", 1);
        // Entered after the parent's look-up, so a bone that names itself as parent does not find
        // itself.
        boneIndex[bone.name] = static_cast<int>(data->setup.size());
        data->setup.push_back(bone);
    }
    // Slots with an unknown bone fall back to bone 0, so at least one bone has to exist.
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
        if (s.contains("color")) slot.color = hexColor(spine::text(s, "color"));
        slotIndex[spine::text(s, "name")] = static_cast<int>(data->slots.size());
        data->slots.push_back(slot);
    }
    // The skins: an object of skins by name (older files) or a list of named
    // skins, each an object of slots.
    std::vector<std::pair<std::string, platform::Value>> skins;
    // Both layouts become one list of a name and an object of slots, so the loop below handles a
    // single shape.
    if (auto all = root.find("skins"); all != root.end()) {
        if (all->is_object())
            for (auto s = all->begin(); s != all->end(); ++s) skins.emplace_back(s.key(), s.value());
        else if (all->is_array())
            for (const auto& s : *all) skins.emplace_back(spine::text(s, "name"), s.value("attachments", platform::Value::object()));
    }
    for (const auto& [skinName, skin] : skins) {
        if (!skin.is_object()) continue;
        for (auto it = skin.begin(); it != skin.end(); ++it) {
            auto slot = slotIndex.find(it.key());
            if (slot == slotIndex.end() || !it.value().is_object()) continue;
            for (auto a = it.value().begin(); a != it.value().end(); ++a) {
                const auto& v = a.value();
                std::string type = spine::text(v, "type");
                // Pictures and meshes are drawn; other kinds (bounding boxes, paths) are not.
                const bool mesh = type == "mesh";
                if (!type.empty() && type != "region" && !mesh) continue;
                RegionAttachment att;
                std::string path = spine::text(v, "path");
                // The region's name is the "path", else the "name", else the attachment's key. An
                // attachment "arm" with the path "hero/arm" draws the region "hero/arm" but is
                // still filed, and keyed by animations, as "arm".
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
                // Without a size of its own the attachment takes the picture's untrimmed size from
                // the atlas, and the scale applies either way.
                att.width = num(v, "width", att.region->original.width) * scale;
                att.height = num(v, "height", att.region->original.height) * scale;
                if (mesh && !readMesh(v, scale, att)) {
                    engineLog("skeleton " + jsonFile + ": a malformed mesh " + a.key());
                    continue;
                }
                // Default attachments go to the slot itself, others under their skin and the
                // slot's index; eachShown searches the chosen skin first and then the slot.
                if (skinName == "default") data->slots[static_cast<std::size_t>(slot->second)].attachments[a.key()] = att;
                else data->skins[skinName][slot->second][a.key()] = att;
            }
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
                // Timelines of other kinds are skipped whole, and their keys do not lengthen the
                // animation.
                if (t.key() == "rotate") line.kind = Timeline::Kind::Rotate;
                else if (t.key() == "translate") line.kind = Timeline::Kind::Translate;
                else if (t.key() == "scale") line.kind = Timeline::Kind::Scale;
                else continue;
                // A part left out of a key means no change: 1 for scales, which multiply the setup
                // pose, and 0 for offsets, which are added to it.
                float dflt = line.kind == Timeline::Kind::Scale ? 1 : 0;
                // Only translations are lengths: at a scale of 0.5 an offset of 40 becomes 20.
                float factor = line.kind == Timeline::Kind::Translate ? scale : 1;
                for (const auto& k : t.value()) {
                    Key key;
                    key.time = num(k, "time");
                    if (line.kind == Timeline::Kind::Rotate) key.a = num(k, "angle", num(k, "value"));
                    else key.a = num(k, "x", dflt) * factor, key.b = num(k, "y", dflt) * factor;
                    readCurve(k, key);
                    // The duration is the time of the latest key among the bone and slot timelines
                    // that are kept.
                    anim.duration = std::max(anim.duration, key.time);
                    line.keys.push_back(key);
                }
                anim.timelines.push_back(std::move(line));
            }
        }
        auto slots = it.value().value("slots", platform::Value::object());
        for (auto sl = slots.begin(); sl != slots.end(); ++sl) {
            auto slot = slotIndex.find(sl.key());
            if (slot == slotIndex.end() || !sl.value().is_object()) continue;
            for (auto t = sl.value().begin(); t != sl.value().end(); ++t) {
                if (!t.value().is_array() || (t.key() != "attachment" && t.key() != "color")) continue;
                SlotTimeline line;
                line.slot = slot->second;
                line.ofColor = t.key() == "color";
                for (const auto& k : t.value()) {
                    const float time = num(k, "time");
                    anim.duration = std::max(anim.duration, time);
                    if (line.ofColor) {
                        SlotTimeline::ColorKey key;
                        // Only the time and the curve of this inner key are used; the values to
                        // blend are in the colour.
                        key.key.time = time;
                        readCurve(k, key.key);
                        key.color = hexColor(spine::text(k, "color"));
                        line.colors.push_back(key);
                    } else {
                        auto name = k.find("name");
                        // A name that is null or absent becomes an empty optional, the key that
                        // hides the slot.
                        line.attachments.push_back(
                            {time, name != k.end() && name->is_string() ? std::optional(name->get<std::string>()) : std::nullopt});
                    }
                }
                anim.slotTimelines.push_back(std::move(line));
            }
        }
        data->animations[it.key()] = std::move(anim);
    }
    // From here on the members are in use: the slots' state is built from data_, and the world
    // pass needs bones_ filled.
    data_ = std::move(data);
    slotNames_ = std::move(slotIndex);
    bones_ = data_->setup;
    setSlotsToSetupPose();
    setAnchorPoint(cocos2d::Vec2(0.5f, 0.5f));
    updateWorldTransform();
    return true;
}

std::vector<std::string> SkeletonAnimation::getAnimationNames() const {
    std::vector<std::string> names;
    for (const auto& [name, a] : data_->animations) names.push_back(name);
    return names;
}

// Replaces whatever the track plays and drops its queue. The pose is applied at once, so bones and
// slots read straight afterwards already show the first frame. The track owns the returned entry,
// so the pointer ends when the entry is replaced or cleared.
TrackEntry* SkeletonAnimation::setAnimation(int trackIndex, const std::string& name, bool loop) {
    auto it = data_->animations.find(name);
    if (it == data_->animations.end() || trackIndex < 0) {
        engineLog("the skeleton has no animation " + name);
        return nullptr;
    }
    // Starting on track 3 also creates the tracks below it, with nothing playing; the loops over
    // tracks skip those.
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
    // With nothing playing there is nothing to wait for: the animation starts now and the delay is
    // not used.
    if (tracks_.size() <= static_cast<std::size_t>(trackIndex) || !tracks_[static_cast<std::size_t>(trackIndex)].current)
        return setAnimation(trackIndex, name, loop);
    auto entry = std::make_unique<TrackEntry>();
    entry->animation = name;
    entry->loop = loop;
    entry->delay = delay;
    entry->duration = it->second.duration;
    // The entry itself stays put when update moves its owner from the queue to the track, so this
    // pointer also serves once it plays.
    auto* raw = entry.get();
    tracks_[static_cast<std::size_t>(trackIndex)].queue.push_back(std::move(entry));
    return raw;
}

TrackEntry* SkeletonAnimation::getCurrent(int trackIndex) {
    if (trackIndex < 0 || static_cast<std::size_t>(trackIndex) >= tracks_.size()) return nullptr;
    return tracks_[static_cast<std::size_t>(trackIndex)].current.get();
}

// With no track left, applying the pose brings back the setup pose.
void SkeletonAnimation::clearTracks() {
    tracks_.clear();
    applyPose();
}

void SkeletonAnimation::clearTrack(int trackIndex) {
    if (trackIndex < 0 || static_cast<std::size_t>(trackIndex) >= tracks_.size()) return;
    // Emptied and not erased, so the tracks above keep their numbers.
    tracks_[static_cast<std::size_t>(trackIndex)] = Track();
    applyPose();
}

// Changes made through the pointer last only until the next applyPose, which copies the setup
// bones over them.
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
        // A loop, because one long frame can pass several short entries. Each turn removes one
        // from the queue, so it ends even with durations of 0.
        while (!track.queue.empty()) {
            const auto& next = track.queue.front();
            // A positive delay counts from the playing entry's start; otherwise the next one
            // begins when the current animation's duration is over. The time is not wrapped here,
            // so a looping animation also gives way after its first pass.
            float at = next->delay > 0 ? next->delay : track.current->duration;
            if (track.current->time < at) break;
            // The time past the change goes to the next entry, so no time is lost: with a duration
            // of 1 and a time of 1.3, the next starts at 0.3. It has to be taken before the
            // current entry is replaced.
            float carry = track.current->time - at;
            track.current = std::move(track.queue.front());
            track.queue.erase(track.queue.begin());
            track.current->time = carry;
        }
    }
    applyPose();
}

void SkeletonAnimation::setSlotsToSetupPose() {
    slots_.clear();
    for (const auto& slot : data_->slots) slots_.push_back({slot.attachment, slot.color});
}

// Stores the choice only. The skin is looked up on each walk over the slots, so the change shows
// at the next drawing without a new pose.
bool SkeletonAnimation::setSkin(const std::string& name) {
    if (name != "default" && !data_->skins.count(name)) {
        engineLog("the skeleton has no skin " + name);
        return false;
    }
    skin_ = name == "default" ? std::string() : name;
    return true;
}

// An empty name means either an unknown slot or one that shows nothing.
std::string SkeletonAnimation::getSlotAttachment(const std::string& slotName) const {
    auto at = slotNames_.find(slotName);
    return at == slotNames_.end() ? std::string() : slots_[static_cast<std::size_t>(at->second)].attachment;
}

std::array<float, 4> SkeletonAnimation::getSlotColor(const std::string& slotName) const {
    auto at = slotNames_.find(slotName);
    if (at == slotNames_.end()) return {1, 1, 1, 1};
    const auto& c = slots_[static_cast<std::size_t>(at->second)].color;
    return {c.r, c.g, c.b, c.a};
}

// Starts from the setup pose every time, so the result depends only on the tracks' times and
// nothing adds up from frame to frame.
void SkeletonAnimation::applyPose() {
    bones_ = data_->setup;
    setSlotsToSetupPose();
    // Tracks apply in the order of their numbers, and each value is worked out from the setup, not
    // from the track below. With a setup angle of 5, track 0 adding 30 and track 1 adding 10 to
    // the same bone give 15; a property that track 1 does not key keeps track 0's value.
    for (auto& track : tracks_) {
        if (!track.current) continue;
        const auto& anim = data_->animations[track.current->animation];
        float t = track.current->time;
        // Looping over a duration of 2, a time of 5 is shown as 1, while a one-shot stays on its
        // last moment. The test for a positive duration keeps fmod from dividing by 0.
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
        for (const auto& line : anim.slotTimelines) {
            SlotState& slot = slots_[static_cast<std::size_t>(line.slot)];
            if (line.ofColor) {
                // The keyed tint replaces the setup's and is not multiplied with it.
                slot.color = line.colorAt(t);
            } else if (const auto* key = line.attachmentAt(t)) {
                // A hiding key becomes an empty name, which eachShown skips. Before the first key
                // the setup's attachment, or that of a lower track, remains.
                slot.attachment = key->name.value_or("");
            }
        }
    }
    updateWorldTransform();
}

// One pass forward is enough, because a bone's parent stands before it in the list. Call it after
// changing any local value, since drawing reads only the world values.
void SkeletonAnimation::updateWorldTransform() {
    for (auto& bone : bones_) {
        double r = bone.rotation * kDegrees;
        // (la, lb) is where the bone's x axis points and (lc, ld) its y axis, each with its scale
        // as length: turned by 90 degrees with scaleX 2, la is about 0 and lb is 2.
        double la = std::cos(r) * bone.scaleX, lc = -std::sin(r) * bone.scaleY;
        double lb = std::sin(r) * bone.scaleX, ld = std::cos(r) * bone.scaleY;
        if (bone.parent < 0) {
            bone.a = static_cast<float>(la), bone.b = static_cast<float>(lb);
            bone.c = static_cast<float>(lc), bone.d = static_cast<float>(ld);
            bone.worldX = bone.x, bone.worldY = bone.y;
            continue;
        }
        // The parent's world values are already those of this pass. For a parent at (10, 0) turned
        // by 90 degrees, a child at x = 5 lands at (10, 5).
        const Bone& p = bones_[static_cast<std::size_t>(bone.parent)];
        bone.worldX = p.a * bone.x + p.c * bone.y + p.worldX;
        bone.worldY = p.b * bone.x + p.d * bone.y + p.worldY;
        bone.a = static_cast<float>(p.a * la + p.c * lb);
        bone.b = static_cast<float>(p.b * la + p.d * lb);
        bone.c = static_cast<float>(p.a * lc + p.c * ld);
        bone.d = static_cast<float>(p.b * lc + p.d * ld);
    }
}

template <class Visit>
void SkeletonAnimation::eachShown(Visit&& visit) const {
    // Slots are visited from first to last, so later ones are drawn over earlier ones.
    for (std::size_t i = 0; i < data_->slots.size(); ++i) {
        const Slot& slot = data_->slots[i];
        const SlotState& state = slots_[i];
        if (state.attachment.empty()) continue;
        // The skin's own attachment of that name, else the default skin's.
        const RegionAttachment* found = nullptr;
        if (auto skin = data_->skins.find(skin_); !skin_.empty() && skin != data_->skins.end())
            if (auto ofSlot = skin->second.find(static_cast<int>(i)); ofSlot != skin->second.end())
                if (auto a = ofSlot->second.find(state.attachment); a != ofSlot->second.end()) found = &a->second;
        if (!found)
            if (auto a = slot.attachments.find(state.attachment); a != slot.attachments.end()) found = &a->second;
        // An animation may key a name that no skin has; such a slot is passed over, so visitors
        // receive an attachment with a region and a texture.
        if (!found || !found->region->texture) continue;
        visit(slot, state, *found);
    }
}

namespace {
// A region attachment's place: its picture's box, centred on the attachment's place in its bone.
AffineTransform regionWorld(const AffineTransform& transform, const Bone& bone, const RegionAttachment& att) {
    AffineTransform boneWorld{bone.a, bone.b, bone.c, bone.d, bone.worldX, bone.worldY};
    double r = att.rotation * kDegrees;
    double cs = std::cos(r), sn = std::sin(r);
    AffineTransform local{cs * att.scaleX, sn * att.scaleX, -sn * att.scaleY, cs * att.scaleY, att.x, att.y};
    // The box starts with its corner at the origin. This innermost step puts its middle there, so
    // that the attachment turns and scales about its centre.
    AffineTransform centre{1, 0, 0, 1, -att.width / 2, -att.height / 2};
    return transform.concat(boneWorld).concat(local).concat(centre);
}

// Where in that box the region's picture is painted (trimmed pictures sit off its corner).
cocos2d::Rect regionDestination(const RegionAttachment& att) {
    const AtlasRegion& region = *att.region;
    // The scale from the untrimmed picture to the attachment's size. A 100 wide original shown 50
    // wide gives 0.5, so a part 60 wide packed at offset 10 is painted from 5 with a width of 30.
    // An original of size 0 would divide by zero, hence the 1.
    float sx = region.original.width > 0 ? att.width / region.original.width : 1;
    float sy = region.original.height > 0 ? att.height / region.original.height : 1;
    return cocos2d::Rect(region.offset.x * sx, region.offset.y * sy, region.rect.size.width * sx,
                         region.rect.size.height * sy);
}
}  // namespace

namespace {
// A region attachment's picture as drawn with the slot's colour over the node's.
cocos2d::TexturePaint regionPaint(const SlotColor& color, const RegionAttachment& att, cocos2d::GLubyte opacity,
                              const cocos2d::Color3B& tinted) {
    const AtlasRegion& region = *att.region;
    cocos2d::TexturePaint paint;
    paint.image = region.texture->getImage().get();
    paint.textureRect = region.rect;
    paint.rotated = region.rotated;
    paint.destination = regionDestination(att);
    // An opacity of 200 under a slot alpha of 0.5 gives 100. Clamping first keeps the product
    // within a byte, since an overshooting colour ease can leave 0 to 1.
    paint.opacity = static_cast<cocos2d::GLubyte>(std::lround(opacity * std::clamp(color.a, 0.f, 1.f)));
    auto tint = [](cocos2d::GLubyte c, float f) {
        return static_cast<cocos2d::GLubyte>(std::lround(c * std::clamp(f, 0.f, 1.f)));
    };
    paint.color = cocos2d::Color3B(tint(tinted.r, color.r), tint(tinted.g, color.g), tint(tinted.b, color.b));
    return paint;
}
}  // namespace

void SkeletonAnimation::draw(cocos2d::RenderContext& context, const AffineTransform& transform) {
    eachShown([&](const Slot& slot, const SlotState& state, const RegionAttachment& att) {
        // A mesh's corners get their bones' matrices in meshPlace, so it takes the node's
        // transform alone; a region attachment has its bone's matrix joined in by regionWorld.
        if (att.isMesh()) {
            drawMesh(context, transform, att, bones_, slot.bone,
                     displayedOpacity_ / 255.0 * std::clamp(state.color.a, 0.f, 1.f));
            return;
        }
        const Bone& bone = bones_[static_cast<std::size_t>(slot.bone)];
        cocos2d::paintTexture(context, regionWorld(transform, bone, att), cocos2d::Size(att.width, att.height),
                              regionPaint(state.color, att, displayedOpacity_, displayedColor_));
    });
}

bool SkeletonAnimation::stampPlacedLook(cocos2d::RenderStamp& stamp, const cocos2d::RenderContext& context,
                                        const AffineTransform& world) {
    // Each picture where it falls on the frame's pixels, or where it lies exactly
    // when it is drawn filtered there; a mesh follows its bones: the pose is stamped.
    bool meshes = false;
    eachShown([&](const Slot& slot, const SlotState& state, const RegionAttachment& att) {
        if (att.isMesh()) {
            meshes = true;
            return;
        }
        // The address identifies the picture: attachments stay in place in the loaded data, and
        // the same name in another skin has another address.
        stamp.add(static_cast<const void*>(&att));
        stamp.add(state.color);
        const Bone& bone = bones_[static_cast<std::size_t>(slot.bone)];
        const AffineTransform placed = regionWorld(world, bone, att);
        cocos2d::WholePixelPlace place;
        if (cocos2d::wholePixelPlace(context, placed, cocos2d::Size(att.width, att.height), regionPaint(state.color, att, displayedOpacity_, displayedColor_),
                                     place)) {
            // Movement too small to change the whole pixels covered leaves these four numbers
            // alone, so the stamp stays equal.
            for (long v : {place.x0, place.y0, place.width, place.height}) stamp.add(v);
        } else {
            stamp.add(placed);
        }
    });
    // The walk is finished first, so the stamp may already hold entries for region attachments
    // when this returns false.
    if (meshes) return false;
    stamp.add(skin_);
    return true;
}

bool SkeletonAnimation::paintExtent(const cocos2d::RenderContext& context, const AffineTransform& world,
                                    cocos2d::PaintBox& out) const {
    eachShown([&](const Slot& slot, const SlotState&, const RegionAttachment& att) {
        if (!att.isMesh()) {
            const Bone& bone = bones_[static_cast<std::size_t>(slot.bone)];
            // The trimmed part's rectangle is measured, not the whole box, because only that part
            // is painted.
            out.add(context.deviceBox(regionWorld(world, bone, att), regionDestination(att)));
            return;
        }
        // Starts inside out, so the first corner sets all four sides. A mesh without corners stays
        // inside out and is left out by the test below.
        double left = 1e300, bottom = 1e300, right = -1e300, top = -1e300;
        for (std::size_t i = 0; i < att.vertices.size(); ++i) {
            // The triangles lie between their corners, so a box around the corners in the
            // skeleton's space holds the whole mesh, whichever bones move it.
            const auto [x, y] = meshPlace(att, i, bones_, slot.bone);
            left = std::min(left, x), right = std::max(right, x);
            bottom = std::min(bottom, y), top = std::max(top, y);
        }
        if (left <= right && bottom <= top)
            out.add(context.deviceBox(world, cocos2d::Rect(float(left), float(bottom), float(right - left),
                                                           float(top - bottom))));
    });
    return true;
}

void SkeletonAnimation::stampDrawState(cocos2d::RenderStamp& stamp) {
    // The pose, not the clock: a one-shot effect that has ended, or a key
    // held for a while, lets time run on with nothing drawn differently.
    stamp.add(skin_);
    // The local angles and offsets are left out, since drawing takes nothing from a bone but these
    // six numbers.
    for (const auto& bone : bones_)
        for (float v : {bone.a, bone.b, bone.c, bone.d, bone.worldX, bone.worldY}) stamp.add(v);
    for (const auto& slot : slots_) {
        stamp.add(slot.attachment);
        stamp.add(slot.color);
    }
}

}  // namespace spine
