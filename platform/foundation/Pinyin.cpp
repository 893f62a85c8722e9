/*
 * Spells Chinese text in Latin letters through one ICU transliterator, built on first use and
 * shared behind a mutex. With separated syllables the whole text goes through at once; otherwise
 * it is cut into Chinese and other runs, and the spaces are taken out of the Chinese ones.
 * Upper-casing comes last, on the UTF-8 result.
 */
#include "platform/foundation/Pinyin.h"

#include <memory>
#include <mutex>

#include <unicode/translit.h>
#include <unicode/uniset.h>
#include <unicode/uscript.h>

#include "platform/foundation/Exception.h"
#include "platform/foundation/IcuSupport.h"
#include "platform/foundation/Text.h"

namespace platform {
namespace {

class Transliteration {
public:
    // A constructor that throws leaves the static unset, so the next call tries to build it again.
    static Transliteration& shared() {
        static Transliteration instance;
        return instance;
    }

    icu::UnicodeString apply(icu::UnicodeString text) {
        std::lock_guard lock(mutex_);
        transliterator_->transliterate(text);
        return text;
    }

private:
    Transliteration() {
        UErrorCode status = U_ZERO_ERROR;
        // NFD splits a letter from its marks, the next step drops the marks, and NFC joins what is
        // left.
        transliterator_.reset(icu::Transliterator::createInstance(
            "Han-Latin; NFD; [:Nonspacing Mark:] Remove; NFC", UTRANS_FORWARD, status));
        if (U_FAILURE(status) || !transliterator_)
            throw Exception("TransliteratorUnavailable", "Han-Latin: " + icu_support::errorName(status));
    }

    std::mutex mutex_;
    std::unique_ptr<icu::Transliterator> transliterator_;
};

bool isHan(UChar32 c) {
    UErrorCode status = U_ZERO_ERROR;
    return uscript_getScript(c, &status) == USCRIPT_HAN;
}

}  // namespace

std::string Pinyin::fromText(std::string_view text, PinyinOptions options) {
    auto& transliteration = Transliteration::shared();
    icu::UnicodeString result;
    const icu::UnicodeString input = icu_support::unicode(text);
    if (options.separateSyllables) {
        result = transliteration.apply(input);
    } else {
        // Each run of Chinese characters alone, so that the spaces the
        // transliteration puts between syllables can be told from the text's.
        int32_t i = 0;
        // Moves by code point, not by UTF-16 unit, so a rare character stored as a surrogate pair
        // is not cut in half.
        while (i < input.length()) {
            const bool han = isHan(input.char32At(i));
            int32_t j = i;
            while (j < input.length() && isHan(input.char32At(j)) == han) j = input.moveIndex32(j, 1);
            icu::UnicodeString part = transliteration.apply(icu::UnicodeString(input, i, j - i));
            // For "中国 人" the runs are "中国", " " and "人". The first comes back as "zhong guo" and
            // loses its space, the second keeps its own, and the result is "zhongguo ren".
            if (han) part.findAndReplace(icu::UnicodeString(u' '), icu::UnicodeString());
            result.append(part);
            i = j;
        }
    }
    std::string out = icu_support::utf8(result);
    return options.uppercase ? Text::uppercase(out) : out;
}

}  // namespace platform
