#pragma once
// A font by the phone's names, mapped to the installed faces (Noto Sans CJK for
// Chinese and Latin, DejaVu for what it lacks). Every metric is Pango's own.
#include <optional>
#include <string>

#include "platform/ui/Geometry.h"

namespace platform {

enum class FontWeight { UltraLight, Light, Regular, Medium, Semibold, Bold, Heavy };

class Font {
public:
    Font() = default;  // the 14-point system font

    static Font systemFontOfSize(double size);
    static Font boldSystemFontOfSize(double size);
    static Font systemFontOfSizeWeight(double size, FontWeight weight);
    static Font italicSystemFontOfSize(double size);
    // "HelveticaNeue-Light", "Helvetica-Bold", "STHeitiSC-Medium"...: the weight
    // and slant come from the name's suffix; the family is mapped.
    static Font fontWithNameSize(const std::string& name, double size);
    // A slanted matrix (c != 0) gives an oblique face, as the phone's italic trick does.
    static Font fontWithNameMatrix(const std::string& name, double size, const AffineTransform& matrix);
    // The faces of a TrueType or OpenType file become usable by their family
    // name, which this gives (that of the file's first face); nothing when the
    // file is missing or holds no font.
    static std::optional<std::string> registerFontFile(const std::string& path);
    // A face of that family, installed or registered; the system fonts draw
    // what it lacks.
    static Font fontWithFamilySize(const std::string& family, double size);

    const std::string& fontName() const { return name_; }
    std::string familyName() const;
    double pointSize() const { return size_; }
    FontWeight weight() const { return weight_; }
    bool isItalic() const { return italic_; }
    Font fontWithSize(double size) const;

    double ascender() const;
    double descender() const;  // negative, as on the phone
    double lineHeight() const;

    // The Pango description string ("Noto Sans CJK SC, DejaVu Sans Bold 14px").
    const std::string& pangoDescription() const;

    bool operator==(const Font& o) const {
        return name_ == o.name_ && size_ == o.size_ && weight_ == o.weight_ && italic_ == o.italic_ && mono_ == o.mono_ &&
               family_ == o.family_;
    }

private:
    std::string name_ = ".SystemFont";
    double size_ = 14;
    FontWeight weight_ = FontWeight::Regular;
    bool italic_ = false;
    bool mono_ = false;
    std::string family_;  // a family asked for by its own name; empty: the mapped system faces
    mutable std::string description_;  // made once per font value
};

}  // namespace platform
