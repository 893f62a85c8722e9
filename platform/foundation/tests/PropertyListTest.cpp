/*
 * Writes values as XML and binary property lists, reads them back and compares, then feeds both
 * the writer and the reader input they must refuse. One sample value with many types serves the
 * round trips, the file tests and, cut or patched, the malformed cases. Binary lists that the
 * writer would not produce, such as cycles, are put together byte by byte. Refusals are checked in
 * each form the interface offers: an exception, an empty result with an error code, or a reason in
 * text.
 */
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/foundation/Exception.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Value.h"

using namespace platform;
using Format = PropertyList::Format;

namespace {

// Holds types together with their edge values: empty text, data and containers, both ends of the
// 64-bit range, and reals that are easily mistaken or rounded.
Value everyType() {
    Value v = Value::object();
    v["text"] = "中文 <b> & \"quoted\" 'x'";
    v["empty"] = "";
    v["zero"] = 0;
    v["negative"] = -5;
    v["max"] = std::numeric_limits<std::int64_t>::max();
    v["min"] = std::numeric_limits<std::int64_t>::min();
    // A whole real has to come back as a real; the round trip asks for its kind by this key.
    v["wholeReal"] = 2.0;
    v["tenth"] = 0.1;
    v["tiny"] = -1e-300;
    v["yes"] = true;
    v["no"] = false;
    // Includes a zero byte and 0xFF, which would not survive being treated as text.
    v["data"] = Value::binary({0x00, 0xFF, 0x10, 0x7F});
    v["noData"] = Value::binary({});
    v["list"] = Value::array({1, "two", 3.5, Value::array(), Value::object()});
    // "z" stands before "a" so that a reader or writer that sorts keys is noticed.
    v["nested"] = Value::object({{"z", 1}, {"a", Value::object({{"deep", "yes"}})}});
    v["date"] = PropertyList::date(1481677503.0);      // 2016-12-14 01:05:03 UTC
    v["oldDate"] = PropertyList::date(-86400.0 * 365);  // before 1970 and before 2001
    return v;
}

// A hand-made binary list whose objects are one-element arrays or empty arrays:
// links[i] lists the objects that object i refers to.
Bytes binaryList(const std::vector<std::vector<std::uint16_t>>& links) {
    // The parts follow in order: 8 bytes of header, the objects, the table of their offsets, and a
    // 32-byte trailer. For {{1}, {}} object 0 starts at 8 and takes 3 bytes, object 1 starts at 11
    // and takes 1, and the table starts at 12. Links are not checked, so cycles and dangling
    // references can be built.
    Bytes out = toBytes("bplist00");
    std::vector<std::uint16_t> offsets;
    for (const auto& refs : links) {
        offsets.push_back(static_cast<std::uint16_t>(out.size()));
        // The count shares a byte with the array marker and has four bits, of which the value 15
        // is reserved for longer arrays; keep to 14 links or fewer an object.
        out.push_back(static_cast<std::uint8_t>(0xA0 | refs.size()));
        for (auto r : refs) {
            // High byte first, and two bytes wide to agree with the reference size given in the
            // trailer.
            out.push_back(static_cast<std::uint8_t>(r >> 8));
            out.push_back(static_cast<std::uint8_t>(r));
        }
    }
    // Taken before the offsets are appended, as the trailer must point at the start of the table.
    std::uint64_t table = out.size();
    for (auto off : offsets) {
        out.push_back(static_cast<std::uint8_t>(off >> 8));
        out.push_back(static_cast<std::uint8_t>(off));
    }
    // Writes eight bytes, the highest first.
    auto put64 = [&](std::uint64_t v) {
        for (int shift = 56; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
    };
    // Six filler bytes, two sizes and three 64-bit numbers make up the 32 bytes of the trailer: 6
    // + 2 + 24.
    for (int i = 0; i < 6; ++i) out.push_back(0);
    out.push_back(2);  // offset size
    out.push_back(2);  // reference size
    put64(links.size());
    put64(0);  // top object
    put64(table);
    return out;
}

}  // namespace

TEST(PropertyList, RoundTripKeepsEveryTypeInBothForms) {
    const Value original = everyType();
    for (Format format : {Format::Xml, Format::Binary}) {
        SCOPED_TRACE(format == Format::Xml ? "xml" : "binary");
        Bytes bytes = PropertyList::serialize(original, format);
        EXPECT_EQ(PropertyList::isBinary(bytes), format == Format::Binary);
        Value back = PropertyList::parse(bytes);
        EXPECT_EQ(back, original);
        // The kind is checked besides the value, so that 2.0 turning into the integer 2 does not
        // go unnoticed.
        EXPECT_TRUE(back["wholeReal"].is_number_float());
        EXPECT_TRUE(back["zero"].is_number_integer());
        EXPECT_TRUE(back["data"].is_binary());
        EXPECT_TRUE(PropertyList::isDate(back["date"]));
        std::vector<std::string> keys;
        for (const auto& [key, item] : back["nested"].items()) keys.push_back(key);
        EXPECT_EQ(keys, (std::vector<std::string>{"z", "a"}));
    }
}

// Large containers read back whole and in their order (a sync map holds one
// entry a contact): keys appended, not found by name among those before.
TEST(PropertyList, LargeDictionaryAndArrayRoundTripInOrder) {
    Value dict = Value::object(), array = Value::array();
    // Appends straight to the container beneath the object, with no search for an equal key at
    // each step. Nothing catches a duplicate here, so the keys have to be distinct by
    // construction.
    auto& entries = static_cast<Value::object_t::Container&>(dict.get_ref<Value::object_t&>());
    for (int i = 5000; i > 0; --i) {
        // 5003 is prime and i stays below it, so the products leave 5000 different remainders in a
        // scattered order. The first key, for i = 5000, is "k1258".
        entries.emplace_back("k" + std::to_string(i * 7919 % 5003), Value::object({{"n", i}}));
        array.push_back(i);
    }
    const Value original = Value::object({{"dict", dict}, {"array", array}});
    for (Format format : {Format::Xml, Format::Binary}) {
        SCOPED_TRACE(format == Format::Xml ? "xml" : "binary");
        const Value back = PropertyList::parse(PropertyList::serialize(original, format));
        ASSERT_EQ(back["dict"].size(), dict.size());
        EXPECT_EQ(back, original);  // ordered: the same keys in the same places
        EXPECT_EQ(back["dict"].begin().key(), entries.front().first);
    }
}

// A key written twice (hand-made or foreign lists) keeps its first place and
// its last value, in a small dictionary and in one found by name.
TEST(PropertyList, RepeatedDictionaryKeyKeepsItsPlaceAndLastValue) {
    for (int others : {2, 40}) {
        SCOPED_TRACE(others);
        std::string xml = "<plist><dict><key>twice</key><integer>1</integer>";
        // Already holds the final value 2 in first place, the result expected when the repeated
        // key keeps its position and takes the later value.
        Value expected = Value::object({{"twice", 2}});
        for (int i = 0; i < others; ++i) {
            xml += "<key>k" + std::to_string(i) + "</key><integer>" + std::to_string(i) + "</integer>";
            expected["k" + std::to_string(i)] = i;
        }
        xml += "<key>twice</key><integer>2</integer></dict></plist>";
        const Value back = PropertyList::parse(xml);
        EXPECT_EQ(back, expected);
        EXPECT_EQ(back.begin().key(), "twice");
    }
}

TEST(PropertyList, DateFractionsSurviveBinaryAndXmlKeepsTheWholeSecondBelow) {
    // 978307198.75 lies 1.25 seconds before the start of 2001, from which binary lists count, and
    // -12345.5 lies before 1970, so negative offsets are covered for both epochs.
    for (double seconds : {1481677503.25, 978307198.75, -12345.5}) {
        SCOPED_TRACE(seconds);
        Value v = Value::array({PropertyList::date(seconds)});
        Value bin = PropertyList::parse(PropertyList::serialize(v, Format::Binary));
        // The shift between the two epochs is done in floating point, so a tiny rounding error is
        // allowed.
        EXPECT_NEAR(PropertyList::dateSeconds(bin[0]), seconds, 1e-6);
        Value xml = PropertyList::parse(PropertyList::serialize(v, Format::Xml));
        // Rounds down, not towards zero: -12345.5 becomes -12346.
        EXPECT_EQ(PropertyList::dateSeconds(xml[0]), std::floor(seconds));
    }
}

TEST(PropertyList, ScalarRootsAndForeignXml) {
    // The root need not be a dictionary or an array.
    EXPECT_EQ(PropertyList::parse(PropertyList::serialize("only", Format::Binary)), "only");
    EXPECT_EQ(PropertyList::parse(PropertyList::serialize(7, Format::Xml)), 7);

    // Gathers forms that other writers may use: a byte order mark, a doctype, a comment with angle
    // brackets, blanks around a number, hexadecimal, a numeric character reference, CDATA and
    // base64 broken over lines.
    const std::string foreign =
        "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\"><dict>\n"
        "  <!-- a <comment> -->\n"
        "  <key>hex</key><integer> 0x10 </integer>\n"
        "  <key>real</key><real>2</real>\n"
        "  <key>entity</key><string>&#20013;&lt;&amp;</string>\n"
        "  <key>cdata</key><string><![CDATA[a<b]]></string>\n"
        "  <key>when</key><date>2016-12-14T01:05:03Z</date>\n"
        "  <key>bytes</key><data>\n  YWJj\n  ZA==\n  </data>\n"
        "  <key>flag</key><true/>\n"
        "</dict></plist>\n";
    Value v = PropertyList::parse(foreign);
    EXPECT_EQ(v["hex"], 16);
    // The element decides the kind, so "2" inside a real element is not read as an integer.
    EXPECT_TRUE(v["real"].is_number_float());
    EXPECT_EQ(v["entity"], "中<&");
    EXPECT_EQ(v["cdata"], "a<b");
    EXPECT_EQ(PropertyList::dateSeconds(v["when"]), 1481677503.0);
    EXPECT_EQ(v["bytes"], Value::binary(toBytes("abcd")));
    EXPECT_EQ(v["flag"], true);
}

TEST(PropertyList, ValuesWithoutAPropertyListFormAreRefused) {
    Value deep = 1;
    // Nests two arrays more than kMaxDepth around the number.
    for (int i = 0; i < PropertyList::kMaxDepth + 2; ++i) deep = Value::array({deep});
    // Strings holding a NUL are built with an explicit length, as a plain literal would end at it.
    // The bytes ED A0 80 would encode U+D800, half of a surrogate pair, and 4102444800 is the
    // start of 2100 in UTC.
    const std::vector<std::pair<const char*, Value>> cases = {
        {"null", Value()},
        {"nested null", Value::object({{"a", Value::array({1, nullptr})}})},
        {"unsigned beyond int64", std::numeric_limits<std::uint64_t>::max()},
        {"NUL in string", std::string("a\0b", 3)},
        {"NUL in key", Value::object({{std::string("k\0", 2), 1}})},
        {"ill-formed UTF-8 string", "caf\xE9"},
        {"ill-formed UTF-8 key", Value::object({{"\xFF", 1}})},
        {"lone surrogate", "\xED\xA0\x80"},
        {"date after 2068", PropertyList::date(4102444800.0)},
        {"date before 1933", PropertyList::date(-1.2e9)},
        {"too deep", deep},
    };
    for (const auto& [name, value] : cases) {
        SCOPED_TRACE(name);
        std::string why;
        // The check and the writer have to agree: what is refused here with a reason must make
        // serialize throw below.
        EXPECT_FALSE(PropertyList::isPropertyList(value, &why));
        EXPECT_FALSE(why.empty());
        try {
            PropertyList::serialize(value, Format::Binary);
            // Reached when serialize did not throw. It records the failure and lets the remaining
            // cases run.
            ADD_FAILURE() << "accepted";
        } catch (const Exception& e) {
            EXPECT_EQ(e.name(), PropertyList::kExceptionName);
        }
    }
}

TEST(PropertyList, MalformedInputIsAnErrorNeverACrash) {
    Bytes good = PropertyList::serialize(everyType(), Format::Binary);
    // Cutting off the second half also removes the trailer, which a reader needs to find anything.
    Bytes truncated(good.begin(), good.begin() + good.size() / 2);
    Bytes badTrailer = good;
    // The trailer is the last 32 bytes and begins with six fillers, so the offset size sits at 32
    // - 6 = 26 bytes from the end.
    badTrailer[badTrailer.size() - 26] = 0;  // offset size 0

    // Well formed apart from its depth; a reader that recursed without a limit would run out of
    // stack.
    std::string deepXml = "<plist>";
    for (int i = 0; i < 100000; ++i) deepXml += "<array>";
    for (int i = 0; i < 100000; ++i) deepXml += "</array>";
    deepXml += "</plist>";

    // In "chain" each object holds the next, 401 levels deep. In "doubling" each holds the next
    // one twice, so 61 small objects would unfold into 2^60 leaves: depth alone does not bound the
    // work.
    std::vector<std::vector<std::uint16_t>> chain, doubling;
    for (std::uint16_t i = 0; i < 400; ++i) chain.push_back({static_cast<std::uint16_t>(i + 1)});
    chain.push_back({});
    for (std::uint16_t i = 0; i < 60; ++i)
        doubling.push_back({static_cast<std::uint16_t>(i + 1), static_cast<std::uint16_t>(i + 1)});
    doubling.push_back({});

    // Strings patched after writing: a NUL inside an ASCII and inside a UTF-16
    // string (the library's getter aborts on either), and a byte beyond ASCII.
    auto patched = [](const Value& v, std::string_view find, std::string_view put) {
        Bytes b = PropertyList::serialize(v, Format::Binary);
        auto at = toString(b).find(find);
        EXPECT_NE(at, std::string::npos);
        // Overwrites in place, so the replacement must be as long as the text found; otherwise it
        // would run into the bytes that follow it.
        std::copy(put.begin(), put.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
        return b;
    };
    using namespace std::string_view_literals;
    Bytes asciiNul = patched(Value::array({"xyz"}), "xyz", "x\0z"sv);
    // The Chinese character forces the whole string into UTF-16, where z is the bytes 00 7A.
    // Clearing the second byte leaves a NUL character.
    Bytes utf16Nul = patched(Value::array({"中z"}), "\0z"sv, "\0\0"sv);
    Bytes asciiHigh = patched(Value::array({"xyz"}), "xyz", "x\xFFz");
    Bytes keyNul = patched(Value::object({{"key", 1}}), "key", "k\0y"sv);

    // The base64 case has six characters, not a multiple of four. The cycle is an object that
    // holds itself, and the reference out of range names object 7 in a list of one.
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"empty", {}},
        {"NUL in a binary ASCII string", asciiNul},
        {"NUL in a binary UTF-16 string", utf16Nul},
        {"byte beyond ASCII in a binary ASCII string", asciiHigh},
        {"NUL in a binary key", keyNul},
        {"NUL byte in XML", toBytes("<plist><array><string>a\0b</string></array></plist>"sv)},
        {"lone surrogate in XML", toBytes("<plist><string>a&#xD800;b</string></plist>")},
        {"not a list", toBytes("hello")},
        {"unclosed array", toBytes("<plist><array><true/></plist>")},
        {"word as integer", toBytes("<plist><integer>abc</integer></plist>")},
        {"empty integer", toBytes("<plist><integer/></plist>")},
        {"integer beyond 64 bits", toBytes("<plist><integer>99999999999999999999</integer></plist>")},
        {"bad date", toBytes("<plist><date>garbage</date></plist>")},
        {"date out of range", toBytes("<plist><date>2100-01-01T00:00:00Z</date></plist>")},
        {"partial base64", toBytes("<plist><data>YWJjZA</data></plist>")},
        {"unknown entity", toBytes("<plist><string>&bogus;</string></plist>")},
        {"deeply nested xml", toBytes(deepXml)},
        {"truncated binary", truncated},
        {"bad binary trailer", badTrailer},
        {"binary reference cycle", binaryList({{0}})},
        {"reference out of range", binaryList({{7}})},
        {"deeply nested binary", binaryList(chain)},
        {"binary sharing that explodes", binaryList(doubling)},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        // Both ways in are tried on the same bytes: parse throws, while tryParse gives an empty
        // result and fills in the error.
        EXPECT_THROW(PropertyList::parse(bytes), Exception);
        Error error;
        EXPECT_FALSE(PropertyList::tryParse(bytes, &error));
        EXPECT_EQ(error.domain, PropertyList::kErrorDomain);
        EXPECT_EQ(error.code, PropertyList::Malformed);
    }
    // The hand-made fixture itself is readable when well formed.
    EXPECT_EQ(PropertyList::parse(binaryList({{1}, {}})), Value::array({Value::array()}));
}

TEST(PropertyList, FilesSaveAndLoad) {
    auto dir = Files::tmpDir() / "plist-files";
    auto path = dir / "record.plist";
    Error error;
    ASSERT_TRUE(PropertyList::save(everyType(), path, Format::Xml, &error)) << error;
    EXPECT_EQ(PropertyList::load(path), everyType());
    EXPECT_TRUE(Files::readText(path)->starts_with("<?xml"));

    // A null root has no property list form, so the save fails with its own code and the record
    // written above must still be there.
    EXPECT_FALSE(PropertyList::save(Value(), path, Format::Xml, &error));
    EXPECT_EQ(error.code, PropertyList::NotRepresentable);
    EXPECT_EQ(PropertyList::load(path), everyType()) << "a refused save must leave the file alone";

    // A file that cannot be read and one whose content is bad give different codes; the second
    // follows below.
    EXPECT_FALSE(PropertyList::load(dir / "missing.plist", &error));
    EXPECT_EQ(error.code, PropertyList::Unreadable);

    // Replaces the good record with a list that breaks off, written past the serializer.
    ASSERT_TRUE(Files::writeAtomically(path, std::string_view("<plist><dict>")));
    EXPECT_FALSE(PropertyList::load(path, &error));
    EXPECT_EQ(error.code, PropertyList::Malformed);
    // The message names the file, which the parser alone could not know from the bytes.
    EXPECT_NE(error.message.find("record.plist"), std::string::npos);
}
