/*
 * Converts property lists, XML or binary, to and from Value by way of the plist library. Reading
 * first runs a check of the raw bytes (BinaryCheck or checkXml), then the library's parser, then
 * toValue() over the resulting nodes. Writing goes through fromValue(), which also serves as a dry
 * run for isPropertyList(), and then the library's writer. Failures inside are thrown by fail();
 * tryParse(), isPropertyList() and save() turn them into results, while parse() and serialize()
 * let them through. Dates travel as a one-entry object holding seconds since 1970, shifted to the
 * library's 2001 epoch at the border.
 */
#include "platform/foundation/PropertyList.h"

#include <plist/plist.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/foundation/Exception.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/Value.h"

namespace platform {
namespace {

// Seconds from 1970-01-01 to 2001-01-01, the epoch of the library's date field.
constexpr double kEpochOffset = 978307200.0;
// The key that marks an object as a date: date() writes it, isDate() looks for it and fromValue()
// turns such an object into a date node.
constexpr std::string_view kDateKey = "$date";
constexpr std::string_view kBinaryMagic = "bplist00";
// A binary list may share objects; this caps what the shared references expand to.
constexpr std::uint64_t kMaxExpandedNodes = 16u * 1024 * 1024;

[[noreturn]] void fail(const std::string& reason) { throw Exception(PropertyList::kExceptionName, reason); }

// Frees a node with everything below it. A child handed to an array or dictionary must therefore
// be released from its own Node first, or it would be freed twice.
struct PlistDeleter {
    void operator()(plist_t p) const {
        if (p) plist_free(p);
    }
};
using Node = std::unique_ptr<void, PlistDeleter>;

// For buffers the library allocates with malloc and leaves to the caller, which delete must not
// touch.
struct MallocDeleter {
    void operator()(char* p) const { std::free(p); }
};
using CString = std::unique_ptr<char, MallocDeleter>;

// The library keeps whole seconds in a signed 32-bit field, about 68 years either side of 2001.
// Both bounds are exclusive, so the floor of an accepted value still fits the field. Infinities
// and NaN are refused, as converting them to an integer is undefined.
bool fitsDateField(double since2001) {
    return std::isfinite(since2001) && since2001 > double(std::numeric_limits<std::int32_t>::min()) &&
           since2001 < double(std::numeric_limits<std::int32_t>::max());
}

// ---------------------------------------------------------------------------
// Checks made before the library sees the bytes: it reads some malformed
// values as zero and recurses without limit on nesting, so both are refused here.

std::uint64_t readBigEndian(const std::uint8_t* p, std::size_t size) {
    // The bytes 01 02 give 1 * 256 + 2 = 258. At most 8 bytes fit the result, so callers check the
    // size first, and a 16-byte integer is read in two halves.
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < size; ++i) v = (v << 8) | p[i];
    return v;
}

// Checks a binary list in place; it does not own the bytes. run() must go first, because it fills
// the sizes and the table position that the other methods rely on. After it, objects live between
// the magic and tableOffset_, and the offset table follows them.
class BinaryCheck {
public:
    BinaryCheck(const std::uint8_t* data, std::size_t size) : d_(data), n_(size) {}

    void run() {
        // The smallest input holds the 8-byte magic and the 32-byte trailer, so 40 bytes. Without
        // this test the trailer pointer could lie before the data.
        if (n_ < kBinaryMagic.size() + 32) fail("binary list too short");
        const std::uint8_t* trailer = d_ + n_ - 32;
        offsetSize_ = trailer[6];
        refSize_ = trailer[7];
        count_ = readBigEndian(trailer + 8, 8);
        std::uint64_t top = readBigEndian(trailer + 16, 8);
        tableOffset_ = readBigEndian(trailer + 24, 8);
        std::uint64_t end = n_ - 32;
        // The upper limit keeps readBigEndian() within 64 bits, and the lower one keeps the
        // divisions by these sizes away from zero.
        if (offsetSize_ < 1 || offsetSize_ > 8 || refSize_ < 1 || refSize_ > 8) fail("bad binary trailer");
        if (count_ == 0 || top >= count_) fail("bad object count in binary list");
        // Divides instead of multiplying, since a huge count times the offset size could wrap
        // round and pass. With 30 bytes left and 2-byte offsets, at most 15 objects fit. The
        // earlier terms must stay in front: they make sure that end - tableOffset_ does not go
        // below zero. The test also bounds the arrays walk() allocates by the size of the input.
        if (tableOffset_ < kBinaryMagic.size() || tableOffset_ > end || count_ > (end - tableOffset_) / offsetSize_)
            fail("bad offset table in binary list");
        walk(top);
    }

private:
    // Expects obj below count_, which run() tests for the top object and inspect() for each
    // reference. The accepted range guarantees that the marker byte at the offset can be read.
    std::uint64_t offsetOf(std::uint64_t obj) const {
        std::uint64_t off = readBigEndian(d_ + tableOffset_ + obj * offsetSize_, offsetSize_);
        if (off < kBinaryMagic.size() || off >= tableOffset_) fail("object offset out of range in binary list");
        return off;
    }

    // Room for `bytes` more bytes at `pos` inside the object area.
    void need(std::uint64_t pos, std::uint64_t bytes) const {
        // Written as a subtraction so that a huge length cannot overflow. With the area ending at
        // 100 and pos at 98, 2 bytes pass and 3 fail.
        if (pos > tableOffset_ || bytes > tableOffset_ - pos) fail("object runs past its area in binary list");
    }

    // A low half of 0 to 14 is the length itself; 15 says that an integer object with the length
    // follows. The bytes 5F 10 14 give a 1-byte length of 20, and pos ends 3 past the marker, on
    // the first content byte.
    std::uint64_t lengthOf(std::uint64_t off, std::uint8_t info, std::uint64_t& pos) const {
        pos = off + 1;
        if (info != 0xF) return info;
        need(pos, 1);
        std::uint8_t marker = d_[pos];
        if ((marker >> 4) != 0x1 || (marker & 0xF) > 3) fail("bad length in binary list");
        std::size_t size = std::size_t(1) << (marker & 0xF);
        need(pos + 1, size);
        std::uint64_t len = readBigEndian(d_ + pos + 1, size);
        pos += 1 + size;
        return len;
    }

    // Checks one object and gives the objects it refers to.
    std::vector<std::uint64_t> inspect(std::uint64_t obj) const {
        std::uint64_t off = offsetOf(obj);
        std::uint8_t marker = d_[off];
        std::uint8_t info = marker & 0xF;
        std::uint64_t pos = 0;
        std::vector<std::uint64_t> refs;
        switch (marker >> 4) {
            case 0x0:
                // These objects are the marker byte alone, so there is no content to bound.
                if (info != 0x0 && info != 0x8 && info != 0x9 && info != 0xF) fail("bad marker in binary list");
                break;
            case 0x1: {
                if (info > 4) fail("bad integer size in binary list");
                std::size_t size = std::size_t(1) << info;
                need(off + 1, size);
                if (size == 16) {
                    // Only unsigned values above INT64_MAX take 16 bytes.
                    if (readBigEndian(d_ + off + 1, 8) != 0 ||
                        readBigEndian(d_ + off + 9, 8) > std::uint64_t(std::numeric_limits<std::int64_t>::max()))
                        fail("integer out of range in binary list");
                }
                break;
            }
            case 0x2:
                if (info != 2 && info != 3) fail("bad real size in binary list");
                need(off + 1, std::size_t(1) << info);
                break;
            case 0x3: {
                if (info != 3) fail("bad date size in binary list");
                need(off + 1, 8);
                std::uint64_t bits = readBigEndian(d_ + off + 1, 8);
                double since2001;
                // Copies the bit pattern into a double; readBigEndian() has already put the bytes
                // in the machine's order.
                std::memcpy(&since2001, &bits, sizeof since2001);
                if (!fitsDateField(since2001)) fail("date out of range in binary list");
                break;
            }
            case 0x4: {
                std::uint64_t len = lengthOf(off, info, pos);
                need(pos, len);
                break;
            }
            case 0x5: {
                std::uint64_t len = lengthOf(off, info, pos);
                need(pos, len);
                // The library's string getters abort on a NUL inside a string.
                if (std::memchr(d_ + pos, 0, len)) fail("string holds a NUL character in binary list");
                break;
            }
            case 0x6: {
                std::uint64_t len = lengthOf(off, info, pos);
                // Must precede the doubling below, which could otherwise wrap to a small number
                // and pass need().
                if (len > std::numeric_limits<std::uint64_t>::max() / 2) fail("bad string length in binary list");
                need(pos, len * 2);
                // Looks at whole 16-bit units. The bytes 41 00 00 41 hold two zeros side by side
                // but no NUL character, so they pass.
                for (std::uint64_t i = 0; i < len; ++i)
                    if (d_[pos + 2 * i] == 0 && d_[pos + 2 * i + 1] == 0)
                        fail("string holds a NUL character in binary list");
                break;
            }
            case 0x8:
                need(off + 1, std::size_t(info) + 1);
                if (info > 7) fail("bad UID size in binary list");
                break;
            case 0xA:
            case 0xC:
            case 0xD: {
                bool dict = (marker >> 4) == 0xD;
                std::uint64_t len = lengthOf(off, info, pos);
                std::uint64_t perEntry = refSize_ * (dict ? 2u : 1u);
                // Again a division, so that a large count cannot overflow. With 10 bytes left and
                // 2-byte references, a dictionary needs 4 bytes per entry and may have 2 entries.
                // It also has to come before the reserve, which would otherwise ask for whatever
                // memory the input claims.
                if (len > (tableOffset_ - std::min(pos, tableOffset_)) / perEntry) fail("container runs past its area");
                refs.reserve(len * (dict ? 2 : 1));
                for (std::uint64_t i = 0; i < len * (dict ? 2 : 1); ++i) {
                    std::uint64_t ref = readBigEndian(d_ + pos + i * refSize_, refSize_);
                    if (ref >= count_) fail("object reference out of range in binary list");
                    refs.push_back(ref);
                }
                if (dict) {
                    for (std::uint64_t i = 0; i < len; ++i) {
                        // Looks at the key's marker alone; its length and content are checked when
                        // walk() opens it like any other reference.
                        std::uint8_t keyType = d_[offsetOf(refs[i])] >> 4;
                        if (keyType != 0x5 && keyType != 0x6) fail("dictionary key is not a string in binary list");
                    }
                }
                break;
            }
            default:
                fail("unknown object type in binary list");
        }
        return refs;
    }

    // Depth-first over what the top object reaches, without recursion:
    // refuses cycles, nesting beyond kMaxDepth and runaway sharing.
    void walk(std::uint64_t top) {
        // Open means the object is on the stack, so meeting it again is a cycle. Done means its
        // height and expanded count are final and can be reused, which keeps the work in step with
        // the number of references even when objects are shared heavily.
        enum : std::uint8_t { Unseen, Open, Done };
        std::vector<std::uint8_t> state(count_, Unseen);
        std::vector<std::uint32_t> height(count_, 0);
        std::vector<std::uint64_t> expanded(count_, 0);
        // One object being walked: next is the reference to follow, height the tallest child so
        // far, and nodes the object itself plus what its children expand to.
        struct Frame {
            std::uint64_t obj;
            std::vector<std::uint64_t> refs;
            std::size_t next = 0;
            std::uint32_t height = 0;
            std::uint64_t nodes = 1;
        };
        std::vector<Frame> stack;
        auto open = [&](std::uint64_t obj) {
            // Tested before the push, so the stack holds at most kMaxDepth + 1 objects. This
            // matches toValue(), which counts the root as depth 0 and accepts kMaxDepth.
            if (stack.size() > std::size_t(PropertyList::kMaxDepth)) fail("binary list nested too deeply");
            state[obj] = Open;
            stack.push_back(Frame{obj, inspect(obj)});
        };
        auto absorb = [&](Frame& parent, std::uint32_t h, std::uint64_t nodes) {
            parent.height = std::max(parent.height, h);
            // Both terms are already capped, so the sum cannot overflow. The cap matters for
            // sharing: 25 arrays, each but the last holding the next one twice, would read as 2^25
            // - 1 nodes, above the limit of 2^24.
            parent.nodes = std::min(parent.nodes + nodes, kMaxExpandedNodes + 1);
            if (parent.nodes > kMaxExpandedNodes) fail("binary list expands too far");
        };
        open(top);
        while (!stack.empty()) {
            Frame& f = stack.back();
            if (f.next < f.refs.size()) {
                std::uint64_t ref = f.refs[f.next++];
                if (state[ref] == Open) fail("reference cycle in binary list");
                if (state[ref] == Done) {
                    absorb(f, height[ref], expanded[ref]);
                    continue;
                }
                // Pushing may move the frames and leave f dangling, so the loop starts over and
                // takes the reference afresh.
                open(ref);
                continue;
            }
            std::uint32_t h = f.height + 1;
            // The stack test sees the path by which an object was first reached. A shared object
            // may hang lower under another parent, and the height, 1 for a leaf, catches that
            // case.
            if (h > std::uint32_t(PropertyList::kMaxDepth) + 1) fail("binary list nested too deeply");
            // Copied out because pop_back() destroys the frame that f refers to.
            std::uint64_t obj = f.obj, nodes = f.nodes;
            state[obj] = Done;
            height[obj] = h;
            expanded[obj] = nodes;
            stack.pop_back();
            if (!stack.empty()) absorb(stack.back(), h, nodes);
        }
    }

    const std::uint8_t* d_;
    std::size_t n_;
    std::uint64_t offsetSize_ = 0, refSize_ = 0, count_ = 0, tableOffset_ = 0;
};

// Gives a view into the same text, empty when there is nothing but white space.
std::string_view trim(std::string_view s) {
    auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

// Accepts an optional sign, then decimal or 0x hexadecimal digits, within the signed 64-bit range.
// The sign and prefix are taken off by hand because from_chars reads neither for an unsigned
// number.
bool validInteger(std::string_view s) {
    s = trim(s);
    bool negative = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    int base = 10;
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s.remove_prefix(2);
    }
    if (s.empty()) return false;
    std::uint64_t magnitude = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude, base);
    // The end must be reached too, or "12a" would pass as 12.
    if (ec != std::errc() || end != s.data() + s.size()) return false;
    auto limit = std::uint64_t(std::numeric_limits<std::int64_t>::max());
    // The negative side reaches one further: -9223372036854775808 is accepted, the same digits
    // without the minus are not.
    return magnitude <= (negative ? limit + 1 : limit);
}

bool validReal(std::string_view s) {
    s = trim(s);
    std::string lower;
    for (char c : s) lower += char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    // These words are compared in lower case, so "NaN" and "Infinity" pass as well.
    for (auto special : {"nan", "inf", "+inf", "-inf", "infinity", "+infinity", "-infinity"})
        if (lower == special) return true;
    // from_chars accepts a leading minus but no plus. It also ignores the locale, so the decimal
    // separator is a point everywhere, and a number too large for a double is reported as an error
    // and refused.
    if (!s.empty() && s[0] == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && end == s.data() + s.size();
}

// Days from 1970-01-01 to the given civil date (proleptic Gregorian).
long long daysFromCivil(long long y, unsigned m, unsigned d) {
    // Counts years from March, so that a leap day is the last day of its year; January and
    // February belong to the year before. For 1970-01-01 y becomes 1969, era 4, yoe 369, doy 306
    // and doe 135080. Then 4 * 146097 + 135080 - 719468 is 0, as it should be.
    y -= m <= 2;
    long long era = (y >= 0 ? y : y - 399) / 400;
    unsigned yoe = unsigned(y - era * 400);
    unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + (long long)doe - 719468;
}

// "YYYY-MM-DDTHH:MM:SSZ", optionally with a fraction of a second before the Z.
bool validDate(std::string_view s) {
    s = trim(s);
    // The length is tested before the fixed positions below are read; 20 characters is the form
    // without a fraction.
    if (s.size() < 20 || s.back() != 'Z') return false;
    auto digits = [&](std::size_t at, std::size_t count, int& out) {
        out = 0;
        for (std::size_t i = at; i < at + count; ++i) {
            if (s[i] < '0' || s[i] > '9') return false;
            out = out * 10 + (s[i] - '0');
        }
        return true;
    };
    int y, mo, d, h, mi, sec;
    if (!digits(0, 4, y) || s[4] != '-' || !digits(5, 2, mo) || s[7] != '-' || !digits(8, 2, d) || s[10] != 'T' ||
        !digits(11, 2, h) || s[13] != ':' || !digits(14, 2, mi) || s[16] != ':' || !digits(17, 2, sec))
        return false;
    if (s.size() > 20) {
        // A length of 21 would be a point directly followed by the Z, with no digit between them.
        if (s[19] != '.' || s.size() == 21) return false;
        for (std::size_t i = 20; i + 1 < s.size(); ++i)
            if (s[i] < '0' || s[i] > '9') return false;
    }
    // Second 60 is let through for leap seconds.
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || sec > 60) return false;
    double epoch = double(daysFromCivil(y, unsigned(mo), unsigned(d))) * 86400.0 + h * 3600 + mi * 60 + sec;
    return fitsDateField(epoch - kEpochOffset);
}

bool validBase64(std::string_view s) {
    // Counts the characters that are not white space, padding included. "QUI=" makes 4 and passes,
    // "QUI" makes 3 and fails, and an empty value counts 0 and passes.
    std::size_t count = 0;
    for (char c : s) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
                  c == '/' || c == '=';
        if (!ok) return false;
        ++count;
    }
    // The library silently drops a trailing partial group.
    return count % 4 == 0;
}

// A light scan from one "<" to the next, not a full parser. It follows container nesting and
// checks the text of the number, date and data elements; whether tags match is left to the
// library.
void checkXml(std::string_view s) {
    // No XML text holds a NUL byte; the library would keep it inside a string.
    if (s.find('\0') != std::string_view::npos) fail("NUL byte in XML list");
    int depth = 0;
    std::size_t i = 0;
    auto skipPast = [&](std::string_view closing) {
        auto j = s.find(closing, i);
        if (j == std::string_view::npos) fail("unterminated markup in XML list");
        i = j + closing.size();
    };
    while ((i = s.find('<', i)) != std::string_view::npos) {
        std::string_view rest = s.substr(i);
        // Comments and CDATA sections also begin with "<!", so they are tested before the general
        // case below. What they contain is skipped and cannot count as tags.
        if (rest.starts_with("<!--")) {
            skipPast("-->");
            continue;
        }
        if (rest.starts_with("<![CDATA[")) {
            skipPast("]]>");
            continue;
        }
        if (rest.starts_with("<?")) {
            skipPast("?>");
            continue;
        }
        auto close = s.find('>', i);
        if (close == std::string_view::npos) fail("unterminated tag in XML list");
        if (rest.starts_with("<!")) {
            // A document type may carry declarations in brackets, each with its own ">". In that
            // case the first ">" is not its end, and the scan goes on to "]>".
            auto bracket = s.find('[', i);
            if (bracket != std::string_view::npos && bracket < close)
                skipPast("]>");
            else
                i = close + 1;
            continue;
        }
        std::string_view tag = s.substr(i + 1, close - i - 1);
        bool closing = !tag.empty() && tag.front() == '/';
        bool selfClosing = !tag.empty() && tag.back() == '/';
        if (closing) tag.remove_prefix(1);
        // Ends at white space or a slash, so "dict/" and a tag with attributes both give the bare
        // name.
        std::string_view name = tag.substr(0, tag.find_first_of(" \t\r\n/"));
        bool container = name == "array" || name == "dict";
        i = close + 1;
        if (closing) {
            if (container) --depth;
            continue;
        }
        // The order of the terms matters: depth grows for an opening container and not for an
        // empty one such as <dict/>, which has no closing tag to bring it down again.
        if (container && !selfClosing && ++depth > PropertyList::kMaxDepth) fail("XML list nested too deeply");
        bool (*check)(std::string_view) = nullptr;
        if (name == "integer") check = validInteger;
        if (name == "real") check = validReal;
        if (name == "date") check = validDate;
        if (name == "data") check = validBase64;
        if (!check) continue;
        // Stays empty for a self-closing tag, so <integer/>, <real/> and <date/> are refused,
        // while <data/> passes as empty data.
        std::string_view content;
        if (!selfClosing) {
            auto end = s.find('<', i);
            content = s.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i);
        }
        if (!check(content)) fail("bad <" + std::string(name) + "> value \"" + std::string(trim(content)) + "\"");
    }
}

// ---------------------------------------------------------------------------
// Conversion between library nodes and Value.

// Texts both ways are UTF-8 without NUL: what is written must read back, and
// a read text must be usable as JSON.
void checkText(const std::string& s, const char* what) {
    // The library takes strings and keys as C strings when writing, so anything after a NUL would
    // be lost without notice.
    if (s.find('\0') != std::string::npos) fail(std::string(what) + " holds a NUL character");
    if (!Text::isValidUtf8(s)) fail(std::string(what) + " is not valid UTF-8");
}

// Recursive, with the root at depth 0. Malformed text or excess depth throws, so what the library
// hands out is held by an owner before anything else is called.
Value toValue(plist_t node, int depth) {
    if (depth > PropertyList::kMaxDepth) fail("list nested too deeply");
    switch (plist_get_node_type(node)) {
        case PLIST_BOOLEAN: {
            std::uint8_t b = 0;
            plist_get_bool_val(node, &b);
            return b != 0;
        }
        case PLIST_UINT: {
            std::uint64_t u = 0;
            plist_get_uint_val(node, &u);
            // The bits of -1 arrive as 2^64 - 1 and the cast brings back -1; fromValue() makes the
            // opposite cast.
            return static_cast<std::int64_t>(u);  // stored as two's complement
        }
        case PLIST_REAL: {
            double r = 0;
            plist_get_real_val(node, &r);
            return r;
        }
        case PLIST_STRING: {
            std::uint64_t len = 0;
            // This pointer is lent by the node and must not be freed, unlike the key and data
            // buffers below, which are copies.
            const char* p = plist_get_string_ptr(node, &len);
            std::string s(p ? p : "", p ? len : 0);
            checkText(s, "string");
            return s;
        }
        case PLIST_KEY: {
            char* raw = nullptr;
            plist_get_key_val(node, &raw);
            CString s(raw);
            std::string key(s ? s.get() : "");
            checkText(key, "dictionary key");
            return key;
        }
        case PLIST_DATA: {
            char* raw = nullptr;
            std::uint64_t len = 0;
            plist_get_data_val(node, &raw, &len);
            CString data(raw);
            auto* p = reinterpret_cast<const std::uint8_t*>(data.get());
            return Value::binary(p ? Bytes(p, p + len) : Bytes());
        }
        case PLIST_DATE: {
            std::int32_t sec = 0, usec = 0;
            plist_get_date_val(node, &sec, &usec);
            // For times before 2001 the library gives the whole seconds towards
            // zero and the fraction as a positive count.
            double fraction = std::abs(usec) / 1e6;
            // For 1.5 seconds before 2001 sec is -1 and the fraction 0.5, so the fraction has to
            // be subtracted to give -1.5.
            double since2001 = sec < 0 ? sec - fraction : sec + fraction;
            return PropertyList::date(since2001 + kEpochOffset);
        }
        case PLIST_UID: {
            std::uint64_t u = 0;
            plist_get_uid_val(node, &u);
            // Value has no type for a UID, so it becomes an object with this one key.
            Value v = Value::object();
            v["CF$UID"] = static_cast<std::int64_t>(u);
            return v;
        }
        case PLIST_ARRAY: {
            // Walked with an iterator: the library finds an item by its index by walking
            // the items before it, which made reading a long array quadratic.
            Value v = Value::array();
            v.get_ref<Value::array_t&>().reserve(plist_array_get_size(node));
            plist_array_iter it = nullptr;
            plist_array_new_iter(node, &it);
            // Frees the iterator also when a nested toValue() throws.
            std::unique_ptr<void, void (*)(void*)> iterOwner(it, std::free);
            for (;;) {
                plist_t item = nullptr;
                plist_array_next_item(node, it, &item);
                if (!item) break;
                v.push_back(toValue(item, depth + 1));
            }
            return v;
        }
        case PLIST_DICT: {
            // Each key is appended, not set by name: setting walks the keys already
            // there, which made reading a large dictionary quadratic. A key the list
            // holds twice keeps its first place and takes its last value, as a set would.
            Value v = Value::object();
            // Reaches the plain container beneath the object type. Entries appended here bypass
            // its own check for duplicates, so each name has to go through placeOf() first.
            auto& entries = static_cast<Value::object_t::Container&>(v.get_ref<Value::object_t&>());
            const std::size_t size = plist_dict_get_size(node);
            // A short string keeps its characters inside itself, so moving the entries would leave
            // the views in seen pointing at freed memory. Enough room up front avoids the move.
            entries.reserve(size);  // the names seen point into it
            // The names seen, by name once the dictionary is large enough for a walk to cost more.
            const bool hashed = size > 16;
            std::unordered_map<std::string_view, std::size_t> seen;
            if (hashed) seen.reserve(size);
            // Gives the position of an earlier entry of this name, or nothing. Up to 16 entries
            // are compared one by one; beyond that the hash map answers.
            const auto placeOf = [&](std::string_view name) -> std::optional<std::size_t> {
                if (hashed) {
                    auto known = seen.find(name);
                    return known != seen.end() ? std::optional(known->second) : std::nullopt;
                }
                for (std::size_t i = 0; i < entries.size(); ++i)
                    if (entries[i].first == name) return i;
                return std::nullopt;
            };
            plist_dict_iter it = nullptr;
            plist_dict_new_iter(node, &it);
            std::unique_ptr<void, void (*)(void*)> iterOwner(it, std::free);
            for (;;) {
                char* rawKey = nullptr;
                plist_t item = nullptr;
                plist_dict_next_item(node, it, &rawKey, &item);
                if (!rawKey) break;
                CString key(rawKey);
                std::string name(key.get());
                checkText(name, "dictionary key");
                // A key without a value is skipped; the end of the dictionary is the missing key
                // above.
                if (!item) continue;
                Value value = toValue(item, depth + 1);
                if (auto place = placeOf(name)) {
                    entries[*place].second = std::move(value);
                    continue;
                }
                // Has to happen before the append. The growth moves the names, so the map is
                // emptied and filled again from their new places; 17 entries, for instance, get
                // room for 35.
                if (hashed && entries.size() == entries.capacity()) {  // more than counted: the names seen move
                    entries.reserve(2 * entries.size() + 1);
                    seen.clear();
                    for (std::size_t i = 0; i < entries.size(); ++i) seen.emplace(entries[i].first, i);
                }
                entries.emplace_back(std::move(name), std::move(value));
                // Takes the name from the stored entry, since the local one was moved from and a
                // view of it would not last.
                if (hashed) seen.emplace(entries.back().first, entries.size() - 1);
            }
            return v;
        }
        default:
            fail("unknown node type");
    }
}

// Shared by serialize() and isPropertyList(): builds nodes when `build` is set.
Node fromValue(const Value& v, PropertyList::Format format, int depth, bool build) {
    // With build false the same checks run and empty Nodes come back, so isPropertyList() and
    // serialize() agree on what is acceptable. If a nested value throws, the Nodes built so far
    // free themselves.
    if (depth > PropertyList::kMaxDepth) fail("value nested too deeply");
    switch (v.type()) {
        case Value::value_t::null:
            fail("null has no property-list form");
        case Value::value_t::boolean:
            return Node(build ? plist_new_bool(v.get<bool>() ? 1 : 0) : nullptr);
        case Value::value_t::number_integer:
            return Node(build ? plist_new_uint(static_cast<std::uint64_t>(v.get<std::int64_t>())) : nullptr);
        case Value::value_t::number_unsigned: {
            auto u = v.get<std::uint64_t>();
            // toValue() reads integers as signed, so 2^63 would come back as -2^63; it is refused
            // here instead.
            if (u > std::uint64_t(std::numeric_limits<std::int64_t>::max()))
                fail("integer " + std::to_string(u) + " is beyond the signed 64-bit range");
            return Node(build ? plist_new_uint(u) : nullptr);
        }
        case Value::value_t::number_float:
            return Node(build ? plist_new_real(v.get<double>()) : nullptr);
        case Value::value_t::string: {
            const auto& s = v.get_ref<const std::string&>();
            checkText(s, "string");
            return Node(build ? plist_new_string(s.c_str()) : nullptr);
        }
        case Value::value_t::binary: {
            const auto& b = v.get_binary();
            return Node(build ? plist_new_data(reinterpret_cast<const char*>(b.data()), b.size()) : nullptr);
        }
        case Value::value_t::array: {
            Node arr(build ? plist_new_array() : nullptr);
            for (const auto& item : v) {
                Node child = fromValue(item, format, depth + 1, build);
                // The array takes over the child, hence release().
                if (build) plist_array_append_item(arr.get(), child.release());
            }
            return arr;
        }
        case Value::value_t::object: {
            // Dates are objects too, so this has to come before the dictionary branch, which would
            // write them as ordinary entries.
            if (PropertyList::isDate(v)) {
                double since2001 = PropertyList::dateSeconds(v) - kEpochOffset;
                if (!fitsDateField(since2001)) fail("date out of the range 1933 to 2068");
                // Placed after the range test, so that a dry run refuses a date that cannot be
                // written.
                if (!build) return Node();
                // XML keeps whole seconds: give it the floor rather than the
                // library's rounding towards 2001. Binary keeps the fraction.
                double whole = format == PropertyList::Format::Xml ? std::floor(since2001) : std::trunc(since2001);
                double usec = format == PropertyList::Format::Xml ? 0.0 : std::round((since2001 - whole) * 1e6);
                return Node(plist_new_date(static_cast<std::int32_t>(whole), static_cast<std::int32_t>(usec)));
            }
            Node dict(build ? plist_new_dict() : nullptr);
            for (const auto& [key, item] : v.items()) {
                checkText(key, "dictionary key");
                Node child = fromValue(item, format, depth + 1, build);
                if (build) plist_dict_set_item(dict.get(), key.c_str(), child.release());
            }
            return dict;
        }
        default:
            fail("value has no property-list form");
    }
}

}  // namespace

bool PropertyList::isBinary(const Bytes& data) {
    return data.size() >= kBinaryMagic.size() &&
           std::memcmp(data.data(), kBinaryMagic.data(), kBinaryMagic.size()) == 0;
}

Value PropertyList::parse(std::string_view text) {
    const char* p = text.data();
    std::size_t n = text.size();
    // The library takes the length as 32 bits; a longer input would be cut by the casts below.
    if (n > std::numeric_limits<std::uint32_t>::max()) fail("list too large");
    bool binary = text.starts_with(kBinaryMagic);
    if (!binary && text.starts_with("\xEF\xBB\xBF")) {  // a UTF-8 byte-order mark
        p += 3;
        n -= 3;
    }
    // Comes after the mark is skipped, so a text of nothing but a byte-order mark counts as empty.
    if (n == 0) fail("empty input");
    if (binary)
        BinaryCheck(reinterpret_cast<const std::uint8_t*>(p), n).run();
    else
        checkXml(std::string_view(p, n));
    plist_t raw = nullptr;
    if (binary)
        plist_from_bin(p, static_cast<std::uint32_t>(n), &raw);
    else
        plist_from_xml(p, static_cast<std::uint32_t>(n), &raw);
    // Owned at once, so that the tree is freed if toValue() throws.
    Node root(raw);
    if (!root) fail(binary ? "malformed binary list" : "malformed XML list");
    return toValue(root.get(), 0);
}

Value PropertyList::parse(const Bytes& data) {
    return parse(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
}

// Turns the module's own exceptions into an Error; others, such as running out of memory, pass
// through. On success error is left untouched.
std::optional<Value> PropertyList::tryParse(const Bytes& data, Error* error) {
    try {
        return parse(data);
    } catch (const Exception& e) {
        if (error) *error = Error{kErrorDomain, Malformed, e.reason()};
        return std::nullopt;
    }
}

bool PropertyList::isPropertyList(const Value& value, std::string* why) {
    try {
        // The format only affects how a date is rounded, so the answer for Binary holds for XML
        // too.
        fromValue(value, Format::Binary, 0, false);
        return true;
    } catch (const Exception& e) {
        if (why) *why = e.reason();
        return false;
    }
}

Bytes PropertyList::serialize(const Value& value, Format format) {
    Node root = fromValue(value, format, 0, true);
    char* raw = nullptr;
    std::uint32_t len = 0;
    if (format == Format::Xml)
        plist_to_xml(root.get(), &raw, &len);
    else
        plist_to_bin(root.get(), &raw, &len);
    CString out(raw);
    if (!out) fail("the library could not write the list");
    // Uses the reported length, because binary output can contain zero bytes.
    return Bytes(reinterpret_cast<const std::uint8_t*>(out.get()),
                 reinterpret_cast<const std::uint8_t*>(out.get()) + len);
}

std::string PropertyList::xmlString(const Value& value) { return toString(serialize(value, Format::Xml)); }

std::optional<Value> PropertyList::load(const std::filesystem::path& path, Error* error) {
    auto data = Files::read(path);
    if (!data) {
        if (error) *error = Error{kErrorDomain, Unreadable, "cannot read " + path.string()};
        return std::nullopt;
    }
    // Collected locally because the caller may pass no error; the path is then put in front of the
    // reason, and the domain and code stay.
    Error parseError;
    auto value = tryParse(*data, &parseError);
    if (!value && error) {
        *error = parseError;
        error->message = path.string() + ": " + parseError.message;
    }
    return value;
}

bool PropertyList::save(const Value& value, const std::filesystem::path& path, Format format, Error* error) {
    Bytes data;
    // The value is converted in full before the file is touched, so one that has no property-list
    // form leaves an existing file as it was.
    try {
        data = serialize(value, format);
    } catch (const Exception& e) {
        if (error) *error = Error{kErrorDomain, NotRepresentable, e.reason()};
        return false;
    }
    if (!Files::writeAtomically(path, data)) {
        // Saved at once, since building the message may change errno.
        const int why = errno;
        if (error) *error = Error{kErrorDomain, WriteFailed, "cannot write " + path.string() + ": " + std::strerror(why)};
        errno = why;  // for the caller to tell a full disk
        return false;
    }
    return true;
}

// date(0) is midnight UTC on 1 January 1970, as the object {"$date": 0.0}.
Value PropertyList::date(double secondsSince1970) {
    Value v = Value::object();
    v[std::string(kDateKey)] = secondsSince1970;
    return v;
}

bool PropertyList::isDate(const Value& value) {
    // Exactly one entry is required, so a dictionary that has this key among others stays a
    // dictionary.
    if (!value.is_object() || value.size() != 1) return false;
    auto it = value.find(kDateKey);
    return it != value.end() && it->is_number();
}

double PropertyList::dateSeconds(const Value& value) {
    if (!isDate(value)) fail("value is not a date");
    // isDate() has established a single numeric entry, so the first one is the date; an integer is
    // converted to double.
    return value.begin()->get<double>();
}

}  // namespace platform
