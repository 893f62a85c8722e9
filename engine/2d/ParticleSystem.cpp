/*
 * Reads an emitter from a property list, emits and moves its particles, and paints them with
 * cairo. Each update emits, moves and then drops the dead; draw paints what is left and, when the
 * context carries a box, records what each particle painted. changedPieces later compares that
 * record with the present state to find the pixels to draw again. The boxes and the painting
 * choose between two paths by the same test, uprightPlace, and must go on agreeing, or stale
 * pixels would stay. Scaled masks are shared by the particles and live until the texture changes
 * or their budget is spent.
 */
#include "engine/2d/ParticleSystem.h"

#include <cairo.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>

#include "engine/2d/RenderContext.h"
#include "engine/2d/Texture2D.h"
#include "engine/2d/TextureCache.h"
#include "engine/base/EngineLog.h"
#include "engine/base/Macros.h"
#include "engine/base/PlistFile.h"
#include "engine/base/RandomHelper.h"
#include "platform/crypto/Base64.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Image.h"

namespace cocos2d {

namespace {
// A value may be written as a number or as text: "0.5" gives 0.5. Text that does not begin with a
// number gives 0, not the fallback, which serves only an absent key or a value of another type.
float num(const platform::Value& d, const char* key, float fallback = 0) {
    auto it = d.find(key);
    if (it == d.end()) return fallback;
    if (it->is_number()) return it->get<float>();
    if (it->is_string()) return std::strtof(it->get<std::string>().c_str(), nullptr);
    return fallback;
}
// A missing component reads as 0, so a colour without its Alpha key is fully transparent before
// the variance is added.
Color4F color(const platform::Value& d, const std::string& prefix) {
    return Color4F(num(d, (prefix + "Red").c_str()), num(d, (prefix + "Green").c_str()),
                   num(d, (prefix + "Blue").c_str()), num(d, (prefix + "Alpha").c_str()));
}
// Each call draws again, so the parts of one colour or position vary independently of each other.
float var(float v) { return v * rand_minus1_1(); }

// A gzip or zlib stream inflated, at most `limit` bytes; nothing when it is neither or is longer.
std::optional<platform::Bytes> inflated(const platform::Bytes& data, std::size_t limit) {
    z_stream z{};
    if (inflateInit2(&z, 15 + 32) != Z_OK) return std::nullopt;  // 32: either header
    z.next_in = const_cast<Bytef*>(data.data());
    z.avail_in = static_cast<uInt>(data.size());
    platform::Bytes out;
    int status = Z_OK;
    while (status == Z_OK) {
        // Output that fills the limit before the stream ends leaves status at Z_OK, which the test
        // after the loop refuses. Input cut short ends the loop too: inflate can make no progress
        // and reports an error.
        if (out.size() >= limit) break;
        const std::size_t at = out.size();
        // Room grows by up to 64 KiB a turn and is cut back below to what inflate wrote, so
        // out.size() is where the next turn goes on writing.
        out.resize(std::min(limit, at + 64 * 1024));
        z.next_out = out.data() + at;
        z.avail_out = static_cast<uInt>(out.size() - at);
        status = inflate(&z, Z_NO_FLUSH);
        out.resize(out.size() - z.avail_out);
    }
    inflateEnd(&z);
    if (status != Z_STREAM_END) return std::nullopt;
    return out;
}

// The picture a file carries inside ("textureImageData": Base64 of the
// picture's bytes, gzipped or not), or null.
Texture2D* embeddedTexture(const platform::Value& d, const std::string& plist) {
    auto it = d.find("textureImageData");
    if (it == d.end() || !it->is_string() || it->get<std::string>().empty()) return nullptr;
    std::string text = it->get<std::string>();
    // Property lists often wrap long data over indented lines, so the blanks are taken out before
    // decoding.
    std::erase_if(text, [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
    auto bytes = platform::Base64::decode(text);
    if (!bytes) {
        engineLog("particle system " + plist + ": its embedded picture is not Base64");
        return nullptr;
    }
    platform::Bytes picture = std::move(*bytes);
    // A gzip file starts with 1f 8b and a zlib stream commonly with 78, while PNG and JPEG files
    // start with neither. The size is tested first, so the indexing stays within the data.
    const bool compressed = picture.size() > 2 && ((picture[0] == 0x1f && picture[1] == 0x8b) || picture[0] == 0x78);
    if (compressed) {
        constexpr std::size_t kLargestPicture = 16 * 1024 * 1024;
        auto plain = inflated(picture, kLargestPicture);
        if (!plain) {
            engineLog("particle system " + plist + ": its embedded picture does not inflate");
            return nullptr;
        }
        picture = std::move(*plain);
    }
    auto image = platform::Image::imageWithData(picture);
    if (!image) engineLog("particle system " + plist + ": its embedded picture does not decode");
    return Texture2D::createWithImage(std::move(image), plist + "#textureImageData");
}
float clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
}  // namespace

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plist) {
    return createInitialized<ParticleSystemQuad>([&](ParticleSystemQuad* p) { return p->initWithFile(plist); });
}

ParticleSystemQuad* ParticleSystemQuad::createWithTotalParticles(int count) {
    return createInitialized<ParticleSystemQuad>([&](ParticleSystemQuad* p) { return p->initWithTotalParticles(count); });
}

ParticleSystem::~ParticleSystem() {
    // The masks are bare cairo surfaces, which the vector's own destruction would not free.
    dropMasks();
    if (texture_) texture_->release();
}

bool ParticleSystem::initWithTotalParticles(int count) {
    total_ = count;
    // A negative count is raised to 0 first, since cast to size_t it would ask for an enormous
    // reservation.
    particles_.reserve(static_cast<std::size_t>(std::max(0, count)));
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool ParticleSystem::initWithFile(const std::string& plist) {
    auto dict = loadPlistDictionary(plist);
    if (!dict) return false;
    const auto& d = *dict;
    // Comes before the other keys because it sets total_, from which the emission rate is worked
    // out further down.
    initWithTotalParticles(static_cast<int>(num(d, "maxParticles")));
    angle_ = num(d, "angle");
    angleVar_ = num(d, "angleVariance");
    duration_ = num(d, "duration", DURATION_INFINITY);
    // Of the file's blend functions only a destination factor of 1 is told apart; with any other
    // the particles are painted with the operator already set.
    additive_ = static_cast<int>(num(d, "blendFuncDestination")) == 1;
    startColor_ = color(d, "startColor");
    startColorVar_ = color(d, "startColorVariance");
    endColor_ = color(d, "finishColor");
    endColorVar_ = color(d, "finishColorVariance");
    startSize_ = num(d, "startParticleSize");
    startSizeVar_ = num(d, "startParticleSizeVariance");
    // A negative end size means that a particle keeps the size it started with, so a file without
    // the key gets particles that neither grow nor shrink.
    endSize_ = num(d, "finishParticleSize", -1);
    endSizeVar_ = num(d, "finishParticleSizeVariance");
    sourcePosition_ = Vec2(num(d, "sourcePositionx"), num(d, "sourcePositiony"));
    posVar_ = Vec2(num(d, "sourcePositionVariancex"), num(d, "sourcePositionVariancey"));
    startSpin_ = num(d, "rotationStart");
    startSpinVar_ = num(d, "rotationStartVariance");
    endSpin_ = num(d, "rotationEnd");
    endSpinVar_ = num(d, "rotationEndVariance");
    mode_ = static_cast<int>(num(d, "emitterType")) == 1 ? Mode::RADIUS : Mode::GRAVITY;
    gravity_ = Vec2(num(d, "gravityx"), num(d, "gravityy"));
    speed_ = num(d, "speed");
    speedVar_ = num(d, "speedVariance");
    radialAccel_ = num(d, "radialAcceleration");
    radialAccelVar_ = num(d, "radialAccelVariance");
    tangentialAccel_ = num(d, "tangentialAcceleration");
    tangentialAccelVar_ = num(d, "tangentialAccelVariance");
    // Radius emitters run from maxRadius at birth to minRadius at death. A file without minRadius
    // reads 0, so its particles close in on the centre.
    startRadius_ = num(d, "maxRadius");
    startRadiusVar_ = num(d, "maxRadiusVariance");
    endRadius_ = num(d, "minRadius");
    endRadiusVar_ = num(d, "minRadiusVariance");
    rotatePerSecond_ = num(d, "rotatePerSecond");
    rotatePerSecondVar_ = num(d, "rotatePerSecondVariance");
    life_ = num(d, "particleLifespan", 1);
    lifeVar_ = num(d, "particleLifespanVariance");
    // The rate that keeps about total_ particles alive: 100 particles living 2 seconds need 50 a
    // second. A life of 0 or less gives a rate of 0, and update then emits nothing.
    emissionRate_ = life_ > 0 ? static_cast<float>(total_) / life_ : 0;
    // A file without the key keeps its particles in the system's own space.
    switch (static_cast<int>(num(d, "positionType", 2))) {
    case 0: positionType_ = PositionType::FREE; break;
    case 1: positionType_ = PositionType::RELATIVE; break;
    default: positionType_ = PositionType::GROUPED; break;
    }
    if (auto it = d.find("textureFileName"); it != d.end() && it->is_string() && !it->get<std::string>().empty()) {
        std::filesystem::path folder = std::filesystem::path(plist).parent_path();
        std::string name = it->get<std::string>();
        // The name is looked for beside the property list first, then as it stands:
        // "fx/snow.plist" naming "flake.png" tries "fx/flake.png", then "flake.png". Without a
        // folder both would be the same path, so the second try is left out.
        auto* texture = TextureCache::getInstance()->addImage((folder / name).string());
        if (!texture && !folder.empty()) texture = TextureCache::getInstance()->addImage(name);
        setTexture(texture);
    }
    if (!texture_) setTexture(embeddedTexture(d, plist));
    if (!texture_) engineLog("particle system " + plist + ": no texture; the particles are drawn as dots");
    return true;
}

void ParticleSystem::setTexture(Texture2D* texture) {
    // Masks are looked up by the address of their image. Kept past a change of texture, one could
    // match a new image that happens to lie at the old address.
    dropMasks();
    // The new texture is retained before the old one is released, so setting the texture already
    // held cannot free it in between.
    if (texture) texture->retain();
    if (texture_) texture_->release();
    texture_ = texture;
}

void ParticleSystem::setBlendAdditive(bool additive) { additive_ = additive; }

// Ends the emission only: particles already out live on, and update goes on moving them until
// their time is up.
void ParticleSystem::stopSystem() {
    active_ = false;
    elapsed_ = duration_;
    emitCounter_ = 0;
}

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    // Their last boxes are noted before the list is cleared; otherwise the next frame would not
    // know which pixels they leave behind.
    for (const Particle& p : particles_) forget(p);
    particles_.clear();
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdateWithPriority(1);
}

// Draws a particle's start and end values once and keeps the difference as a change per second, so
// update only adds steps. An alpha going from 1 to 0 over 2 seconds becomes a step of -0.5 a
// second.
void ParticleSystem::addParticle() {
    Particle p;
    p.timeToLive = std::max(0.f, life_ + var(lifeVar_));
    p.pos = sourcePosition_ + Vec2(var(posVar_.x), var(posVar_.y));
    // Remembers where the system stood, so that drawnPosition can later take the system's own
    // movement out again. GROUPED needs no such point.
    if (positionType_ == PositionType::FREE) p.startPos = convertToWorldSpace(Vec2::ZERO);
    else if (positionType_ == PositionType::RELATIVE) p.startPos = getPosition();
    auto mixed = [](const Color4F& c, const Color4F& v) {
        return Color4F(clamp01(c.r + var(v.r)), clamp01(c.g + var(v.g)), clamp01(c.b + var(v.b)),
                       clamp01(c.a + var(v.a)));
    };
    Color4F start = mixed(startColor_, startColorVar_), end = mixed(endColor_, endColorVar_);
    p.color = start;
    // Stands in for a life of 0, which would divide by zero. Such a particle is dropped in the
    // very update that emitted it.
    float ttl = p.timeToLive > 0 ? p.timeToLive : 1;
    p.deltaColor = Color4F((end.r - start.r) / ttl, (end.g - start.g) / ttl, (end.b - start.b) / ttl,
                           (end.a - start.a) / ttl);
    p.size = std::max(0.f, startSize_ + var(startSizeVar_));
    float endSize = endSize_ < 0 ? p.size : std::max(0.f, endSize_ + var(endSizeVar_));
    p.deltaSize = (endSize - p.size) / ttl;
    p.rotation = startSpin_ + var(startSpinVar_);
    p.deltaRotation = (endSpin_ + var(endSpinVar_) - p.rotation) / ttl;
    // From degrees to radians, counted anticlockwise from the x axis: an angle of 90 at a speed of
    // 50 gives the direction (0, 50).
    float a = (angle_ + var(angleVar_)) * static_cast<float>(M_PI) / 180;
    if (mode_ == Mode::GRAVITY) {
        float s = speed_ + var(speedVar_);
        p.dir = Vec2(std::cos(a), std::sin(a)) * s;
        p.radialAccel = radialAccel_ + var(radialAccelVar_);
        p.tangentialAccel = tangentialAccel_ + var(tangentialAccelVar_);
    } else {
        p.radius = startRadius_ + var(startRadiusVar_);
        // A negative end radius keeps the particle on the circle it started on.
        float endRadius = endRadius_ < 0 ? p.radius : endRadius_ + var(endRadiusVar_);
        p.deltaRadius = (endRadius - p.radius) / ttl;
        p.angle = a;
        // Held in radians per second, as update adds it to an angle in radians: 180 in the
        // settings becomes about 3.14.
        p.degreesPerSecond = (rotatePerSecond_ + var(rotatePerSecondVar_)) * static_cast<float>(M_PI) / 180;
    }
    particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
    if (active_ && emissionRate_ > 0) {
        float rate = 1 / emissionRate_;
        // Time is saved up only while there is room for more particles. A full system would
        // otherwise store it and let out a burst as soon as some died.
        if (static_cast<int>(particles_.size()) < total_) emitCounter_ += dt;
        // Here rate is the seconds between two particles. At 50 a second it is 0.02, so a step of
        // 0.05 emits two and carries 0.01 over to the next update.
        while (static_cast<int>(particles_.size()) < total_ && emitCounter_ > rate) {
            addParticle();
            emitCounter_ -= rate;
        }
        elapsed_ += dt;
        if (duration_ != DURATION_INFINITY && duration_ < elapsed_) stopSystem();
    }
    // Particles emitted just above are moved as well, by the whole step.
    for (auto& p : particles_) {
        p.timeToLive -= dt;
        if (p.timeToLive <= 0) continue;
        if (mode_ == Mode::GRAVITY) {
            Vec2 radial;
            // The direction away from the system's origin, at length 1: (3, 4) gives (0.6, 0.8),
            // and its tangent is (-0.8, 0.6). At the origin there is no direction and the length
            // is 0, so the division is skipped.
            if (p.pos.x != 0 || p.pos.y != 0) radial = p.pos / p.pos.length();
            Vec2 tangential(-radial.y, radial.x);
            // The velocity changes first and the position then uses the new one; swapping the two
            // lines would alter every path.
            p.dir += (radial * p.radialAccel + tangential * p.tangentialAccel + gravity_) * dt;
            p.pos += p.dir * dt;
        } else {
            p.angle += p.degreesPerSecond * dt;
            p.radius += p.deltaRadius * dt;
            // The position is rebuilt from angle and radius each time, so the source position and
            // its variance do not show in this mode. Angle 0 at radius 10 lies at (-10, 0).
            p.pos = Vec2(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
        }
        p.color = Color4F(clamp01(p.color.r + p.deltaColor.r * dt), clamp01(p.color.g + p.deltaColor.g * dt),
                          clamp01(p.color.b + p.deltaColor.b * dt), clamp01(p.color.a + p.deltaColor.a * dt));
        p.size = std::max(0.f, p.size + p.deltaSize * dt);
        p.rotation += p.deltaRotation * dt;
    }
    std::erase_if(particles_, [this](const Particle& p) {
        if (p.timeToLive > 0) return false;
        // The test runs once for each particle, so each one that goes leaves its box exactly once.
        forget(p);
        return true;
    });
    // Waits until the last particle has died, not merely until the emission stops. Removal can let
    // go of the last reference to this system, so it comes last and no member is touched after it.
    if (!active_ && particles_.empty() && autoRemove_) {
        unscheduleUpdate();
        removeFromParentAndCleanup(true);
    }
}

// Shifts a particle against the system's own movement. A RELATIVE one emitted with the system at
// (100, 0) is drawn 30 to the left once the system stands at (130, 0), and so stays put in the
// parent. FREE does the same through world space, which also takes in movement of the nodes above.
Vec2 ParticleSystem::drawnPosition(const Particle& p) const {
    switch (positionType_) {
    case PositionType::FREE: return p.pos + convertToNodeSpace(p.startPos);
    case PositionType::RELATIVE: return p.pos + (p.startPos - getPosition());
    default: return p.pos;
    }
}

void ParticleSystem::forget(const Particle& p) {
    // A particle that painted nothing in the last recorded frame leaves no pixels to clear.
    if (p.drawn) vanished_.push_back(p.drawnBox);
}

void ParticleSystem::draw(RenderContext& ctx, const AffineTransform& transform) {
    if (ctx.stencil) return;
    // What they paint as drawn in this frame, for the next frame's damage.
    if (ctx.box) {
        // Stands before the test for an empty list: a system whose last particles have just gone
        // must still clear vanished_, or their boxes would be reported again for every later
        // frame. A draw without ctx.box leaves the whole record as it was.
        const platform::Image* drawnWith = texture_ ? texture_->getImage().get() : nullptr;
        for (Particle& p : particles_) {
            p.drawn = paints(p);
            if (!p.drawn) continue;
            p.drawnBox = particleBox(ctx, transform, p, p.drawnExactly);
            p.drawnColor = p.color;
        }
        vanished_.clear();
        drawnImage_ = drawnWith;
        drawnAdditive_ = additive_;
        drawnOpacity_ = getOpacity();
        boxesDrawn_ = true;
    }
    if (particles_.empty()) return;
    cairo_t* cr = ctx.cr;
    cairo_save(cr);
    if (additive_) cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    const platform::Image* image = texture_ ? texture_->getImage().get() : nullptr;
    double opacity = displayedOpacity_ / 255.0;
    // Each particle through the frame's clip where it lies alone: through all
    // of it, each paint cost a pass over its hundreds of boxes.
    const bool ownClips = ctx.onlyFrameClip && ctx.damage && ctx.damage->region;
    // Allowed only because the frame's clip is the sole one in force. Each particle that crosses
    // its edge gets a clip of its own below, and the outer cairo_restore brings the frame's back.
    if (ownClips) cairo_reset_clip(cr);
    for (const auto& p : particles_) {
        if (!paints(p)) continue;
        // A particle wholly outside what this frame draws again is passed over.
        bool exact = false;
        // The box recorded above is used again where there is one. With neither a record nor
        // damage the box stays empty, and no test below looks at it.
        const PaintBox box = ctx.box ? p.drawnBox : ctx.damage ? particleBox(ctx, transform, p, exact) : PaintBox{};
        if (ctx.damage && !ctx.damage->intersects(box)) continue;
        // A particle wholly inside the damage needs no clip; only one across its edge pays for
        // one, inside its own save and restore so that it does not narrow the next particle's.
        const bool clipped = ownClips && !ctx.damage->contains(box);
        if (clipped) {
            cairo_save(cr);
            ctx.damage->clipWithin(cr, box);
        }
        paintParticle(ctx, transform, p, image, opacity);
        if (clipped) cairo_restore(cr);
    }
    cairo_restore(cr);
}

void ParticleSystem::paintParticle(RenderContext& ctx, const AffineTransform& transform, const Particle& p,
                                   const platform::Image* image, double opacity) const {
    cairo_t* cr = ctx.cr;
    const Vec2 at = drawnPosition(p);
    // The picture serves only as a mask, so its own colours do not show: the particle's colour is
    // painted through the picture's alpha.
    cairo_set_source_rgba(cr, p.color.r, p.color.g, p.color.b, p.color.a * opacity);
    if (image) {
        // The size is the picture's width in the system's space: a picture 32 pixels wide at size
        // 16 is scaled by 0.5, and its height follows. A width of 0 is counted as 1 to keep the
        // division defined.
        const cairo_matrix_t m = particleMatrix(ctx, transform, at, p.rotation, p.size / std::max(1, image->pixelWidth()));
        UprightPlace place;
        if (uprightPlace(m, *image, place)) {
            paintUpright(cr, place, *image);
        } else {
            cairo_set_matrix(cr, &m);
            // Offset by half the picture, so that it turns and scales about its centre.
            cairo_mask_surface(cr, image->surface(), -image->pixelWidth() / 2.0, -image->pixelHeight() / 2.0);
        }
    } else {
        ctx.apply(transform);
        cairo_translate(cr, at.x, at.y);
        cairo_arc(cr, 0, 0, p.size / 2, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

cairo_matrix_t ParticleSystem::particleMatrix(const RenderContext& context, const AffineTransform& world,
                                              const Vec2& at, float rotation, double scale) {
    // The same steps, in the same order, as drawing through the context's own matrix.
    cairo_matrix_t m = context.deviceMatrix(world);
    cairo_matrix_translate(&m, at.x, at.y);
    cairo_matrix_rotate(&m, -rotation * M_PI / 180);  // clockwise, as node rotations turn
    // Picture rows run down while node space runs up. The negative y scale sets the picture
    // upright, and under a device matrix that flips y it gives the positive yy that uprightPlace
    // asks for.
    cairo_matrix_scale(&m, scale, -scale);
    return m;
}

bool ParticleSystem::uprightPlace(const cairo_matrix_t& m, const platform::Image& image, UprightPlace& out) {
    // Compared with exactly 0, so even a full turn of 360 degrees, whose computed sine is not
    // quite 0, takes the filtered path.
    if (m.xy != 0 || m.yx != 0 || m.xx <= 0 || m.yy <= 0) return false;
    const int w = image.pixelWidth(), h = image.pixelHeight();
    // Rounded to whole pixels: a picture 33 wide at a scale of 0.5 becomes 17. With its centre at
    // 100 it then starts at 92, from 91.5 rounded up.
    const long width = std::lround(m.xx * w), height = std::lround(m.yy * h);
    constexpr long kLargest = 256;  // larger particles are few; their masks would be large
    // A particle that rounds to no pixels goes to the filtered path too, where it can still leave
    // a faint trace.
    if (width < 1 || height < 1 || width > kLargest || height > kLargest) return false;
    // Centred where the particle's centre falls, on a whole pixel.
    out = UprightPlace{std::lround(m.x0 - width / 2.0), std::lround(m.y0 - height / 2.0), width, height};
    return true;
}

void ParticleSystem::paintUpright(cairo_t* cr, const UprightPlace& at, const platform::Image& image) const {
    const int w = image.pixelWidth(), h = image.pixelHeight();
    const long width = at.width, height = at.height;
    cairo_surface_t* mask = nullptr;
    // A mask depends on the picture and the size in pixels alone. Colour, opacity and place come
    // in at painting, so particles differing only in those share one.
    for (const ScaledMask& kept : masks_)
        if (kept.image == &image && kept.width == width && kept.height == height) mask = kept.mask;
    if (!mask) {
        constexpr std::size_t kBudget = 4u << 20;  // the sizes a system's particles pass through, at most
        // Its alpha alone: a colour through an alpha mask has a fast path of
        // its own, through a mask of four channels it went pixel by pixel.
        mask = cairo_image_surface_create(CAIRO_FORMAT_A8, int(width), int(height));
        const std::size_t bytes = std::size_t(cairo_image_surface_get_stride(mask)) * std::size_t(height);
        // Past the budget all masks go at once, before the new one joins the list, so the new one
        // survives. At 256 by 256 a mask takes 64 KiB, so 64 fit and the next empties the list.
        if (maskBytes_ + bytes > kBudget) dropMasks();
        cairo_t* scale = cairo_create(mask);
        // Width and height are scaled apart, so the picture fills the rounded size exactly.
        cairo_scale(scale, double(width) / w, double(height) / h);
        cairo_set_source_surface(scale, image.surface(), 0, 0);
        cairo_paint(scale);
        cairo_destroy(scale);
        masks_.push_back(ScaledMask{&image, int(width), int(height), mask});
        maskBytes_ += bytes;
    }
    // The mask is already in the frame's pixels and lies on a whole one, so it is laid down
    // without further scaling or filtering.
    cairo_identity_matrix(cr);
    cairo_mask_surface(cr, mask, double(at.x), double(at.y));
}

void ParticleSystem::dropMasks() const {
    for (const ScaledMask& kept : masks_) cairo_surface_destroy(kept.mask);
    masks_.clear();
    maskBytes_ = 0;
}

PaintBox ParticleSystem::particleBox(const RenderContext& context, const AffineTransform& world, const Particle& p,
                                     bool& exact) const {
    const platform::Image* image = texture_ ? texture_->getImage().get() : nullptr;
    const Vec2 at = drawnPosition(p);
    UprightPlace place;
    // Makes the same choice from the same matrix as paintParticle. If the two parted, a box could
    // miss pixels that were painted.
    exact = image && uprightPlace(particleMatrix(context, world, at, p.rotation, p.size / std::max(1, image->pixelWidth())),
                                  *image, place);
    PaintBox box;
    if (exact) {
        box.addPixels(double(place.x), double(place.y), double(place.x + place.width), double(place.y + place.height));
        return box;
    }
    // A particle's picture is scaled to its size across; a taller one reaches further.
    const float reach = image ? float(std::max(image->pixelWidth(), image->pixelHeight())) / std::max(1, image->pixelWidth())
                              : 1.f;
    // Half the diagonal: the particle at any turn.
    const float half = p.size * reach * 0.7072f;
    // At size 32, a picture of 64 by 128 has a reach of 2 and a half of about 45.3, which covers
    // it at any angle. The factor is just over half the square root of 2.
    box = context.deviceBox(world, Rect(at.x - half, at.y - half, 2 * half, 2 * half));
    // Drawn on a whole pixel, a particle lies up to half a pixel off its place.
    if (box.any) box.addPixels(box.x0 - 1, box.y0 - 1, box.x1 + 1, box.y1 + 1);
    return box;
}

void ParticleSystem::particleBoxes(const RenderContext& context, const AffineTransform& world,
                                   std::vector<PaintBox>& out) const {
    bool exact = false;
    for (const auto& p : particles_)
        if (paints(p)) out.push_back(particleBox(context, world, p, exact));
}

bool ParticleSystem::paintExtent(const RenderContext& context, const AffineTransform& world, PaintBox& out) const {
    std::vector<PaintBox> boxes;
    particleBoxes(context, world, boxes);
    // With no particle that paints, out is left as it came and the answer is still true.
    for (const PaintBox& box : boxes) out.add(box);
    return true;
}

bool ParticleSystem::changedPieces(const RenderContext& context, const AffineTransform& parentTransform,
                                   PaintBoxes& out) const {
    // Children of its own paint boxes of theirs.
    if (!boxesDrawn_ || !getChildren().empty()) return false;
    for (const PaintBox& box : vanished_) out.add(box);
    const bool shown = isVisible();
    // What every particle is drawn with, as in the last frame drawn: a particle
    // drawn upright at the same pixels in the same colour paints what it painted.
    const bool sameLook = shown && drawnImage_ == (texture_ ? texture_->getImage().get() : nullptr) &&
                          drawnAdditive_ == additive_ && drawnOpacity_ == getOpacity();
    const AffineTransform world = parentTransform.concat(getNodeToParentTransform());
    for (const Particle& p : particles_) {
        if (!shown || !paints(p)) {
            // Hidden, faded or shrunk away since: only the old pixels need drawing again.
            if (p.drawn) out.add(p.drawnBox);
            continue;
        }
        bool exact = false;
        const PaintBox now = particleBox(context, world, p, exact);
        if (!p.drawn) {
            out.add(now);
            continue;
        }
        const PaintBox& was = p.drawnBox;
        // Equal boxes prove equal pixels only for particles laid on whole pixels both times. A
        // filtered one can shift by part of a pixel within its box, so it is reported even when
        // the box is the same.
        if (sameLook && exact && p.drawnExactly && p.color == p.drawnColor && was.x0 == now.x0 && was.y0 == now.y0 &&
            was.x1 == now.x1 && was.y1 == now.y1)
            continue;
        // Moved a pixel or two: the box round both costs less than the two apart.
        PaintBox both = was;
        both.add(now);
        const auto area = [](const PaintBox& b) { return (b.x1 - b.x0) * (b.y1 - b.y0); };
        // Each side is held at 0 on its own: for boxes apart both ways, two negative lengths would
        // multiply to a positive overlap.
        const double overlap = std::max(0.0, std::min(was.x1, now.x1) - std::max(was.x0, now.x0)) *
                               std::max(0.0, std::min(was.y1, now.y1) - std::max(was.y0, now.y0));
        // Two 10 by 10 boxes 2 pixels apart sideways cover 120 and so does the box round both, so
        // one is added. Moved 5 both ways they cover 175, the box round both is 225, above 218.75,
        // and they stay two.
        if (area(both) <= 1.25 * (area(was) + area(now) - overlap)) {
            out.add(both);
        } else {
            out.add(was);
            out.add(now);
        }
    }
    return true;
}

void ParticleSystem::stampDrawState(RenderStamp& stamp) {
    stamp.add(static_cast<const void*>(texture_));
    stamp.add(additive_);
    stamp.add(positionType_);
    // Only what paints: a particle shrunk to nothing or faded out lives on unseen.
    for (const auto& p : particles_) {
        if (p.size <= 0 || p.color.a <= 0) continue;
        // The drawn position, not p.pos: FREE and RELATIVE particles shift in the system's space
        // when the system moves, even if they themselves stand still.
        stamp.add(drawnPosition(p));
        stamp.add(p.size);
        stamp.add(p.rotation);
        stamp.add(p.color);
    }
}

}  // namespace cocos2d
