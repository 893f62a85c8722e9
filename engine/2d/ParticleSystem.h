#pragma once
// Particles from a property-list description (the usual emitter keys):
// gravity or radius emitters, sizes, spins and colours from start to end, a
// texture painted in each particle's colour, additive blending or not, and
// removal of the system once it has finished when asked. Particles move in
// the system's own space.
#include <string>
#include <vector>

#include "engine/2d/Node.h"

typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo_matrix cairo_matrix_t;
namespace platform {
class Image;
}

namespace cocos2d {

class Texture2D;

class ParticleSystem : public Node {
public:
    enum class Mode { GRAVITY, RADIUS };
    // Where emitted particles live: FREE in the world (they stay where they
    // were emitted when the system moves), RELATIVE to the system's parent,
    // GROUPED in the system's own space (they move with it).
    enum class PositionType { FREE, RELATIVE, GROUPED };
    static constexpr float DURATION_INFINITY = -1;

    ~ParticleSystem() override;
    // False (and a log line) when the file cannot be read.
    bool initWithFile(const std::string& plist);
    bool initWithTotalParticles(int count);

    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_; }
    void setStartColor(const Color4F& c) { startColor_ = c; }
    const Color4F& getStartColor() const { return startColor_; }
    void setStartColorVar(const Color4F& c) { startColorVar_ = c; }
    void setEndColor(const Color4F& c) { endColor_ = c; }
    const Color4F& getEndColor() const { return endColor_; }
    void setEndColorVar(const Color4F& c) { endColorVar_ = c; }
    void setBlendAdditive(bool additive);
    bool isBlendAdditive() const { return additive_; }
    void setAutoRemoveOnFinish(bool remove) { autoRemove_ = remove; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }
    void setDuration(float d) { duration_ = d; }
    float getDuration() const { return duration_; }
    void setEmissionRate(float rate) { emissionRate_ = rate; }
    float getEmissionRate() const { return emissionRate_; }
    void setTotalParticles(int count) { total_ = count; }
    int getTotalParticles() const { return total_; }
    void setLife(float life) { life_ = life; }
    void setSpeed(float speed) { speed_ = speed; }
    void setGravity(const Vec2& g) { gravity_ = g; }
    void setPosVar(const Vec2& v) { posVar_ = v; }
    void setStartSize(float s) { startSize_ = s; }
    void setEndSize(float s) { endSize_ = s; }
    int getParticleCount() const { return static_cast<int>(particles_.size()); }
    void setPositionType(PositionType type) { positionType_ = type; }
    PositionType getPositionType() const { return positionType_; }
    bool isActive() const { return active_; }
    void stopSystem();
    void resetSystem();

    void onEnter() override;
    void update(float dt) override;
    void draw(RenderContext& context, const AffineTransform& transform) override;
    // The box round the particles that paint now.
    bool paintExtent(const RenderContext& context, const AffineTransform& world, PaintBox& out) const override;
    // Each particle's box as drawn last and as it stands now: a snowfall
    // spans the frame, its flakes cover little of it.
    bool changedPieces(const RenderContext& context, const AffineTransform& parentTransform,
                       PaintBoxes& out) const override;
    void stampDrawState(RenderStamp& stamp) override;
    const char* getClassName() const override { return "ParticleSystem"; }

protected:
    ParticleSystem() = default;

private:
    struct Particle {
        Vec2 pos, dir;
        Vec2 startPos;  // where the system was at the emission: in the world (FREE) or its parent (RELATIVE)
        Color4F color, deltaColor;
        float size = 0, deltaSize = 0, rotation = 0, deltaRotation = 0, timeToLive = 0;
        float radialAccel = 0, tangentialAccel = 0;
        float angle = 0, degreesPerSecond = 0, radius = 0, deltaRadius = 0;
        // What it painted in the last frame drawn: where, and in which colour.
        bool drawn = false, drawnExactly = false;
        PaintBox drawnBox;
        Color4F drawnColor;
    };
    void addParticle();
    // Where a particle lies in the system's own space now.
    Vec2 drawnPosition(const Particle& p) const;
    // The frame's pixels each particle that paints covers now: exactly those
    // of an upright one (`exact`), else its box at any turn.
    void particleBoxes(const RenderContext& context, const AffineTransform& world, std::vector<PaintBox>& out) const;
    PaintBox particleBox(const RenderContext& context, const AffineTransform& world, const Particle& p,
                         bool& exact) const;
    static bool paints(const Particle& p) { return p.size > 0 && p.color.a > 0; }
    // A particle that painted in the last frame drawn goes.
    void forget(const Particle& p);
    // The device matrix a particle's picture is drawn through (its pixels to the frame's).
    static cairo_matrix_t particleMatrix(const RenderContext& context, const AffineTransform& world, const Vec2& at,
                                         float rotation, double scale);
    // Where an unturned particle drawn through `m` paints, as its picture
    // scaled once to its size in whole pixels at a whole pixel: false when it
    // is turned or large, and drawn filtered through `m`.
    struct UprightPlace {
        long x, y, width, height;
    };
    static bool uprightPlace(const cairo_matrix_t& m, const platform::Image& image, UprightPlace& out);
    void paintUpright(cairo_t* cr, const UprightPlace& at, const platform::Image& image) const;
    void paintParticle(RenderContext& ctx, const AffineTransform& transform, const Particle& p,
                       const platform::Image* image, double opacity) const;

    // The particles' picture scaled to each size in whole pixels it is drawn
    // at, as an alpha mask: scaled and filtered for every particle of every frame,
    // the snow cost most of a frame.
    struct ScaledMask {
        const platform::Image* image;
        int width, height;
        cairo_surface_t* mask;
    };
    mutable std::vector<ScaledMask> masks_;
    mutable std::size_t maskBytes_ = 0;
    void dropMasks() const;
    // The last frame drawn: whether it drew the system, and the boxes the
    // particles gone since painted in; what all its particles were drawn with.
    bool boxesDrawn_ = false;
    std::vector<PaintBox> vanished_;
    const void* drawnImage_ = nullptr;
    bool drawnAdditive_ = false;
    GLubyte drawnOpacity_ = 0;

    std::vector<Particle> particles_;
    Texture2D* texture_ = nullptr;
    Mode mode_ = Mode::GRAVITY;
    PositionType positionType_ = PositionType::GROUPED;
    int total_ = 0;
    float duration_ = DURATION_INFINITY, elapsed_ = 0, emitCounter_ = 0, emissionRate_ = 0;
    float life_ = 1, lifeVar_ = 0;
    float angle_ = 90, angleVar_ = 0, speed_ = 0, speedVar_ = 0;
    Vec2 gravity_, sourcePosition_, posVar_;
    float radialAccel_ = 0, radialAccelVar_ = 0, tangentialAccel_ = 0, tangentialAccelVar_ = 0;
    float startSize_ = 0, startSizeVar_ = 0, endSize_ = -1, endSizeVar_ = 0;
    float startSpin_ = 0, startSpinVar_ = 0, endSpin_ = 0, endSpinVar_ = 0;
    float startRadius_ = 0, startRadiusVar_ = 0, endRadius_ = -1, endRadiusVar_ = 0;
    float rotatePerSecond_ = 0, rotatePerSecondVar_ = 0;
    Color4F startColor_, startColorVar_{0, 0, 0, 0}, endColor_, endColorVar_{0, 0, 0, 0};
    bool additive_ = false;
    bool autoRemove_ = false;
    bool active_ = true;
};

class ParticleSystemQuad : public ParticleSystem {
public:
    // Null (and a log line) when the file cannot be read.
    static ParticleSystemQuad* create(const std::string& plist);
    static ParticleSystemQuad* createWithTotalParticles(int count);
    const char* getClassName() const override { return "ParticleSystemQuad"; }

    ParticleSystemQuad() = default;
};

}  // namespace cocos2d
