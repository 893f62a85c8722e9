/*
 * Turns typed scalars and labelled lists of them into tagged JSON and back, and keeps the
 * identifiers of a list's entries. Writing has two routes that have to agree: one builds a Value
 * tree, the other appends text to a string through a stack buffer and leaves doubles, dictionaries
 * and strings that need escapes to nlohmann's serializer. Reading runs entries through the scalar
 * reader and drops those that do not fit the list's kind. Values put into a list pass the same
 * kind test, and new entries draw their identifiers from one counter that only goes up.
 */
#include "platform/device/addressbook/ABMultiValue.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>


namespace platform {

// The kind is read off the position of the alternative in the variant, so the order of ABScalar's
// alternatives and these cases must change together. The std::get calls in the writers rely on it
// and throw on a mismatch.
ABPropertyType ABScalarType(const ABScalar& value) {
    switch (value.index()) {
        case 0: return kABStringPropertyType;
        case 1: return kABIntegerPropertyType;
        case 2: return kABRealPropertyType;
        case 3: return kABDateTimePropertyType;
        default: return kABDictionaryPropertyType;
    }
}

// The tag under "t" tells ABScalarFromJson which alternative to rebuild: the integer 5 becomes
// {"t":"i","v":5}, and a date becomes its seconds since 1970 under "d".
Value ABScalarToJson(const ABScalar& value) {
    Value out = Value::object();
    switch (ABScalarType(value)) {
        case kABStringPropertyType: out["t"] = "s"; out["v"] = std::get<std::string>(value); break;
        case kABIntegerPropertyType: out["t"] = "i"; out["v"] = std::get<std::int64_t>(value); break;
        case kABRealPropertyType: out["t"] = "r"; out["v"] = std::get<double>(value); break;
        case kABDateTimePropertyType:
            out["t"] = "d";
            out["v"] = std::get<Date>(value).timeIntervalSince1970();
            break;
        default: out["t"] = "o"; out["v"] = std::get<Value>(value); break;
    }
    return out;
}

namespace {
// A value the text form of which is not plain: dump's own escaping, number
// forms and check of UTF-8 (a bad sequence throws, as dump does).
void appendDumped(std::string& out, const Value& value) {
    nlohmann::detail::serializer<Value> serializer(nlohmann::detail::output_adapter<char, std::string>(out), ' ');
    serializer.dump(value, false, false, 0);
}

// The length of the well-formed UTF-8 sequence at s[i] (a byte of 0x80 or
// more), 0 when there is none: dump refuses overlong forms, surrogates, code
// points past U+10FFFF and cut sequences alike.
std::size_t utf8SequenceAt(const unsigned char* s, std::size_t i, std::size_t n) {
    const unsigned char lead = s[i];
    const auto follows = [&](std::size_t k) { return i + k < n && (s[i + k] & 0xC0) == 0x80; };
    // C0 and C1 are left out because they could only begin overlong forms of ASCII. A lone
    // continuation byte matches no range either and ends at the last return.
    if (lead >= 0xC2 && lead <= 0xDF) return follows(1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (!follows(1) || !follows(2)) return 0;
        // After E0 a second byte below A0 would be an overlong form of something under U+0800;
        // after ED one above 9F would be a surrogate, U+D800 to U+DFFF.
        if ((lead == 0xE0 && s[i + 1] < 0xA0) || (lead == 0xED && s[i + 1] > 0x9F)) return 0;
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (!follows(1) || !follows(2) || !follows(3)) return 0;
        // F0 90 begins at U+10000 and F4 8F ends at U+10FFFF, so these two bounds shut out
        // overlong forms and code points past the last one.
        if ((lead == 0xF0 && s[i + 1] < 0x90) || (lead == 0xF4 && s[i + 1] > 0x8F)) return 0;
        return 4;
    }
    return 0;
}

// The stored text is written in some forty small pieces a person: they go
// through a buffer on the stack and into the string in one append, the
// string's own append being a call each time.
class TextOut {
public:
    explicit TextOut(std::string& out) : out_(out) {}
    ~TextOut() { flush(); }
    // Not copyable: a copy would hold the same pending bytes, and both destructors would append
    // them.
    TextOut(const TextOut&) = delete;
    TextOut& operator=(const TextOut&) = delete;

    template <std::size_t N>
    void put(const char (&literal)[N]) {
        write(literal, N - 1);
    }
    void put(char c) {
        if (used_ == kSize) flush();
        buffer_[used_++] = c;
    }
    void write(const char* data, std::size_t n) {
        // used_ never exceeds kSize, so the subtraction cannot wrap. With 470 bytes held, a piece
        // of 20 flushes first and then starts at offset 0; a piece over 480 skips the buffer,
        // which by then is empty, so the order is kept.
        if (n > kSize - used_) {
            flush();
            if (n > kSize) return static_cast<void>(out_.append(data, n));
        }
        std::memcpy(buffer_ + used_, data, n);
        used_ += n;
    }
    template <class Integer>
    void putInteger(Integer number) {
        // The longest 64-bit number takes 20 characters with its sign, so to_chars has room and
        // its error code needs no check.
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
        write(digits, static_cast<std::size_t>(end - digits));
    }
    // The string itself, for writers of their own (dump).
    std::string& string() {
        // The pending bytes must go out first, or what the caller appends would land ahead of text
        // written before it.
        flush();
        return out_;
    }

private:
    void flush() {
        out_.append(buffer_, used_);
        used_ = 0;
    }
    static constexpr std::size_t kSize = 480;
    std::string& out_;
    std::size_t used_ = 0;
    char buffer_[kSize];
};

// Text with no quote, backslash or control character, in UTF-8 that dump
// accepts: written as it is. Checked in one pass (names are mostly not ASCII,
// and dump decodes them a byte at a time).
bool isPlainText(const std::string& text) {
    // Bytes written as they are: printable ASCII but the quote and the backslash.
    static constexpr auto plain = [] {
        std::array<bool, 256> table{};
        // 0x7F counts as plain, since dump escapes only what is below 0x20 when ensure_ascii is
        // off. Bytes from 0x80 stay false here and go to the sequence check.
        for (int c = 0x20; c < 0x80; ++c) table[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
        return table;
    }();
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char c = s[i];
        if (plain[c]) {
            ++i;
        } else if (c < 0x80) {
            return false;
        } else if (const std::size_t length = utf8SequenceAt(s, i, n)) {
            i += length;
        } else {
            return false;
        }
    }
    return true;
}

// Any other text goes to dump, for its escapes or its refusal.
void writeText(TextOut& out, const std::string& text) {
    // For example a"b fails the check and comes out of dump as "a\"b", quotes included, so none
    // are added on this path.
    if (!isPlainText(text)) return appendDumped(out.string(), Value(text));
    out.put('"');
    out.write(text.data(), text.size());
    out.put('"');
}

void writeScalar(TextOut& out, const ABScalar& value) {
    switch (ABScalarType(value)) {
        case kABStringPropertyType:
            out.put(R"({"t":"s","v":)");
            writeText(out, std::get<std::string>(value));
            break;
        case kABIntegerPropertyType:
            out.put(R"({"t":"i","v":)");
            out.putInteger(std::get<std::int64_t>(value));
            break;
        case kABRealPropertyType:
            out.put(R"({"t":"r","v":)");
            // Doubles go through dump so that their digits match the tree form: 2 is written as
            // 2.0, not 2.
            appendDumped(out.string(), Value(std::get<double>(value)));
            break;
        case kABDateTimePropertyType:
            out.put(R"({"t":"d","v":)");
            appendDumped(out.string(), Value(std::get<Date>(value).timeIntervalSince1970()));
            break;
        default:
            out.put(R"({"t":"o","v":)");
            appendDumped(out.string(), std::get<Value>(value));
            break;
    }
    out.put('}');
}
}  // namespace

void appendJsonText(std::string& out, const std::string& text) {
    // The text reaches `out` when `buffered` is destroyed at the end of the function; until then
    // part of it may still sit in the buffer.
    TextOut buffered(out);
    writeText(buffered, text);
}

void ABScalarAppendJson(std::string& out, const ABScalar& value) {
    TextOut buffered(out);
    writeScalar(buffered, value);
}

// Read in place (every person of every handle's read comes through here): found, not copied.
std::optional<ABScalar> ABScalarFromJson(const Value& json) {
    // A null or any other non-object is refused here, which fromJson counts on for entries that
    // have no value.
    if (!json.is_object()) return std::nullopt;
    const auto type = json.find("t"), found = json.find("v");
    if (type == json.end() || found == json.end() || !type->is_string()) return std::nullopt;
    const std::string& t = type->get_ref<const std::string&>();
    const Value& v = *found;
    if (t == "s" && v.is_string()) return ABScalar(v.get<std::string>());
    if (t == "i" && v.is_number_integer()) return ABScalar(v.get<std::int64_t>());
    // Reals and dates take whole numbers too, so a stored 3 reads as 3.0, while the "i" tag
    // refuses 3.0.
    if (t == "r" && v.is_number()) return ABScalar(v.get<double>());
    if (t == "d" && v.is_number()) return ABScalar(Date::fromTimeIntervalSince1970(v.get<double>()));
    if (t == "o" && v.is_object()) return ABScalar(v);
    return std::nullopt;
}

ABMultiValue ABMultiValue::createMutable(ABPropertyType type) {
    ABMultiValue m;
    m.type_ = type;
    return m;
}

bool ABMultiValue::accepts(const ABScalar& value) const {
    // The list flag must be set, and the bits left without it must be exactly the scalar's kind. A
    // list created with a plain kind therefore accepts nothing.
    return (type_ & kABMultiValueMask) && ABScalarType(value) == (type_ & ~kABMultiValueMask);
}

std::optional<ABScalar> ABMultiValue::copyValueAtIndex(std::size_t index) const {
    if (index >= entries_.size()) return std::nullopt;
    return entries_[index].value;
}

std::optional<std::string> ABMultiValue::copyLabelAtIndex(std::size_t index) const {
    // An empty label is reported as no label, the same answer as for an index past the end.
    if (index >= entries_.size() || entries_[index].label.empty()) return std::nullopt;
    return entries_[index].label;
}

ABMultiValueIdentifier ABMultiValue::getIdentifierAtIndex(std::size_t index) const {
    return index < entries_.size() ? entries_[index].identifier : kABMultiValueInvalidIdentifier;
}

long ABMultiValue::getIndexForIdentifier(ABMultiValueIdentifier identifier) const {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].identifier == identifier) return static_cast<long>(i);
    return -1;
}

std::optional<std::size_t> ABMultiValue::getFirstIndexOfValue(const ABScalar& value) const {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].value == value) return i;
    return std::nullopt;
}

std::vector<ABScalar> ABMultiValue::copyArrayOfAllValues() const {
    std::vector<ABScalar> out;
    for (const auto& e : entries_) out.push_back(e.value);
    return out;
}

bool ABMultiValue::addValueAndLabel(const ABScalar& value, const std::string& label,
                                    ABMultiValueIdentifier* outIdentifier) {
    return insertValueAndLabelAtIndex(value, label, entries_.size(), outIdentifier);
}

bool ABMultiValue::addValueAndLabel(ABScalar&& value, const std::string& label, ABMultiValueIdentifier* outIdentifier) {
    // Checked before anything is taken, so a refused value is left unmoved in the caller's hands
    // and uses up no identifier.
    if (!accepts(value)) return false;
    const ABMultiValueIdentifier id = nextIdentifier_++;
    entries_.emplace_back(id, label, std::move(value));  // made in place: no entry moved in
    if (outIdentifier) *outIdentifier = id;
    return true;
}

bool ABMultiValue::addTextAndLabel(const std::string& text, const std::string& label) {
    // The same test as accepts() for a string, made on the type alone so that no ABScalar has to
    // be built first.
    if (!(type_ & kABMultiValueMask) || (type_ & ~kABMultiValueMask) != kABStringPropertyType) return false;
    entries_.emplace_back(nextIdentifier_++, label, text);
    return true;
}

bool ABMultiValue::insertValueAndLabelAtIndex(const ABScalar& value, const std::string& label, std::size_t index,
                                              ABMultiValueIdentifier* outIdentifier) {
    // An index equal to the count is allowed and appends, which is how addValueAndLabel uses it.
    if (!accepts(value) || index > entries_.size()) return false;
    // The identifier follows the order of adding, not the position: inserting at 0 into entries 0
    // and 1 gives the order 2, 0, 1.
    const ABMultiValueIdentifier id = nextIdentifier_++;
    entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(index), Entry{id, label, value});
    if (outIdentifier) *outIdentifier = id;
    return true;
}

bool ABMultiValue::removeValueAndLabelAtIndex(std::size_t index) {
    if (index >= entries_.size()) return false;
    // The counter stays where it is: after removing entry 2 of 0, 1, 2 the next one added gets 3,
    // so an old identifier cannot come to mean a new entry.
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

bool ABMultiValue::replaceValueAtIndex(const ABScalar& value, std::size_t index) {
    if (!accepts(value) || index >= entries_.size()) return false;
    // Only the value changes; the entry keeps its identifier and label.
    entries_[index].value = value;
    return true;
}

bool ABMultiValue::replaceLabelAtIndex(const std::string& label, std::size_t index) {
    if (index >= entries_.size()) return false;
    entries_[index].label = label;
    return true;
}

Value ABMultiValue::toJson() const {
    Value entries = Value::array();
    for (const auto& e : entries_)
        entries.push_back({{"id", e.identifier}, {"label", e.label}, {"value", ABScalarToJson(e.value)}});
    // "next" is stored as well as the entries, because the highest identifiers given out may
    // belong to entries since removed.
    return {{"t", "m"}, {"kind", static_cast<int>(type_)}, {"next", nextIdentifier_}, {"entries", entries}};
}

void ABMultiValue::appendJson(std::string& text) const {
    TextOut out(text);
    // The keys go out in the order in which toJson() lists them; a key added or moved in one has
    // to be changed in the other.
    out.put(R"({"t":"m","kind":)");
    out.putInteger(static_cast<int>(type_));
    out.put(R"(,"next":)");
    out.putInteger(nextIdentifier_);
    out.put(R"(,"entries":[)");
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (i) out.put(',');
        out.put(R"({"id":)");
        out.putInteger(entries_[i].identifier);
        out.put(R"(,"label":)");
        writeText(out, entries_[i].label);
        out.put(R"(,"value":)");
        writeScalar(out, entries_[i].value);
        out.put('}');
    }
    out.put("]}");
}

// The entries and their values read in place: copying them was most of reading a person.
std::optional<ABMultiValue> ABMultiValue::fromJson(const Value& json) {
    // The object test comes first because value() throws on anything that is not an object.
    if (!json.is_object() || json.value("t", "") != "m") return std::nullopt;
    const auto kind = json.find("kind");
    if (kind == json.end() || !kind->is_number_integer()) return std::nullopt;
    ABMultiValue m = createMutable(static_cast<ABPropertyType>(kind->get<int>()));
    if (!(m.type_ & kABMultiValueMask)) return std::nullopt;
    static const Value none = Value::array();
    const auto found = json.find("entries");
    // A missing list reads as an empty one, while one that is not an array refuses the whole
    // multi-value. Both arms are lvalues of the same type, so the reference binds without copying
    // the entries.
    const Value& entries = found != json.end() ? *found : none;
    if (!entries.is_array()) return std::nullopt;
    static const Value noValue;
    for (const auto& e : entries) {
        if (!e.is_object()) continue;
        const auto stored = e.find("value");
        auto value = ABScalarFromJson(stored != e.end() ? *stored : noValue);
        if (!value || !m.accepts(*value)) continue;  // a damaged entry is dropped, the rest kept
        // An entry with no identifier takes the counter's value. With stored entries 4 and then
        // one without, they get 4 and 5 and the counter ends at 6.
        const ABMultiValueIdentifier id = e.value("id", m.nextIdentifier_);
        m.entries_.emplace_back(id, e.value("label", std::string()), std::move(*value));
        m.nextIdentifier_ = std::max(m.nextIdentifier_, id + 1);
    }
    // The stored counter can only raise the result: from 6, a "next" of 9 gives 9 and a "next" of
    // 3 leaves 6.
    m.nextIdentifier_ = std::max(m.nextIdentifier_, json.value("next", 0));
    return m;
}

}  // namespace platform
