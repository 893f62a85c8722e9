/*
 * Text checks here rest on two tools: lengths counted in UTF-16 units, and whole-text patterns run
 * by matchStrWithRegex, which holds the only changing shared state, a cache of compiled patterns
 * behind a mutex. An absent text is treated like the empty one. The byte scrambler works in two
 * steps: scrambleKey prepares a key, and encryptBytesDataWithScrambleKey and scrambledHexToText
 * take the result. Those two must walk through the key in the same way, or scrambled text no
 * longer reads back. The other helpers walk view trees, show short messages, complete typed
 * amounts and merge record lists.
 */
#include "ZqvLib/ZendalTools.h"

#include <array>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "platform/crypto/Uuid.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Regex.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/Value.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Utf16.h"
#include "platform/ui/View.h"
#include "platform/ui/kit/ProgressHUD.h"

namespace {

// Characters as the phone counts them: UTF-16 units.
std::u16string chars(const ZendalText& text) { return platform::Text::utf16(text.value_or("")); }

// A character that is no digit counts as 0, so the run test further down reads "a12345" as 0, 1,
// 2, 3, 4, 5, an ascending run.
int digitValue(char16_t c) { return c >= u'0' && c <= u'9' ? c - u'0' : 0; }

bool isElevenCharacters(const ZendalText& text) { return chars(text).size() == 11; }

// Every complete block of `size` after the first equals the first; with
// `whole`, the password must split into such blocks exactly.
bool repeatsBlock(const std::u16string& p, std::size_t size, bool whole) {
    if (p.size() < size) return false;
    if (whole && p.size() % size != 0) return false;
    // With `whole` false a tail shorter than `size` is not compared: "12121" in blocks of 2 passes
    // on its two full blocks, the last 1 unread.
    for (std::size_t at = size; at + size <= p.size(); at += size)
        if (p.compare(at, size, p, 0, size) != 0) return false;
    return true;
}

// Every complete group of `size` holds one character `size` times, and no character is left over.
bool groupsOfEqual(const std::u16string& p, std::size_t size) {
    // The empty text must be refused here, since the loops below would find nothing unequal in it
    // and answer true.
    if (p.empty() || p.size() % size != 0) return false;
    for (std::size_t at = 0; at < p.size(); at += size)
        for (std::size_t k = 1; k < size; ++k)
            if (p[at + k] != p[at]) return false;
    return true;
}

// A text-only message that hides itself after 2 seconds; without a view nothing is shown.
void toast(const std::shared_ptr<platform::View>& view, const std::string& text, bool asDetail) {
    if (!view) return;
    auto hud = platform::ProgressHUD::showHUDAddedToAnimated(view, true);
    hud->setMode(platform::ProgressHUDMode::Text);
    if (asDetail)
        hud->setDetailsLabelText(text);
    else
        hud->setLabelText(text);
    hud->hideAfterDelay(true, 2.0);
}

// The order number is compared as a number, so "9" ranks below "10". A record that is no object,
// or whose ORDNO is missing or not a string, counts as 0. Values beyond long long are capped by
// strtoll, so two such numbers tie.
long long ordno(const platform::Value& record) {
    auto it = record.is_object() ? record.find("ORDNO") : record.end();
    if (it == record.end() || !it->is_string()) return 0;
    return std::strtoll(it->get<std::string>().c_str(), nullptr, 10);
}

}  // namespace

std::string ZendalTools::getNow() {
    static const platform::DateFormatter format("yyyy-MM-dd HH:mm:ss");
    return format.stringFromDate(platform::Date::now());
}

// The two digits after the leading 1 must be among the listed pairs: a number starting 138 passes
// here, while one starting 133 passes only isMobileNo.
bool ZendalTools::isDovra(const ZendalText& number) {
    return isElevenCharacters(number) &&
           matchStrWithRegex(number, "(^1(34|35|36|37|38|39|50|51|52|57|58|59|87|88|47)[0-9]{8}$)");
}

bool ZendalTools::isMobileNo(const ZendalText& number) {
    return isElevenCharacters(number) && matchStrWithRegex(number, "(^1(3|4|5|7|8)[0-9]{9}$)");
}

bool ZendalTools::matchStrWithRegex(const ZendalText& text, const std::string& pattern) {
    // The patterns are the code's own few; each is compiled once (a pattern that
    // does not compile is kept as such). A Regex may be shared between threads.
    static std::mutex mutex;
    static std::unordered_map<std::string, std::shared_ptr<const std::optional<platform::Regex>>> compiled;
    std::shared_ptr<const std::optional<platform::Regex>> regex;
    {
        std::lock_guard lock(mutex);
        auto it = compiled.find(pattern);
        if (it == compiled.end()) {
            if (compiled.size() >= 64) compiled.clear();  // bounded, should a caller pass patterns of its own
            // Compiling happens under the lock, so two threads asking for the same new pattern do
            // not both compile it.
            auto made = std::make_shared<const std::optional<platform::Regex>>(platform::Regex::compile(pattern));
            it = compiled.emplace(pattern, std::move(made)).first;
        }
        // The copied pointer keeps the pattern alive once the lock is gone, even if another thread
        // clears the map, so the matching below can run unlocked.
        regex = it->second;
    }
    return *regex && (*regex)->matches(text.value_or(""));
}

bool ZendalTools::passwordJudgment(const ZendalText& password) {
    // The first pattern asks for a digit; the second asks for a letter with nothing but U+0000 to
    // U+007F around it, and so is the one that bars other characters. "abc123" passes, "abcdef"
    // fails on the digit.
    return chars(password).size() > 5 && matchStrWithRegex(password, "(^.*\\d{1,}[\\x{0}-\\x{7F}]*$)") &&
           matchStrWithRegex(password, "(^[\\x{0}-\\x{7F}]*([a-z]|[A-Z]){1,}[\\x{0}-\\x{7F}]*$)");
}

bool ZendalTools::passwordJudgmentPhoneNumber(const ZendalText& password, const ZendalText& phoneNumber) {
    std::u16string p = chars(password);
    std::size_t n = p.size();
    // Finding no character that differs from the first means one character repeated. The empty
    // password ends here too and counts as weak.
    if (p.find_first_not_of(p.empty() ? u'\0' : p[0]) == std::u16string::npos) return true;
    // Both flags start true and the first step that breaks a run clears its flag: 123456 stays
    // ascending, 654321 descending. Runs do not wrap, so 7890 is none, 0 not being 9 + 1.
    bool ascending = true, descending = true;
    for (std::size_t k = 1; k < n; ++k) {
        ascending = ascending && digitValue(p[k]) == digitValue(p[k - 1]) + 1;
        descending = descending && digitValue(p[k - 1]) == digitValue(p[k]) + 1;
    }
    if (ascending || descending) return true;
    // 112233 is caught here as pairs, 111222 as triples.
    if (groupsOfEqual(p, 2) || groupsOfEqual(p, 3)) return true;
    // 121212 is caught by blocks of 2, 123123 by blocks of 3. The least lengths guarantee two
    // blocks to compare; without them a password with a single full block would count as repeated.
    if ((n >= 4 && repeatsBlock(p, 2, false)) || (n >= 6 && repeatsBlock(p, 3, false))) return true;
    // Without a phone number there is nothing to compare with.
    if (!phoneNumber || phoneNumber->empty()) return false;
    std::u16string t = chars(phoneNumber);
    // The reversed copy catches a stretch of the number typed backwards. The whole password must
    // lie within the number, so one longer than the number is not found.
    std::u16string reversed(t.rbegin(), t.rend());
    return t.find(p) != std::u16string::npos || reversed.find(p) != std::u16string::npos;
}

void ZendalTools::resignAllTextField(const std::shared_ptr<platform::View>& view) {
    if (!view) return;
    if (auto field = std::dynamic_pointer_cast<platform::TextField>(view)) field->resignFirstResponder();
    // Depth first through the whole subtree, as any field in it may be the one being edited.
    for (const auto& subview : view->subviews()) resignAllTextField(subview);
}

// A view without a superview is its own base, and null comes back as null.
std::shared_ptr<platform::View> ZendalTools::getBaseView(const std::shared_ptr<platform::View>& view) {
    auto base = view;
    while (base && base->superview()) base = base->superview();
    return base;
}

float ZendalTools::getAbsoluteY(const std::shared_ptr<platform::View>& view) {
    // Adds the frame origins of the view and all its ancestors, the topmost included. Only frames
    // count, so a scrolled ancestor's content offset does not change the result.
    double y = 0;
    for (auto v = view; v; v = v->superview()) y += v->frame().origin.y;
    return static_cast<float>(y);
}

std::size_t ZendalTools::getStringTrimLength(const ZendalText& text) { return chars(getTrimString(text)).size(); }

std::string ZendalTools::getTrimString(const ZendalText& text) {
    std::string out = text.value_or("");
    // Spaces inside the text go as well as those at its ends; tabs and line breaks stay.
    std::erase(out, ' ');
    return out;
}

std::string ZendalTools::completedMoneyText(const std::string& text) {
    // The order of the steps matters: ".5" first becomes "0.5" and only then fits the last pattern
    // to become "0.50". A text that fits none, such as "12", comes back unchanged.
    std::string out = text;
    if (matchStrWithRegex(out, "(^\\.[0-9]{1,2}$)")) out = "0" + out;
    if (matchStrWithRegex(out, "(^[0-9]{1,}\\.$)")) out += "00";
    if (matchStrWithRegex(out, "(^[0-9]{1,}\\.[0-9]$)")) out += "0";
    return out;
}

void ZendalTools::inputMoneyStrHelp(const std::shared_ptr<platform::TextField>& field) {
    if (!field || field->text().empty()) return;
    field->setText(completedMoneyText(field->text()));
}

void ZendalTools::showToastContent(const std::shared_ptr<platform::View>& view, const std::string& text) {
    toast(view, text, false);
}

void ZendalTools::showToast2Content(const std::shared_ptr<platform::View>& view, const std::string& text) {
    toast(view, text, true);
}

std::string ZendalTools::createUUID() { return platform::Uuid::create(); }

std::optional<platform::Value> ZendalTools::sortTransferArrayToCardArray(const std::optional<platform::Value>& a,
                                                                         const std::optional<platform::Value>& b) {
    auto empty = [](const std::optional<platform::Value>& list) { return !list || !list->is_array() || list->empty(); };
    // Nothing comes back only when both lists are absent; two empty ones give an empty array. A
    // list returned alone below keeps the order it came in, unsorted.
    if (!a && !b) return std::nullopt;
    if (empty(a) && !empty(b)) return b;
    if (!empty(a) && empty(b)) return a;
    platform::Value merged = platform::Value::array();
    for (const auto* list : {&a, &b})
        if (*list && (*list)->is_array())
            for (const auto& record : **list) merged.push_back(record);
    // An exchange sort, largest first: 3, 9, 7 becomes 9, 3, 7 and then 9, 7, 3. Writing the bound
    // as i + 1 keeps an empty list from wrapping the unsigned size. Records with equal numbers may
    // change places.
    for (std::size_t i = 0; i + 1 < merged.size(); ++i)
        for (std::size_t j = i + 1; j < merged.size(); ++j)
            if (ordno(merged[i]) < ordno(merged[j])) std::swap(merged[i], merged[j]);
    return merged;
}

platform::Bytes ZendalTools::scrambleKey(const std::string& key) {
    // The key is cut to as many bytes as it has UTF-16 units, which keeps an ASCII key whole and
    // shortens others. Neighbouring bytes then change places: "abcde" becomes "badce", the odd
    // last byte staying put. Values already scrambled depend on both steps.
    std::size_t m = std::min(chars(key).size(), key.size());
    platform::Bytes k(key.begin(), key.begin() + static_cast<long>(m));
    for (std::size_t i = 0; i + 1 < m; i += 2) std::swap(k[i], k[i + 1]);
    return k;
}

platform::Bytes ZendalTools::encryptBytesDataWith(const std::string& key, const platform::Bytes& data) {
    return encryptBytesDataWithScrambleKey(scrambleKey(key), data);
}

platform::Bytes ZendalTools::encryptBytesDataWithScrambleKey(const platform::Bytes& k, const platform::Bytes& data) {
    // This also keeps the loop from indexing an empty key.
    if (k.empty()) return data;
    platform::Bytes out(data.size());
    std::size_t at = 0;
    for (std::size_t j = 0; j < data.size(); ++j) {
        if (at >= k.size()) at = 0;
        // Skipped bytes use up no key byte. With a two-byte key, positions 0 to 6 take key bytes
        // 0, 1, 0, none, 1, 0, none. As the skipping depends on the position alone, a second pass
        // with XOR restores the data.
        if (j > 0 && j % 3 == 0) {
            out[j] = data[j];
        } else {
            out[j] = data[j] ^ k[at++];
        }
    }
    return out;
}

namespace {
// Each character's value as a hexadecimal digit; 0 for one that is none.
constexpr std::array<std::uint8_t, 256> kHexValues = [] {
    std::array<std::uint8_t, 256> values{};
    for (int c = '0'; c <= '9'; ++c) values[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(c - '0');
    for (int c = 'a'; c <= 'f'; ++c) values[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(c - 'a' + 10);
    for (int c = 'A'; c <= 'F'; ++c) values[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(c - 'A' + 10);
    return values;
}();
}  // namespace

std::string ZendalTools::scrambledHexToText(const platform::Bytes& k, std::string_view hex) {
    std::string out(hex.size() / 2, '\0');
    std::size_t at = 0;
    for (std::size_t j = 0; j < out.size(); ++j) {
        // The casts keep a character above 0x7F from becoming a negative index. "4a" gives 4 << 4
        // | 10, which is 74.
        const auto byte = static_cast<std::uint8_t>(kHexValues[static_cast<unsigned char>(hex[2 * j])] << 4 |
                                                    kHexValues[static_cast<unsigned char>(hex[2 * j + 1])]);
        // The same walk through the key as in encryptBytesDataWithScrambleKey; a change to one
        // needs the same change in the other.
        if (k.empty() || (j > 0 && j % 3 == 0)) {
            out[j] = static_cast<char>(byte);
        } else {
            if (at >= k.size()) at = 0;
            out[j] = static_cast<char>(byte ^ k[at++]);
        }
    }
    return out;
}

// The constants are the file's first four bytes read as a little-endian number: a PNG starts 89 50
// 4E 47, hence 0x474E5089. A JPEG whose fourth byte is not E0 gives 0.
int ZendalTools::imageType(std::uint32_t firstBytes) {
    if (firstBytes == 0xE0FFD8FF) return 1;
    if (firstBytes == 0x474E5089) return 2;
    return 0;
}

std::optional<std::size_t> ZendalTools::digitsLengthAfterEdit(std::size_t currentLength, std::size_t replacedLength,
                                                              const std::string& inserted, std::size_t most) {
    // Capping the replaced length keeps the unsigned subtraction from wrapping. With 6 units, 2 of
    // them replaced by "123", the length is 6 - 2 + 3 = 7, which a limit of 6 refuses.
    std::size_t length = currentLength - std::min(replacedLength, currentLength) + platform::utf16::length(inserted);
    if (length > most) return std::nullopt;
    // An empty insertion is a deletion and skips the pattern, which needs at least one digit.
    if (!inserted.empty() && !matchStrWithRegex(inserted, "^[0-9]{1,}$")) return std::nullopt;
    return length;
}
