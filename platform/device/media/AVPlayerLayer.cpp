/*
 * Draws a player's current picture into a layer's bounds and describes the same state as text. The
 * drawing, the picture time and the fitted rectangle all depend on one readiness test, so until
 * the item is ready to play there is only black and no picture time. Nothing is cached here: each
 * call asks the player's current item again, so a changed item shows at the next draw.
 */
#include "platform/device/media/AVPlayerLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/device/media/detail/SegmentDecoder.h"
#include "platform/ui/GraphicsContext.h"

namespace platform {

namespace {

// "mm:ss.d" (hours after them past an hour).
std::string clockText(double t) {
    // Rounding to whole tenths comes before the split into fields, so a carry reaches the minutes:
    // 59.96 becomes 600 tenths and prints 01:00.0, not 00:60.0. Negative times print as zero.
    const long tenths = std::lround(std::max(0.0, t) * 10);
    const long s = tenths / 10;
    char text[40];
    if (s >= 3600) std::snprintf(text, sizeof text, "%ld:%02ld:%02ld.%ld", s / 3600, s / 60 % 60, s % 60, tenths % 10);
    else std::snprintf(text, sizeof text, "%02ld:%02ld.%ld", s / 60, s % 60, tenths % 10);
    return text;
}

}  // namespace

std::shared_ptr<AVPlayerLayer> AVPlayerLayer::playerLayerWithPlayer(std::shared_ptr<AVPlayer> player) {
    auto layer = std::make_shared<AVPlayerLayer>();
    layer->setPlayer(std::move(player));
    return layer;
}

bool AVPlayerLayer::isReadyForDisplay() const {
    return player_ && player_->currentItem() && player_->currentItem()->status() == AVPlayerItemStatusReadyToPlay;
}

MediaRect AVPlayerLayer::videoRectInBounds(const MediaRect& bounds) const {
    // Before readiness there is no size to fit, so the full bounds are returned, as they are for
    // plain resizing.
    if (videoGravity_ == AVLayerVideoGravityResize || !isReadyForDisplay()) return bounds;
    const MediaSize size = player_->currentItem()->presentationSize();
    if (size.width <= 0 || size.height <= 0 || bounds.width <= 0 || bounds.height <= 0) return bounds;
    const double sx = bounds.width / size.width, sy = bounds.height / size.height;
    // The smaller ratio fits the whole picture, the larger covers the bounds. A 1920x1080 picture
    // in 400x400 gives 400x225 at y offset 87.5 when fitted, or about 711x400 at x offset -156
    // when filling.
    const double scale = videoGravity_ == AVLayerVideoGravityResizeAspectFill ? std::max(sx, sy) : std::min(sx, sy);
    const double w = size.width * scale, h = size.height * scale;
    return {bounds.x + (bounds.width - w) / 2, bounds.y + (bounds.height - h) / 2, w, h};
}

double AVPlayerLayer::shownPictureTime() const {
    // -1 means no picture; shownDescription tests for a negative value.
    if (!isReadyForDisplay()) return -1;
    auto frame = player_->currentItem()->currentFrame();
    return frame ? frame->time : -1;
}

std::string AVPlayerLayer::shownDescription() const {
    if (!player_ || !player_->currentItem()) return {};
    const auto& item = player_->currentItem();
    if (item->status() == AVPlayerItemStatusFailed) return "video failed";
    if (item->status() != AVPlayerItemStatusReadyToPlay) return "video loading";
    std::string text = "video " + clockText(item->currentTime().seconds());
    if (!item->isDecodedStream()) return text + ", no picture";
    const double shown = shownPictureTime();
    if (shown < 0) return text + ", no picture yet";
    text += ", picture " + clockText(shown);
    if (!item->streamName().empty()) text += " of " + item->streamName();
    return text;
}

void AVPlayerLayer::drawInContext(GraphicsContext& ctx, const LayerState& state) {
    cairo_t* cr = ctx.cairo();
    const Rect& b = state.bounds;
    cairo_save(cr);
    cairo_rectangle(cr, b.x(), b.y(), b.width(), b.height());
    // An aspect-fill rectangle can exceed the bounds; the clip cuts off the overhang. The black
    // paint below supplies the bars around a fitted picture.
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    std::shared_ptr<const media_detail::DecodedFrame> frame;
    if (isReadyForDisplay()) frame = player_->currentItem()->currentFrame();
    if (frame && frame->width > 0 && frame->height > 0) {
        const MediaRect to = videoRectInBounds({b.x(), b.y(), b.width(), b.height()});
        // A copy of its own: a recording of this drawing may outlive the pooled picture.
        cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_RGB24, frame->width, frame->height);
        cairo_surface_flush(picture);
        unsigned char* to_pixels = cairo_image_surface_get_data(picture);
        const int stride = cairo_image_surface_get_stride(picture);
        // Copied row by row because the two strides may differ; each pixel takes 4 bytes.
        for (int row = 0; row < frame->height; ++row)
            std::memcpy(to_pixels + static_cast<std::ptrdiff_t>(row) * stride,
                        frame->pixels.data() + static_cast<std::ptrdiff_t>(row) * frame->stride,
                        static_cast<std::size_t>(frame->width) * 4);
        // Cairo must be told that the pixels were written directly, or it may use stale contents.
        cairo_surface_mark_dirty(picture);
        cairo_translate(cr, to.x, to.y);
        cairo_scale(cr, to.width / frame->width, to.height / frame->height);
        cairo_set_source_surface(cr, picture, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
        cairo_paint(cr);
        // Drops only this function's reference; the context keeps its own while the picture is its
        // source.
        cairo_surface_destroy(picture);
    }
    cairo_restore(cr);
}

}  // namespace platform
