#pragma once
// Paints a rectangle of a texture into a node's box (engine-internal): the
// shared drawing of sprites, nine-slice sprites, character maps and particles.
#include <cstddef>
#include <cstdint>

#include "engine/base/Types.h"

namespace platform {
class Image;
}

namespace cocos2d {

struct RenderContext;

struct TexturePaint {
    const platform::Image* image = nullptr;
    Rect textureRect;    // in the texture, in the frame's orientation
    bool rotated = false;  // stored a quarter turn clockwise
    Rect destination;    // in the node's box, y up
    bool flipX = false, flipY = false;
    GLubyte opacity = 255;
    Color3B color;
    BlendFunc blend;
};

// The node's box is `box` (its content size); `world` its transform.
void paintTexture(RenderContext& context, const AffineTransform& world, const Size& box, const TexturePaint& paint);
// Where `paint` lands when paintTexture draws it as its picture scaled once,
// at whole pixels of the frame (its box square on the device, the scaled
// picture kept, no tint): then a move of less than a pixel draws nothing
// different. False when it is drawn filtered at its exact place.
struct WholePixelPlace {
    long x0 = 0, y0 = 0, width = 0, height = 0;
};
bool wholePixelPlace(const RenderContext& context, const AffineTransform& world, const Size& box,
                     const TexturePaint& paint, WholePixelPlace& out);
// How many times a picture was drawn as it is at a size it is scaled once at
// from a later frame, or a text at a size it passes through (see Label): a
// frame that counts one draws differently there from the frames after it.
std::uint64_t picturesDrawnUnscaled();
// A text was drawn at a size it passes through; the next frame draws it exactly.
void countTextDrawnPassing();
// A frame's drawing begins: a picture asked for at a size again in a later
// frame than its first is scaled once and kept.
void beginPictureFrame();
// The bytes of the pictures scaled once and kept.
std::size_t scaledPicturesBytes();
// Lets go of every picture scaled once, and of the pictures they were scaled from.
void purgeScaledPictures();
// A plain rectangle of the box (empty sprites draw white).
void paintRect(RenderContext& context, const AffineTransform& world, const Rect& rect, const Color3B& color,
               GLubyte opacity);

}  // namespace cocos2d
