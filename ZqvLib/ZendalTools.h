#pragma once
// The wallet's shared helpers: time text, number and password checks, whole
// text matching, trimming, money input completion, toasts, view-tree helpers,
// UUIDs, the merge of record lists, the byte scrambler of the wallet store
// and image recognition by the first bytes. No state; the view helpers on
// the main thread.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Bytes.h"
#include "platform/foundation/ValueForward.h"

namespace platform {
class TextField;
class View;
}  // namespace platform

using ZendalText = std::optional<std::string>;

class ZendalTools {
public:
    static void resetLastOperateTime() {}
    // "yyyy-MM-dd HH:mm:ss", local time.
    static std::string getNow();
    static bool isDovra(const ZendalText& number);
    static bool isMobileNo(const ZendalText& number);
    // The whole text matches (an ICU pattern); false for a pattern that does not compile.
    static bool matchStrWithRegex(const ZendalText& text, const std::string& pattern);
    // At least 6 characters, a digit and a letter, nothing above U+007F.
    static bool passwordJudgment(const ZendalText& password);
    // True for a weak password: one character repeated, digits in a row up or
    // down, pairs, triples, a repeated pair or triple, or a part of the phone
    // number (forwards or backwards) when there is one.
    static bool passwordJudgmentPhoneNumber(const ZendalText& password, const ZendalText& phoneNumber);
    static void resignAllTextField(const std::shared_ptr<platform::View>& view);
    static std::shared_ptr<platform::View> getBaseView(const std::shared_ptr<platform::View>& view);
    static float getAbsoluteY(const std::shared_ptr<platform::View>& view);
    // Characters other than U+0020.
    static std::size_t getStringTrimLength(const ZendalText& text);
    static std::string getTrimString(const ZendalText& text);
    static std::string getNoNilString(const ZendalText& text) { return text.value_or(""); }
    // The length a digits-only field of at most `most` characters would have
    // after an edit that puts `inserted` over `replacedLength` of its
    // `currentLength` units; nothing when the edit must be refused.
    static std::optional<std::size_t> digitsLengthAfterEdit(std::size_t currentLength, std::size_t replacedLength,
                                                            const std::string& inserted, std::size_t most = 6);
    // ".5" → "0.50", "12." → "12.00", "12.5" → "12.50".
    static void inputMoneyStrHelp(const std::shared_ptr<platform::TextField>& field);
    static std::string completedMoneyText(const std::string& text);
    static void showToastContent(const std::shared_ptr<platform::View>& view, const std::string& text);
    static void showToast2Content(const std::shared_ptr<platform::View>& view, const std::string& text);
    static std::string createUUID();
    // Both lists' records, largest ORDNO first; a list alone when the other is absent or empty.
    static std::optional<platform::Value> sortTransferArrayToCardArray(const std::optional<platform::Value>& a,
                                                                       const std::optional<platform::Value>& b);
    // Its own inverse under one key; every third byte (3, 6, 9 …) stays as it is.
    static platform::Bytes encryptBytesDataWith(const std::string& key, const platform::Bytes& data);
    // The same, with the key prepared once (scrambleKey) for many calls.
    static platform::Bytes scrambleKey(const std::string& key);
    static platform::Bytes encryptBytesDataWithScrambleKey(const platform::Bytes& scrambleKey, const platform::Bytes& data);
    // The kept hexadecimal text of a scrambled value back as its text, in one pass: the same as
    // unscrambling the bytes the hex reads as (digit pairs, a digit that is none read as 0, an odd
    // last digit left out).
    static std::string scrambledHexToText(const platform::Bytes& scrambleKey, std::string_view hex);
    // 1 for the first four bytes of a JPEG file, 2 for those of a PNG file, else 0.
    static int imageType(std::uint32_t firstBytes);
};
