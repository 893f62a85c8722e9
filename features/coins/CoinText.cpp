/*
 * Reads reply fields, fills in string-table formats and shortens phone numbers for the coin
 * screens. A field that does not fit comes back as no value, and characters are counted by
 * skipping UTF-8 continuation bytes.
 */
#include "features/coins/CoinText.h"

#include <cstdio>
#include <cstdlib>

#include "app/UserContext.h"
#include "platform/foundation/Bundle.h"

namespace cointext {


// Inserted text is not scanned again, so an argument holding "%d" stays as it is. When arguments
// run out the remaining placeholders are copied literally: "%@ of %d" with just "3" gives "3 of
// %d".
std::string format(const std::string& format, std::initializer_list<std::string> arguments) {
    std::string out;
    auto next = arguments.begin();
    for (std::size_t i = 0; i < format.size(); ++i) {
        std::size_t length = 0;
        if (format.compare(i, 2, "%@") == 0 || format.compare(i, 2, "%d") == 0) length = 2;
        else if (format.compare(i, 3, "%lu") == 0) length = 3;
        if (length == 0 || next == arguments.end()) {
            out += format[i];
            continue;
        }
        out += *next++;
        i += length - 1;
    }
    return out;
}

std::optional<std::string> text(const platform::Value& object, const char* key) {
    if (!object.is_object()) return std::nullopt;
    auto it = object.find(key);
    if (it == object.end()) return std::nullopt;
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number()) return it->dump();
    return std::nullopt;
}

// For example, "5" with the sign '-' gives "-5.00MB".
std::optional<std::string> megabytes(const std::optional<std::string>& count, char sign) {
    if (!count || !UserContext::isPureFloat(count)) return std::nullopt;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%c%.2fMB", sign, std::strtod(count->c_str(), nullptr));
    return std::string(buffer);
}

namespace {
// Byte offsets of the characters' starts.
std::size_t byteOffsetOf(const std::string& text, std::size_t character) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (seen++ == character) return i;
    }
    // Past the last character the offset is the text's size, so a cut there takes the whole text.
    return text.size();
}
}  // namespace

std::optional<std::string> presentText(const platform::Value& object, const char* key) {
    if (!object.is_object()) return std::nullopt;
    auto it = object.find(key);
    if (it == object.end() || !UserContext::isNormalString(&*it)) return std::nullopt;
    return it->is_string() ? it->get<std::string>() : it->dump();
}

std::string firstCharacters(const std::string& text, std::size_t n) { return text.substr(0, byteOffsetOf(text, n)); }

std::size_t characterCount(const std::string& text) {
    std::size_t n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Text of 11 digits such as "12345678901" becomes "123****8901"; text of any other length is
// returned whole.
std::string masked(const std::string& text) {
    if (characterCount(text) != 11) return text;
    return text.substr(0, byteOffsetOf(text, 3)) + "****" + text.substr(byteOffsetOf(text, 7));
}

}  // namespace cointext
