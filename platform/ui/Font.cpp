/*
 * Turns a font's name, weight, slant and size into a Pango description string, and measures fonts
 * through that string. The factory functions only fill in fields; pangoDescription() builds the
 * string on first use and keeps it in the value, so code that copies a font and changes a field
 * has to clear it. The metric getters go through metricsOf(), which uses the string as its cache
 * key. Faces added by registerFontFile() are then asked for with fontWithFamilySize().
 */
#include "platform/ui/Font.h"

#include <map>
#include <mutex>

#include <fmt/format.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include "platform/ui/TextLayout.h"

namespace platform {
namespace {
bool has(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

struct Metrics {
    double ascent, descent, height;
};

// Measures once per description and keeps the result for the life of the process. Fonts of
// different names that map to the same system faces, size and style share an entry. Map entries do
// not move, so the returned reference stays valid as the cache grows.
const Metrics& metricsOf(const Font& font) {
    static std::map<std::string, Metrics> cache;
    const std::string& key = font.pangoDescription();
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    PangoContext* ctx = TextLayout::measuringContext();
    PangoFontDescription* desc = pango_font_description_from_string(key.c_str());
    PangoFontMetrics* m = pango_context_get_metrics(ctx, desc, pango_language_from_string("zh-cn"));
    Metrics out{pango_font_metrics_get_ascent(m) / double(PANGO_SCALE),
                pango_font_metrics_get_descent(m) / double(PANGO_SCALE),
                pango_font_metrics_get_height(m) / double(PANGO_SCALE)};
    // A font map may report no line height; ascent plus descent then stands in for it.
    if (out.height <= 0) out.height = out.ascent + out.descent;
    pango_font_metrics_unref(m);
    pango_font_description_free(desc);
    return cache.emplace(key, out).first->second;
}
}  // namespace

Font Font::systemFontOfSize(double size) {
    Font f;
    f.size_ = size;
    return f;
}

Font Font::boldSystemFontOfSize(double size) {
    Font f;
    f.size_ = size;
    f.name_ = ".SystemFont-Bold";
    f.weight_ = FontWeight::Bold;
    return f;
}

Font Font::systemFontOfSizeWeight(double size, FontWeight weight) {
    Font f;
    f.size_ = size;
    f.weight_ = weight;
    return f;
}

Font Font::italicSystemFontOfSize(double size) {
    Font f;
    f.size_ = size;
    f.name_ = ".SystemFont-Italic";
    f.italic_ = true;
    return f;
}

Font Font::fontWithNameSize(const std::string& name, double size) {
    Font f;
    f.name_ = name;
    f.size_ = size;
    // The tests look for substrings, so order matters: "UltraLight" contains "Light" and
    // "SemiBold" contains "Bold", and the longer names must come first. A name with none of them
    // stays Regular.
    if (has(name, "UltraLight") || has(name, "Thin")) f.weight_ = FontWeight::UltraLight;
    else if (has(name, "Light")) f.weight_ = FontWeight::Light;
    else if (has(name, "Medium")) f.weight_ = FontWeight::Medium;
    else if (has(name, "Semibold") || has(name, "SemiBold")) f.weight_ = FontWeight::Semibold;
    else if (has(name, "Heavy") || has(name, "Black")) f.weight_ = FontWeight::Heavy;
    else if (has(name, "Bold")) f.weight_ = FontWeight::Bold;
    f.italic_ = has(name, "Italic") || has(name, "Oblique");
    f.mono_ = has(name, "Courier") || has(name, "Menlo") || has(name, "Mono");
    return f;
}

Font Font::fontWithNameMatrix(const std::string& name, double size, const AffineTransform& matrix) {
    Font f = fontWithNameSize(name, size);
    // Only c is read from the matrix; a c of 0 leaves the slant that the name gave.
    if (matrix.c != 0) f.italic_ = true;
    f.description_.clear();
    return f;
}

// The lock covers lookup and registration together, so two threads asking for one path add it
// once. Failures are not recorded: a later call tries the file again.
std::optional<std::string> Font::registerFontFile(const std::string& path) {
    static std::mutex lock;
    static std::map<std::string, std::string> registered;  // path → family
    std::lock_guard guard(lock);
    if (auto it = registered.find(path); it != registered.end()) return it->second;
    const auto* file = reinterpret_cast<const FcChar8*>(path.c_str());
    int faces = 0;
    FcPattern* face = FcFreeTypeQuery(file, 0, nullptr, &faces);
    if (!face) return std::nullopt;
    std::optional<std::string> family;
    FcChar8* name = nullptr;
    // The string belongs to the pattern, so it is copied before the pattern is destroyed.
    if (FcPatternGetString(face, FC_FAMILY, 0, &name) == FcResultMatch && name && *name)
        family = reinterpret_cast<const char*>(name);
    FcPatternDestroy(face);
    if (!family || !FcConfigAppFontAddFile(FcConfigGetCurrent(), file)) return std::nullopt;
    // The layouts' font map read the font list before: it reads it again.
    PangoFontMap* map = pango_context_get_font_map(TextLayout::measuringContext());
    if (PANGO_IS_FC_FONT_MAP(map)) pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(map));
    registered.emplace(path, *family);
    return family;
}

// The weight stays Regular whatever words the family name contains, unlike in fontWithNameSize().
Font Font::fontWithFamilySize(const std::string& family, double size) {
    Font f;
    f.name_ = family;
    f.family_ = family;
    f.size_ = size;
    return f;
}

Font Font::fontWithSize(double size) const {
    Font f = *this;
    f.size_ = size;
    // The copy may carry the string made for the old size, and would be drawn and measured at that
    // size.
    f.description_.clear();
    return f;
}

std::string Font::familyName() const {
    auto dash = name_.find('-');
    return dash == std::string::npos ? name_ : name_.substr(0, dash);
}

const std::string& Font::pangoDescription() const {
    if (!description_.empty()) return description_;
    const char* weight = "";
    switch (weight_) {
        case FontWeight::UltraLight: weight = " Ultra-Light"; break;
        case FontWeight::Light: weight = " Light"; break;
        case FontWeight::Regular: break;
        case FontWeight::Medium: weight = " Medium"; break;
        case FontWeight::Semibold: weight = " Semi-Bold"; break;
        case FontWeight::Bold: weight = " Bold"; break;
        case FontWeight::Heavy: weight = " Heavy"; break;
    }
    const std::string system = mono_ ? "DejaVu Sans Mono, Noto Sans Mono CJK SC" : "Noto Sans CJK SC, DejaVu Sans";
    // A family asked for by name goes first and the system faces follow as fallbacks. A semibold,
    // slanted mono font of 12.5 gives "DejaVu Sans Mono, Noto Sans Mono CJK SC Semi-Bold Oblique
    // 12.5px".
    const std::string family = family_.empty() ? system : family_ + ", " + system;
    // Sizes in px: the layout context runs at 72 dpi, so one px is one point.
    description_ = fmt::format("{}{}{} {}px", family, weight, italic_ ? " Oblique" : "", size_);
    return description_;
}

double Font::ascender() const { return metricsOf(*this).ascent; }
double Font::descender() const { return -metricsOf(*this).descent; }
double Font::lineHeight() const { return metricsOf(*this).height; }

}  // namespace platform
