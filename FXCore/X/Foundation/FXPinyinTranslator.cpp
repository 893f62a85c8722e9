/*
 * Turns text into upper-case pinyin by looking up each character in an index built from the
 * compiled-in table. initailizeCharacterLibrary() must have run first, or translateToPinyin() logs
 * and returns nullopt. The index is published once through an atomic pointer and is not changed or
 * freed afterwards, so translations read it without a lock.
 */
#include "FXCore/X/Foundation/FXPinyinTranslator.h"

#include <atomic>
#include <cstdint>
#include <vector>

#include "FXCore/X/Foundation/FXTraceLog.h"

namespace {

struct Entry {
    const char* syllable;
    const char* characters;  // UTF-8
};

const Entry kEntries[] = {
#include "FXCore/X/Foundation/FXPinyinTable.inc"
};

// Marks a character between first and last that no entry lists; entry numbers must therefore stay
// below 0xFFFF.
constexpr std::uint16_t kNoEntry = 0xFFFF;

struct Index {
    char32_t first = 0, last = 0;
    std::vector<std::uint16_t> entryOf;
};

std::atomic<const Index*> gIndex{nullptr};

// Decodes the next code point of well-formed UTF-8.
char32_t nextCodePoint(const unsigned char*& p) {
    char32_t c = *p++;
    if (c < 0x80) return c;
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
    // Keeps the payload bits of the lead byte. For E4 B8 AD, extra is 2 and the mask 0x0F, giving
    // 4, then 0x138, then 0x4E2D. The loop below stops at a byte that is no continuation, so a
    // cut-off sequence does not run past the terminating zero.
    c &= 0x3F >> extra;
    while (extra-- > 0 && (*p & 0xC0) == 0x80) c = (c << 6) | (*p++ & 0x3F);
    return c;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        // Three bytes are the longest form written, so callers must not pass code points above
        // 0xFFFF.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

std::size_t FXPinyinTranslator::entryCount() { return sizeof kEntries / sizeof kEntries[0]; }

void FXPinyinTranslator::initailizeCharacterLibrary() {
    if (gIndex.load()) return;
    auto* index = new Index();
    // Starts at the highest code point so that the first character lowers it; the first pass finds
    // the range, the second fills one slot per code point in it.
    index->first = 0x10FFFF;
    for (const auto& entry : kEntries)
        for (auto p = reinterpret_cast<const unsigned char*>(entry.characters); *p;) {
            char32_t c = nextCodePoint(p);
            index->first = std::min(index->first, c);
            index->last = std::max(index->last, c);
        }
    index->entryOf.assign(index->last - index->first + 1, kNoEntry);
    for (std::size_t i = 0; i < entryCount(); ++i)
        for (auto p = reinterpret_cast<const unsigned char*>(kEntries[i].characters); *p;)
            index->entryOf[nextCodePoint(p) - index->first] = static_cast<std::uint16_t>(i);
    gIndex.store(index);
}

std::optional<std::string> FXPinyinTranslator::translateToPinyin(const std::string& text) {
    const Index* index = gIndex.load();
    if (!index) {
        FXTRACE(1, kFXTraceCategoryFramework, "The translator has not been initialized!");
        return std::nullopt;
    }
    std::string out;
    for (auto p = reinterpret_cast<const unsigned char*>(text.c_str()); *p;) {
        char32_t c = nextCodePoint(p);
        if (c > 0xFFFF) continue;  // beyond one code unit: two units, neither listed
        // Low characters pass through unchanged; above them, a character without an entry is
        // dropped from the result.
        if (c < 255) {
            appendUtf8(out, c);
        } else if (c >= index->first && c <= index->last && index->entryOf[c - index->first] != kNoEntry) {
            out += kEntries[index->entryOf[c - index->first]].syllable;
        }
    }
    // upper case: ASCII letters and the Latin-1 letters that pass unchanged
    std::string upper;
    for (auto p = reinterpret_cast<const unsigned char*>(out.c_str()); *p;) {
        char32_t c = nextCodePoint(p);
        if (c >= 'a' && c <= 'z')
            c -= 32;
        else if ((c >= 0xE0 && c <= 0xFE && c != 0xF7))
            c -= 32;
        appendUtf8(upper, c);
    }
    return upper;
}
