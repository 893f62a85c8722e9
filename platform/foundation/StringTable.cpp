/*
 * Turns the bytes of a string table into a map of keys to values. parse() first brings the bytes
 * to UTF-8 through decode(), then a Parser walks that text once with a single cursor, skipping
 * space and comments between tokens. UTF-16 input and \U escapes share Utf16Joiner, which holds
 * back a high surrogate until the next unit shows whether it has a partner. Faults are thrown as
 * Exception, and load() turns those into an Error for its caller.
 */
#include "platform/foundation/StringTable.h"

#include <algorithm>

#include "platform/foundation/Exception.h"
#include "platform/foundation/Files.h"

namespace platform {
namespace {

// The lead byte tells the sequence length and each following byte carries six bits. U+00E9 takes
// the second branch: 0xC0 | 3 and 0x80 | 0x29 give C3 A9.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

constexpr char32_t kReplacement = 0xFFFD;

bool isHigh(char32_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLow(char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// Joins UTF-16 units into UTF-8; a lone surrogate becomes U+FFFD.
class Utf16Joiner {
public:
    explicit Utf16Joiner(std::string& out) : out_(out) {}
    // Covers paths that leave without a flush. Code that returns the output string must flush
    // before the return, because this runs only after the result has been formed.
    ~Utf16Joiner() { flush(); }
    // Takes one 16-bit unit. A high surrogate is only stored; whatever comes next either completes
    // it or, through flush(), turns it into U+FFFD. Two high surrogates in a row thus give one
    // U+FFFD and leave the second waiting.
    void add(char32_t unit) {
        if (pending_ && isLow(unit)) {
            // Each half carries ten bits. D83D followed by DE00 gives 0x10000 + (0x3D << 10) +
            // 0x200 = 0x1F600.
            appendUtf8(out_, 0x10000 + ((pending_ - 0xD800) << 10) + (unit - 0xDC00));
            pending_ = 0;
            return;
        }
        flush();
        if (isHigh(unit))
            pending_ = unit;
        else
            appendUtf8(out_, isLow(unit) ? kReplacement : unit);
    }
    void flush() {
        if (pending_) appendUtf8(out_, kReplacement);
        pending_ = 0;
    }

private:
    std::string& out_;
    // 0 means nothing is waiting; it cannot clash with a stored unit, as those start at 0xD800.
    char32_t pending_ = 0;
};

// The line is one more than the newlines before `pos`, which is clamped so that a position at or
// past the end is still valid.
[[noreturn]] void failAt(std::string_view text, std::size_t pos, const std::string& what) {
    auto line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(std::min(pos, text.size())), '\n');
    throw Exception(StringTable::kExceptionName, "line " + std::to_string(line) + ": " + what);
}

// Without a byte-order mark the bytes are taken as they are. A UTF-8 mark is cut off, since the
// parser would otherwise meet it as the start of the first key.
std::string decode(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) return std::string(bytes.substr(3));
    bool le = bytes.starts_with("\xFF\xFE");
    bool be = bytes.starts_with("\xFE\xFF");
    if (!le && !be) return std::string(bytes);
    if (bytes.size() % 2 != 0) throw Exception(StringTable::kExceptionName, "UTF-16 text of odd length");
    std::string out;
    Utf16Joiner joiner(out);
    // Starts at 2 to step over the mark. The bytes 2D 4E after FF FE are little-endian and join to
    // 0x4E2D.
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
        auto a = static_cast<unsigned char>(bytes[i]), b = static_cast<unsigned char>(bytes[i + 1]);
        joiner.add(le ? char32_t(a | (b << 8)) : char32_t((a << 8) | b));
    }
    joiner.flush();
    return out;
}

bool isPlainChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '$' ||
           c == '+' || c == '/' || c == ':' || c == '.' || c == '-';
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Recursive descent without backtracking: i_ is the next unread byte and only moves forward. Each
// reader expects the cursor on its first character, so run() skips space before calling it.
class Parser {
public:
    explicit Parser(std::string_view text) : s_(text) {}

    StringTable::Entries run() {
        StringTable::Entries entries;
        skipSpace();
        bool braced = peek('{');
        if (braced) {
            ++i_;
            skipSpace();
        }
        // A closing brace ends the loop only if an opening one was seen; otherwise it reaches
        // readString() and fails there. Empty input gives an empty table.
        while (i_ < s_.size() && !(braced && peek('}'))) {
            std::string key = readString();
            skipSpace();
            std::string value;
            if (peek(';')) {
                value = key;
            } else {
                expect('=');
                skipSpace();
                value = readString();
                skipSpace();
            }
            // Space has been skipped by now, so a missing semicolon is reported on the line of the
            // next token, which may be below the entry it belongs to.
            expect(';');
            entries[std::move(key)] = std::move(value);
            skipSpace();
        }
        if (braced) {
            expect('}');
            skipSpace();
            if (i_ < s_.size()) failAt(s_, i_, "text after the closing brace");
        }
        return entries;
    }

private:
    bool peek(char c) const { return i_ < s_.size() && s_[i_] == c; }

    void expect(char c) {
        if (!peek(c)) failAt(s_, i_, std::string("expected '") + c + "'");
        ++i_;
    }

    void skipSpace() {
        while (i_ < s_.size()) {
            char c = s_[i_];
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v') {
                ++i_;
            } else if (s_.substr(i_).starts_with("/*")) {
                auto end = s_.find("*/", i_ + 2);
                if (end == std::string_view::npos) failAt(s_, i_, "unterminated comment");
                i_ = end + 2;
            } else if (s_.substr(i_).starts_with("//")) {
                auto end = s_.find('\n', i_);
                i_ = end == std::string_view::npos ? s_.size() : end + 1;
            } else {
                break;
            }
        }
    }

    std::string readString() {
        if (peek('"')) return readQuoted();
        std::size_t start = i_;
        while (i_ < s_.size() && isPlainChar(s_[i_])) ++i_;
        // Without this check an unexpected character would pass as an empty word.
        if (i_ == start) failAt(s_, i_, "expected a string");
        return std::string(s_.substr(start, i_ - start));
    }

    std::string readQuoted() {
        // Kept so that an unterminated string is reported on the line of its opening quote, not at
        // the end of the text.
        std::size_t start = i_++;
        std::string out;
        Utf16Joiner joiner(out);
        while (true) {
            if (i_ >= s_.size()) failAt(s_, start, "unterminated string");
            char c = s_[i_++];
            if (c == '"') break;
            if (c != '\\') {
                // A plain character ends any wait for a low surrogate, and the replacement has to
                // be written before that character to keep the order.
                joiner.flush();
                out += c;
                continue;
            }
            if (i_ >= s_.size()) failAt(s_, start, "unterminated string");
            char e = s_[i_++];
            if (e == 'U' || e == 'u') {
                char32_t unit = 0;
                int n = 0;
                // Takes one to four digits and stops early at anything else, so the unit never
                // exceeds 0xFFFF.
                for (; n < 4 && i_ < s_.size() && hexDigit(s_[i_]) >= 0; ++n) unit = unit * 16 + char32_t(hexDigit(s_[i_++]));
                if (n == 0) failAt(s_, i_, "\\U without hexadecimal digits");
                joiner.add(unit);
                continue;
            }
            joiner.flush();
            if (e >= '0' && e <= '7') {
                char32_t v = char32_t(e - '0');
                // Up to three octal digits form a code point, not a raw byte: \351 becomes 233,
                // which is written as C3 A9.
                for (int n = 1; n < 3 && i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '7'; ++n) v = v * 8 + char32_t(s_[i_++] - '0');
                appendUtf8(out, v);
                continue;
            }
            switch (e) {
                case 'n': out += '\n'; break;
                case 't': out += '\t'; break;
                case 'r': out += '\r'; break;
                case 'a': out += '\a'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'v': out += '\v'; break;
                default: out += e; break;  // \" \' \\ and anything else stand for themselves
            }
        }
        joiner.flush();
        return out;
    }

    std::string_view s_;
    std::size_t i_ = 0;
};

}  // namespace

StringTable::Entries StringTable::parse(std::string_view bytes) {
    std::string text = decode(bytes);
    return Parser(text).run();
}

std::optional<StringTable::Entries> StringTable::load(const std::filesystem::path& path, Error* error) {
    auto text = Files::readText(path);
    if (!text) {
        if (error) *error = Error{kErrorDomain, Unreadable, "cannot read " + path.string()};
        return std::nullopt;
    }
    try {
        return parse(*text);
    } catch (const Exception& e) {
        if (error) *error = Error{kErrorDomain, Malformed, path.string() + ": " + e.reason()};
        return std::nullopt;
    }
}

}  // namespace platform
