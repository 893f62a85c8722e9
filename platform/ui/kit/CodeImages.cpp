/*
 * Turns text into QR and Code 128 pictures in two stages: first a pattern of dark and light
 * modules, then filled rectangles in a bitmap. For Code 128 the pattern itself is built from a
 * list of symbol numbers with a check symbol. Text that can't be encoded gives an empty optional
 * in the early stages and a null image at the end, so callers must check for null.
 */
#include "platform/ui/kit/CodeImages.h"

#include <qrencode.h>

#include <cctype>

#include "platform/ui/GraphicsContext.h"

namespace platform {

// ---- QR ----

std::optional<std::vector<std::vector<bool>>> QRCodeImage::modulesForText(const std::string& text) {
    if (text.empty()) return std::nullopt;
    // Encodes the text as raw bytes, so its length is counted in bytes and not characters. Version
    // 0 lets the library pick the smallest symbol that fits, and level L is the lowest error
    // correction.
    QRcode* code = QRcode_encodeData(static_cast<int>(text.size()), reinterpret_cast<const unsigned char*>(text.data()),
                                     0, QR_ECLEVEL_L);
    if (!code) return std::nullopt;
    std::vector<std::vector<bool>> rows(code->width, std::vector<bool>(code->width));
    // The library stores the modules row by row, one byte each, with the dark flag in the lowest
    // bit; the other bits are masked off.
    for (int y = 0; y < code->width; ++y)
        for (int x = 0; x < code->width; ++x) rows[y][x] = code->data[y * code->width + x] & 1;
    QRcode_free(code);
    return rows;
}

ImagePtr QRCodeImage::imageWithTextSize(const std::string& text, int pixels) {
    auto modules = modulesForText(text);
    if (!modules || pixels <= 0) return nullptr;
    double n = static_cast<double>(modules->size());
    // Leaves a margin of 3 modules on each side: 21 modules in 270 pixels give m = 270 / 27 = 10,
    // and the first module starts at 30. The module size need not be whole.
    double m = pixels / (n + 6);
    auto ctx = GraphicsContext::makeBitmap({static_cast<double>(pixels), static_cast<double>(pixels)}, 1);
    ctx->setFillColor(Color::black());
    for (std::size_t y = 0; y < modules->size(); ++y)
        for (std::size_t x = 0; x < modules->size(); ++x)
            if ((*modules)[y][x]) ctx->fillRect(Rect((x + 3) * m, (y + 3) * m, m, m));
    return ctx->makeImage();
}

// ---- Code 128 ----

namespace {

// Bar and space widths of the 107 symbols; the stop symbol has a final bar.
const char* const kPatterns[107] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213", "221312",
    "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132", "221231", "213212",
    "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211", "212123", "212321", "232121",
    "111323", "131123", "131321", "112313", "132113", "132311", "211313", "231113", "231311", "112133", "112331",
    "132131", "113123", "113321", "133121", "313121", "211331", "231131", "213113", "213311", "213131", "311123",
    "311321", "331121", "312113", "312311", "332111", "314111", "221411", "431111", "111224", "111422", "121124",
    "121421", "141122", "141221", "112214", "112412", "122114", "122411", "142112", "142211", "241211", "221114",
    "413111", "241112", "134111", "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112",
    "421211", "212141", "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311",
    "113141", "114131", "311141", "411131", "211412", "211214", "211232", "2331112"};
// These are symbol numbers and at the same time indexes into kPatterns.
constexpr int kStartB = 104, kStartC = 105, kStop = 106;

}  // namespace

std::optional<std::vector<int>> BarcodeImage::code128Symbols(const std::string& text) {
    if (text.empty()) return std::nullopt;
    // Code set C packs two digits into a symbol, so it is used for an even number of digits and
    // nothing else; other text takes set B, one symbol per character.
    bool digits = text.size() % 2 == 0;
    for (unsigned char c : text) digits = digits && std::isdigit(c);
    std::vector<int> symbols;
    if (digits) {
        symbols.push_back(kStartC);
        for (std::size_t i = 0; i < text.size(); i += 2) symbols.push_back((text[i] - '0') * 10 + (text[i + 1] - '0'));
    } else {
        symbols.push_back(kStartB);
        for (unsigned char c : text) {
            // Set B covers the codes 32 to 127; one byte outside it, such as any byte of a
            // non-ASCII UTF-8 character, rejects the whole text.
            if (c < 32 || c > 127) return std::nullopt;
            symbols.push_back(c - 32);
        }
    }
    // The start symbol counts once and each later one by its position. "1234" gives 105, 12, 34,
    // so the sum is 105 + 12 + 2 * 34 = 185 and the check symbol 185 % 103 = 82. The stop symbol
    // is added after this and is not in the sum.
    long sum = symbols[0];
    for (std::size_t i = 1; i < symbols.size(); ++i) sum += static_cast<long>(i) * symbols[i];
    symbols.push_back(static_cast<int>(sum % 103));
    symbols.push_back(kStop);
    return symbols;
}

std::optional<std::vector<bool>> BarcodeImage::code128Modules(const std::string& text) {
    auto symbols = code128Symbols(text);
    if (!symbols) return std::nullopt;
    std::vector<bool> modules;
    for (int s : *symbols) {
        // Each symbol starts with a bar, and its width digits alternate between bar and space.
        // "1234" makes four symbols of 11 modules and a stop of 13, 57 in all.
        bool bar = true;
        for (const char* w = kPatterns[s]; *w; ++w, bar = !bar) modules.insert(modules.end(), *w - '0', bar);
    }
    return modules;
}

ImagePtr BarcodeImage::code128ImageWithText(const std::string& text, bool caption, double moduleWidth,
                                            double barHeight) {
    auto modules = code128Modules(text);
    if (!modules || moduleWidth <= 0 || barHeight <= 0) return nullptr;
    // A blank strip of 10 modules on each side lets scanners find the ends of the code. With 57
    // modules of width 2 the picture is 114 + 40 = 154 wide.
    const double quiet = 10 * moduleWidth;
    Font font = Font::systemFontOfSize(14);
    double captionHeight = caption ? 20 : 0;
    Size size{static_cast<double>(modules->size()) * moduleWidth + 2 * quiet, barHeight + captionHeight};
    auto ctx = GraphicsContext::makeBitmap(size, 1, true);
    ctx->setFillColor(Color::white());
    ctx->fillRect(Rect({}, size));
    ctx->setFillColor(Color::black());
    for (std::size_t i = 0; i < modules->size(); ++i)
        if ((*modules)[i]) ctx->fillRect(Rect(quiet + i * moduleWidth, 0, moduleWidth, barHeight));
    if (caption) ctx->drawTextInRect(text, Rect(0, barHeight + 2, size.width, captionHeight - 2), font, TextAlignment::Center);
    return ctx->makeImage();
}

}  // namespace platform
