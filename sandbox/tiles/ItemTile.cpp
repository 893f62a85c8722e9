#include "sandbox/tiles/ItemTile.h"

#include <array>
#include <cstdint>
#include <mutex>

#include <pango/pangocairo.h>

#include "platform/foundation/Text.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"

namespace sandbox {
namespace {
constexpr platform::Size kSize{240, 160};

// Grounds white reads well on, one chosen by the name.
platform::Color groundOf(const std::string& name) {
    static const std::array<unsigned, 8> grounds = {0x1565C0, 0x2E7D32, 0xAD1457, 0x6A1B9A,
                                                     0xC62828, 0x00695C, 0x4E342E, 0x37474F};
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
    const unsigned rgb = grounds[hash % grounds.size()];
    return platform::Color::rgb((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::string ItemTile::png(const std::string& name) {
    // One tile at a time: the stand-ins' serving threads ask for tiles at once, and
    // drawing text from several threads together broke the drawing library's paths
    // (an assertion that ended the sandbox) under a journey's burst of pictures.
    static std::mutex drawing;
    std::lock_guard lock(drawing);
    auto ctx = platform::GraphicsContext::makeBitmap(kSize, 1, true);
    ctx->setFillColor(groundOf(name));
    ctx->fillRect({0, 0, kSize.width, kSize.height});
    // A layout of its own on this thread's font map: a stand-in draws on its
    // server's thread, beside the application's text on the main thread.
    cairo_t* cr = ctx->cairo();
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string("Sans Bold 26px");
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    pango_layout_set_text(layout, name.c_str(), static_cast<int>(name.size()));
    pango_layout_set_width(layout, static_cast<int>((kSize.width - 20) * PANGO_SCALE));
    pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
    int width = 0, height = 0;
    pango_layout_get_pixel_size(layout, &width, &height);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_move_to(cr, 10, (kSize.height - height) / 2);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
    const platform::Bytes bytes = ctx->makeImage()->pngData();
    return std::string(bytes.begin(), bytes.end());
}

std::optional<std::string> ItemTile::nameInPath(std::string_view path) {
    constexpr std::string_view kFolder = "/tile/", kEnd = ".png";
    const std::size_t at = path.rfind(kFolder);
    if (at == std::string_view::npos || !path.ends_with(kEnd)) return std::nullopt;
    const std::string_view encoded = path.substr(at + kFolder.size(), path.size() - at - kFolder.size() - kEnd.size());
    std::string name;
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        if (encoded[i] != '%') {
            name += encoded[i];
            continue;
        }
        const int hi = i + 2 < encoded.size() ? hexDigit(encoded[i + 1]) : -1;
        const int lo = hi >= 0 ? hexDigit(encoded[i + 2]) : -1;
        if (lo < 0) return std::nullopt;
        name += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    if (name.empty() || name.find('/') != std::string::npos || !platform::Text::isValidUtf8(name)) return std::nullopt;
    return name;
}

}  // namespace sandbox
