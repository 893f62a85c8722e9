#include "engine/2d/TexturePainter.h"

#include <cairo.h>

#include <cmath>
#include <cstddef>
#include <functional>
#include <list>
#include <utility>
#include <unordered_map>

#include "engine/2d/RenderContext.h"
#include "platform/foundation/CacheCensus.h"
#include "platform/ui/Image.h"

namespace cocos2d {

namespace {

// Pictures drawn at the same size on the device frame after frame, scaled
// once. The design resolution never matches the device's, so every picture of
// a scene is scaled, and scaling each as it was composited cost most of a
// frame. A size is scaled once it is asked for a second time, so that a
// picture whose scale moves (a breathing button) is not scaled each frame: a
// size is scaled once it is asked for in two frames drawn one after the other
// (the picture rests there). Asked for twice in one frame (a list's rows) or
// in frames apart (a list that scales in and out passes the same sizes each
// time), each size a list passed through was scaled and kept, and a few
// openings of the game's shop filled the budget with sizes that show for a
// frame.
class ScaledPictures {
public:
    // The region of `source` at `width` x `height` pixels, or null: draw it as it is.
    cairo_surface_t* find(cairo_surface_t* source, const Rect& region, int width, int height) {
        const std::size_t bytes = std::size_t(width) * std::size_t(height) * 4;
        if (bytes > kBudget / 4) return nullptr;
        const Key key{source, region.origin.x, region.origin.y, region.size.width, region.size.height, width, height};
        auto it = entries_.find(key);
        if (it == entries_.end()) {
            // The source is held while its entry lives: no other picture can take its address.
            cairo_surface_reference(source);
            ++drawnUnscaled_;
            order_.push_front(key);
            entries_.emplace(key, Entry{nullptr, order_.begin(), frame_, frame_});
            trim();
            return nullptr;
        }
        Entry& entry = it->second;
        order_.splice(order_.begin(), order_, entry.use);
        entry.lastUsed = frame_;
        if (!entry.scaled && entry.lastFrame + 1 != frame_) {
            entry.lastFrame = frame_;
            ++drawnUnscaled_;
            return nullptr;
        }
        if (!entry.scaled) {
            entry.scaled = scale(source, region, width, height);
            bytes_ += bytes;
            trim();
        }
        return entry.scaled;
    }
    // Whether find() in the next frame drawn hands out a scaled picture: it
    // is kept, or was asked for in the last frame drawn. A kept one is kept
    // on while shown, though frames drawn in part pass over it.
    bool scaledNext(cairo_surface_t* source, const Rect& region, int width, int height) {
        const auto it = entries_.find(Key{source, region.origin.x, region.origin.y, region.size.width,
                                          region.size.height, width, height});
        if (it == entries_.end()) return false;
        Entry& entry = it->second;
        if (!entry.scaled) return entry.lastFrame == frame_;
        order_.splice(order_.begin(), order_, entry.use);
        entry.lastUsed = frame_;
        return true;
    }
    std::uint64_t drawnUnscaled() const { return drawnUnscaled_; }
    // A picture not drawn for a while (a closed panel's, one the frames
    // drawn in part pass over) is let go: scaled again if it shows again.
    void nextFrame() {
        ++frame_;
        while (!order_.empty() && entries_.at(order_.back()).lastUsed + kUnusedFrames < frame_) dropLeastRecent();
    }
    std::size_t bytes() const { return bytes_; }
    std::size_t count() const { return entries_.size(); }
    static constexpr std::size_t budget() { return kBudget; }
    void clear() {
        for (auto& [key, entry] : entries_) {
            if (entry.scaled) cairo_surface_destroy(entry.scaled);
            cairo_surface_destroy(key.source);
        }
        entries_.clear();
        order_.clear();
        bytes_ = 0;
    }

private:
    static constexpr std::size_t kBudget = 24u << 20;  // scaled pixels held, at most
    static constexpr std::size_t kMostEntries = 4096;  // sizes seen once included
    static constexpr std::uint64_t kUnusedFrames = 600;  // ten seconds of frames drawn

    struct Key {
        cairo_surface_t* source;
        double x, y, w, h;
        int width, height;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            std::size_t h = std::hash<const void*>()(k.source);
            for (double v : {k.x, k.y, k.w, k.h}) h = h * 1000003u ^ std::hash<double>()(v);
            return (h * 1000003u ^ std::size_t(k.width)) * 1000003u ^ std::size_t(k.height);
        }
    };
    struct Entry {
        cairo_surface_t* scaled;
        std::list<Key>::iterator use;
        std::uint64_t lastFrame;  // the last frame it was asked for in, while not scaled
        std::uint64_t lastUsed;   // the last frame it was drawn in
    };

    static cairo_surface_t* scale(cairo_surface_t* source, const Rect& r, int width, int height) {
        cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        cairo_surface_t* region = cairo_surface_create_for_rectangle(source, r.origin.x, r.origin.y, r.size.width,
                                                                     r.size.height);
        cairo_t* cr = cairo_create(out);
        cairo_scale(cr, width / double(r.size.width), height / double(r.size.height));
        cairo_set_source_surface(cr, region, 0, 0);
        cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_destroy(region);
        return out;
    }

    void trim() {
        while ((bytes_ > kBudget || entries_.size() > kMostEntries) && !order_.empty()) dropLeastRecent();
    }

    void dropLeastRecent() {
        auto it = entries_.find(order_.back());
        if (it->second.scaled) {
            bytes_ -= std::size_t(cairo_image_surface_get_width(it->second.scaled)) *
                      std::size_t(cairo_image_surface_get_height(it->second.scaled)) * 4;
            cairo_surface_destroy(it->second.scaled);
        }
        cairo_surface_destroy(it->first.source);
        entries_.erase(it);
        order_.pop_back();
    }

    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::list<Key> order_;  // most recently drawn first
    std::size_t bytes_ = 0;
    std::uint64_t drawnUnscaled_ = 0;
    std::uint64_t frame_ = 0;
};

// Whether a region of a picture is opaque throughout, found once a picture
// and region: an opaque picture hides what lies under it.
class OpaqueRegions {
public:
    bool opaque(cairo_surface_t* source, const Rect& r) {
        const Key key{source, r.origin.x, r.origin.y, r.size.width, r.size.height};
        for (const auto& [k, known] : known_)
            if (k == key) return known;
        if (known_.size() >= kMost) clear();
        cairo_surface_reference(source);  // held: no other picture takes its address
        known_.emplace_back(key, scan(source, r));
        return known_.back().second;
    }
    void clear() {
        for (auto& [k, known] : known_) cairo_surface_destroy(k.source);
        known_.clear();
    }

private:
    static constexpr std::size_t kMost = 64;
    struct Key {
        cairo_surface_t* source;
        double x, y, w, h;
        bool operator==(const Key&) const = default;
    };
    static bool scan(cairo_surface_t* s, const Rect& r) {
        if (cairo_surface_get_type(s) != CAIRO_SURFACE_TYPE_IMAGE) return false;
        if (cairo_image_surface_get_format(s) == CAIRO_FORMAT_RGB24) return true;
        if (cairo_image_surface_get_format(s) != CAIRO_FORMAT_ARGB32) return false;
        cairo_surface_flush(s);
        const unsigned char* data = cairo_image_surface_get_data(s);
        const int stride = cairo_image_surface_get_stride(s);
        const long x0 = std::lround(r.origin.x), y0 = std::lround(r.origin.y);
        const long x1 = std::lround(r.origin.x + r.size.width), y1 = std::lround(r.origin.y + r.size.height);
        if (!data || x0 < 0 || y0 < 0 || x1 > cairo_image_surface_get_width(s) || y1 > cairo_image_surface_get_height(s))
            return false;
        for (long y = y0; y < y1; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
            for (long x = x0; x < x1; ++x)
                if ((row[x] >> 24) != 0xff) return false;
        }
        return true;
    }
    std::vector<std::pair<Key, bool>> known_;
};

OpaqueRegions& opaqueRegions() {
    static auto* regions = new OpaqueRegions();  // lives for the process, as the scaled pictures
    return *regions;
}

ScaledPictures& scaledPictures() {
    static auto* pictures = [] {
        auto* made = new ScaledPictures();  // lives for the process, as the texture cache
        platform::CacheCensus::enrol("game scaled pictures", [made] {
            return platform::CacheSize{{}, made->bytes(), made->budget(), made->count()};
        });
        return made;
    }();
    return *pictures;
}

// A box turned or mirrored on the device and shrunk to under three quarters
// of its picture: the picture is shrunk once to the box's size on the device
// and then only turned, at about its own size. Shrunk and turned in one step,
// each pixel was filtered from all the picture's pixels under it, every frame
// (a turning orchid cost a millisecond a frame).
bool paintTurnedScaledOnce(cairo_t* cr, const TexturePaint& p, const cairo_matrix_t& m, double dx, double dy,
                           const Rect& d) {
    const Rect& r = p.textureRect;
    const long width = std::lround(std::hypot(m.xx, m.yx) * d.size.width);
    const long height = std::lround(std::hypot(m.xy, m.yy) * d.size.height);
    if (width < 1 || height < 1) return false;
    if (width >= 0.75 * r.size.width && height >= 0.75 * r.size.height) return false;
    cairo_surface_t* scaled = scaledPictures().find(p.image->surface(), r, int(width), int(height));
    if (!scaled) return false;
    cairo_translate(cr, dx, dy);
    cairo_scale(cr, d.size.width / double(width), d.size.height / double(height));
    cairo_rectangle(cr, 0, 0, double(width), double(height));
    cairo_clip(cr);
    cairo_set_source_surface(cr, scaled, 0, 0);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    if (p.blend == BlendFunc::ADDITIVE) cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    cairo_paint_with_alpha(cr, p.opacity / 255.0);
    return true;
}

// A large picture painted opaque over whole pixels of the frame itself (no
// group, no clip): the pixels it hides, for the frames that follow.
constexpr long kLeastCover = 64 * 64;
void noteCover(RenderContext& ctx, const TexturePaint& p, long x0, long y0, long width, long height) {
    if (!ctx.covers || p.opacity != 255 || p.blend == BlendFunc::ADDITIVE || width * height < kLeastCover) return;
    cairo_t* cr = ctx.cr;
    if (cairo_get_group_target(cr) != cairo_get_target(cr)) return;
    cairo_surface_t* target = cairo_get_target(cr);
    double cx0 = 0, cy0 = 0, cx1 = 0, cy1 = 0;
    cairo_clip_extents(cr, &cx0, &cy0, &cx1, &cy1);  // the matrix is the device's here
    if (cx0 > 0 || cy0 > 0 || cx1 < cairo_image_surface_get_width(target) || cy1 < cairo_image_surface_get_height(target))
        return;
    if (!opaqueRegions().opaque(p.image->surface(), p.textureRect)) return;
    ctx.opaque = PaintBox{};
    ctx.opaque.addPixels(double(x0), double(y0), double(x0 + width), double(y0 + height));
}

// Paints the texture scaled once, when the box lies square on the device
// (no turn, no mirror) and its scale is no whole 1, or is turned and shrunk:
// true when it did.
// The whole pixels a box square on the device (matrix `m`) is scaled once to
// and drawn at: false when it is turned, mirrored or at its picture's own size.
bool squarePlace(const cairo_matrix_t& m, const TexturePaint& p, double dx, double dy, const Rect& d,
                 WholePixelPlace& out) {
    if (p.rotated || m.xy != 0 || m.yx != 0 || m.xx <= 0 || m.yy <= 0) return false;
    const double left = m.xx * dx + m.x0, top = m.yy * dy + m.y0;
    const long x0 = std::lround(left), y0 = std::lround(top);
    const long x1 = std::lround(left + m.xx * d.size.width), y1 = std::lround(top + m.yy * d.size.height);
    const long width = x1 - x0, height = y1 - y0;
    if (width < 1 || height < 1) return false;
    const Rect& r = p.textureRect;
    if (width == std::lround(r.size.width) && height == std::lround(r.size.height)) return false;
    out = WholePixelPlace{x0, y0, width, height};
    return true;
}

bool paintScaledOnce(RenderContext& ctx, const TexturePaint& p, double dx, double dy, const Rect& d) {
    cairo_t* cr = ctx.cr;
    if (p.rotated) return false;
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    if (m.xy != 0 || m.yx != 0 || m.xx <= 0 || m.yy <= 0) return paintTurnedScaledOnce(cr, p, m, dx, dy, d);
    WholePixelPlace place;
    if (!squarePlace(m, p, dx, dy, d, place)) return false;
    const long x0 = place.x0, y0 = place.y0, width = place.width, height = place.height;
    cairo_surface_t* scaled = scaledPictures().find(p.image->surface(), p.textureRect, int(width), int(height));
    if (!scaled) return false;
    cairo_identity_matrix(cr);
    noteCover(ctx, p, x0, y0, width, height);
    cairo_rectangle(cr, double(x0), double(y0), double(width), double(height));
    cairo_clip(cr);
    cairo_set_source_surface(cr, scaled, double(x0), double(y0));
    if (p.blend == BlendFunc::ADDITIVE) cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    cairo_paint_with_alpha(cr, p.opacity / 255.0);
    return true;
}

// The texture rectangle as a pattern of its own, padded at its edges so that
// scaling never blends in the neighbours on the sheet.
cairo_pattern_t* patternFor(const TexturePaint& p, double dx, double dy, double sx, double sy) {
    const Rect& r = p.textureRect;
    double w = p.rotated ? r.size.height : r.size.width, h = p.rotated ? r.size.width : r.size.height;
    cairo_surface_t* region = cairo_surface_create_for_rectangle(p.image->surface(), r.origin.x, r.origin.y, w, h);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(region);
    cairo_surface_destroy(region);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_matrix_t m;
    // user space (the box, y down) -> pixels of the region
    if (!p.rotated) {
        cairo_matrix_init(&m, 1 / sx, 0, 0, 1 / sy, -dx / sx, -dy / sy);
    } else {
        // frame point (u, v) lies at (height - v, u) in the region
        cairo_matrix_init(&m, 0, 1 / sx, -1 / sy, 0, r.size.height + dy / sy, -dx / sx);
    }
    cairo_pattern_set_matrix(pattern, &m);
    return pattern;
}
}  // namespace

namespace {
std::uint64_t textsDrawnPassing = 0;
}  // namespace

std::uint64_t picturesDrawnUnscaled() { return scaledPictures().drawnUnscaled() + textsDrawnPassing; }
void countTextDrawnPassing() { ++textsDrawnPassing; }
void beginPictureFrame() { scaledPictures().nextFrame(); }
std::size_t scaledPicturesBytes() { return scaledPictures().bytes(); }
void purgeScaledPictures() {
    scaledPictures().clear();
    opaqueRegions().clear();
}

namespace {
// The matrix a texture's box is drawn through: the node's space flipped y
// down at the box's height, then mirrored as the paint asks.
cairo_matrix_t boxMatrix(const RenderContext& ctx, const AffineTransform& world, const Size& box,
                         const TexturePaint& p) {
    cairo_matrix_t m = ctx.deviceMatrix(world.concat(AffineTransform{1, 0, 0, -1, 0, box.height}));
    if (p.flipX) {
        cairo_matrix_translate(&m, box.width, 0);
        cairo_matrix_scale(&m, -1, 1);
    }
    if (p.flipY) {
        cairo_matrix_translate(&m, 0, box.height);
        cairo_matrix_scale(&m, 1, -1);
    }
    return m;
}

bool paintable(const TexturePaint& p) {
    return p.image && p.textureRect.size.width > 0 && p.textureRect.size.height > 0 && p.destination.size.width > 0 &&
           p.destination.size.height > 0;
}
}  // namespace

bool wholePixelPlace(const RenderContext& ctx, const AffineTransform& world, const Size& box, const TexturePaint& p,
                     WholePixelPlace& out) {
    if (!paintable(p) || ctx.stencil || p.color != Color3B::WHITE) return false;
    const Rect& d = p.destination;
    const cairo_matrix_t m = boxMatrix(ctx, world, box, p);
    return squarePlace(m, p, d.origin.x, box.height - d.origin.y - d.size.height, d, out) &&
           scaledPictures().scaledNext(p.image->surface(), p.textureRect, int(out.width), int(out.height));
}

// The frame's pixels a box (x, y, w, h) drawn through `m` touches, with a pixel more each side.
PaintBox pixelsUnder(const cairo_matrix_t& m, double x, double y, double w, double h) {
    double left = 1e300, top = 1e300, right = -1e300, bottom = -1e300;
    for (auto [u, v] : {std::pair<double, double>{x, y}, {x + w, y}, {x, y + h}, {x + w, y + h}}) {
        double px = u, py = v;
        cairo_matrix_transform_point(&m, &px, &py);
        left = std::min(left, px), right = std::max(right, px);
        top = std::min(top, py), bottom = std::max(bottom, py);
    }
    PaintBox out;
    if (std::isfinite(left) && std::isfinite(top) && std::isfinite(right) && std::isfinite(bottom))
        out.addPixels(std::floor(left) - 1, std::floor(top) - 1, std::ceil(right) + 1, std::ceil(bottom) + 1);
    else
        out.unbounded = true;
    return out;
}

void paintTexture(RenderContext& ctx, const AffineTransform& world, const Size& box, const TexturePaint& p) {
    if (!paintable(p)) return;
    ++ctx.paints;
    cairo_t* cr = ctx.cr;
    cairo_save(cr);
    const cairo_matrix_t m = boxMatrix(ctx, world, box, p);
    cairo_set_matrix(cr, &m);
    const Rect& d = p.destination;
    double dx = d.origin.x, dy = box.height - d.origin.y - d.size.height;
    // Only the frame's clip where this picture lies: it paints inside its box.
    if (ctx.onlyFrameClip && ctx.damage && ctx.damage->region) {
        const PaintBox where = pixelsUnder(m, dx, dy, d.size.width, d.size.height);
        if (ctx.damage->contains(where)) cairo_reset_clip(cr);
        else if (!where.unbounded) ctx.damage->clipWithin(cr, where);
    }
    if (!ctx.stencil && p.color == Color3B::WHITE && paintScaledOnce(ctx, p, dx, dy, d)) {
        cairo_restore(cr);
        return;
    }
    double sx = d.size.width / p.textureRect.size.width, sy = d.size.height / p.textureRect.size.height;
    cairo_rectangle(cr, dx, dy, d.size.width, d.size.height);
    cairo_clip(cr);
    cairo_pattern_t* pattern = patternFor(p, dx, dy, sx, sy);
    if (ctx.stencil) {
        if (ctx.alphaThreshold >= 1) {
            cairo_set_source_rgba(cr, 0, 0, 0, 1);
            cairo_paint(cr);
        } else {
            cairo_set_source(cr, pattern);
            cairo_paint(cr);
        }
    } else if (p.color == Color3B::WHITE) {
        cairo_set_source(cr, pattern);
        if (p.blend == BlendFunc::ADDITIVE) cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
        cairo_paint_with_alpha(cr, p.opacity / 255.0);
    } else {
        // Tinted: the picture times the colour, inside the picture's own alpha.
        cairo_push_group(cr);
        cairo_set_source(cr, pattern);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_MULTIPLY);
        cairo_set_source_rgb(cr, p.color.r / 255.0, p.color.g / 255.0, p.color.b / 255.0);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
        cairo_set_source(cr, pattern);
        cairo_paint(cr);
        cairo_pop_group_to_source(cr);
        if (p.blend == BlendFunc::ADDITIVE) cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
        cairo_paint_with_alpha(cr, p.opacity / 255.0);
    }
    cairo_pattern_destroy(pattern);
    cairo_restore(cr);
}

void paintRect(RenderContext& ctx, const AffineTransform& world, const Rect& rect, const Color3B& color,
               GLubyte opacity) {
    if (rect.size.width <= 0 || rect.size.height <= 0) return;
    cairo_t* cr = ctx.cr;
    cairo_save(cr);
    ctx.apply(world);
    cairo_rectangle(cr, rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
    if (ctx.stencil) cairo_set_source_rgba(cr, 0, 0, 0, 1);
    else cairo_set_source_rgba(cr, color.r / 255.0, color.g / 255.0, color.b / 255.0, opacity / 255.0);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace cocos2d
