#pragma once
// Turns a view, a window or the whole screen into an image or a PNG file.
#include <filesystem>

#include "platform/foundation/Bytes.h"
#include "platform/ui/Image.h"

namespace platform {

class View;
class GraphicsContext;

class Renderer {
public:
    // Lays out and displays the view first; scale 0 is the screen's.
    static ImagePtr imageOfView(View& view, double scale = 0);
    // Every visible window, by level, over black.
    static ImagePtr imageOfScreen(double scale = 0);
    static Bytes pngOfView(View& view, double scale = 0);
    static bool writePngOfView(View& view, const std::filesystem::path& path, double scale = 0);
    static bool writePngOfScreen(const std::filesystem::path& path, double scale = 0);
    // Draws the view with its subviews into `ctx`, its bounds at the user-space origin.
    static void renderViewInContext(View& view, GraphicsContext& ctx);
};

}  // namespace platform
