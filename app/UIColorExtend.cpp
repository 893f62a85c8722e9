#include "app/UIColorExtend.h"

#include <mutex>

#include "platform/ui/Image.h"

using namespace platform;

namespace {

int hexPair(const std::string& text, std::size_t at) {
    int value = 0;
    for (std::size_t i = at; i < at + 2; ++i) {
        char c = text[i];
        int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (digit < 0) return 0;
        value = value * 16 + digit;
    }
    return value;
}

std::mutex& colourLock() {
    static std::mutex m;
    return m;
}

}  // namespace

Color UIColorExtend::getColor(const std::string& text) { return getColorAlpha(text, 1); }

Color UIColorExtend::getColorAlpha(const std::string& text, double alpha) {
    std::lock_guard lock(colourLock());
    if (text.size() < 6) return Color::black();
    std::string digits = text[0] == '#' ? text.substr(1) : text;
    if (digits.size() < 6) return Color::black();
    return Color::rgb(hexPair(digits, 0), hexPair(digits, 2), hexPair(digits, 4), alpha);
}

std::shared_ptr<Image> UIColorExtend::createColorImg(const std::string& text) { return createColorImgSize(text, {1, 1}); }

std::shared_ptr<Image> UIColorExtend::createColorImgAlpha(const std::string& text, double alpha) {
    return Image::imageWithColor(getColorAlpha(text, alpha), {1, 1});
}

std::shared_ptr<Image> UIColorExtend::createColorImgSize(const std::string& text, Size size) {
    return Image::imageWithColor(getColor(text), size);
}
