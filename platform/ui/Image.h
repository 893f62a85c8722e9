#pragma once
// A bitmap image in premultiplied ARGB with a scale (pixels per point).
// Decodes PNG and JPEG; encodes PNG and JPEG; cap insets for stretching.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <cairo.h>

#include "platform/foundation/Bytes.h"
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

namespace platform {

enum class ImageRenderingMode { Automatic, AlwaysOriginal, AlwaysTemplate };

class Image {
public:
    // Takes ownership of `surface` (an image surface).
    Image(cairo_surface_t* surface, double scale);
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // From the application bundle: "name", "name.png", "name@2x.png", "name@3x.png",
    // "name.jpg" below the resources folder. Nothing when no file decodes.
    static std::shared_ptr<Image> named(const std::string& name);
    static std::shared_ptr<Image> imageWithContentsOfFile(const std::filesystem::path& path);
    // PNG or JPEG bytes; nothing for anything else or damaged data.
    static std::shared_ptr<Image> imageWithData(const Bytes& data, double scale = 1);
    // A plain image of one colour.
    static std::shared_ptr<Image> imageWithColor(const Color& color, Size size, double scale = 1);
    // Clears the cache of named images (a memory warning does this).
    static void clearNamedCache();

    Size size() const;  // points
    double scale() const { return scale_; }
    int pixelWidth() const;
    int pixelHeight() const;
    // What its decoded pixels take in memory.
    std::size_t decodedBytes() const;
    cairo_surface_t* surface() const { return surface_; }

    Bytes pngData() const;
    // A PNG of the same pixels written several times faster and somewhat
    // larger (fastest compression, one filter): for pictures made often and
    // looked at seldom, such as a session's screenshots.
    Bytes quickPngData() const;
    Bytes jpegData(double quality) const;  // quality 0..1
    bool writePng(const std::filesystem::path& path) const;

    EdgeInsets capInsets() const { return capInsets_; }
    std::shared_ptr<Image> resizableImageWithCapInsets(EdgeInsets insets) const;
    std::shared_ptr<Image> stretchableImageWithLeftCapWidthTopCapHeight(int left, int top) const;
    bool isResizable() const { return resizable_; }

    ImageRenderingMode renderingMode() const { return mode_; }
    std::shared_ptr<Image> imageWithRenderingMode(ImageRenderingMode mode) const;
    // Every pixel painted `color`, keeping the alpha: the one-colour image.
    std::shared_ptr<Image> imageWithTintColor(const Color& color) const;
    // A scaled copy drawn at `size` points (cap insets honoured).
    std::shared_ptr<Image> resizedTo(Size size) const;

    // Reads back one pixel (tests and colour pickers), un-premultiplied.
    Color colorAtPixel(int x, int y) const;
    // Whether every pixel is the same colour (fully clear counts as one).
    bool isOneColour() const;
    // The name `named` found it by (kept by resized and rendering-mode copies);
    // empty for a picture made in code or read from data.
    const std::string& name() const { return name_; }

    // Draws into `rect` (points, user space of `cr`), stretching around the cap
    // insets when resizable.
    void drawInRect(cairo_t* cr, const Rect& rect, double alpha = 1) const;

private:
    std::shared_ptr<Image> copyWith() const;
    cairo_surface_t* surface_;
    double scale_;
    EdgeInsets capInsets_;
    bool resizable_ = false;
    ImageRenderingMode mode_ = ImageRenderingMode::Automatic;
    std::string name_;
    mutable std::optional<bool> oneColour_;
};

using ImagePtr = std::shared_ptr<Image>;

}  // namespace platform
