#pragma once
// Pictures of codes: QR codes through libqrencode and Code 128 bar codes.
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Image.h"

namespace platform {

class QRCodeImage {
public:
    // The modules (true = dark), row by row: the text as 8-bit data at
    // error-correction level L in the smallest version that holds it, case
    // kept. Nothing for an empty text or one too long to encode.
    static std::optional<std::vector<std::vector<bool>>> modulesForText(const std::string& text);
    // Dark squares on a transparent square bitmap of `pixels` × `pixels`,
    // each module pixels / (modules + 6) wide, with three modules of margin
    // on every side.
    static ImagePtr imageWithTextSize(const std::string& text, int pixels);
};

class BarcodeImage {
public:
    // The symbol values of a Code 128 bar code: start, data, check, stop.
    // Code set C for an even number of digits, else code set B (printable
    // ASCII); nothing for other characters or an empty text.
    static std::optional<std::vector<int>> code128Symbols(const std::string& text);
    // The modules from the first bar to the last (true = bar).
    static std::optional<std::vector<bool>> code128Modules(const std::string& text);
    // Bars `moduleWidth` points per module and `barHeight` high on white,
    // with ten modules of quiet zone on each side and, when `caption` is
    // set, the text under the bars.
    static ImagePtr code128ImageWithText(const std::string& text, bool caption = true, double moduleWidth = 2,
                                         double barHeight = 60);
};

}  // namespace platform
