/*
 * Turns a request body into its wire form and a reply back into data, and parses a reply's XML
 * into nested Value objects. Encoding compresses before it scrambles and decoding unscrambles
 * before it inflates; both arrive at the same key because scrambling keeps the length. The XML
 * side walks the tree recursively, with elementValue building a value and addChild merging it into
 * its parent. Input that cannot be coded or parsed gives an empty optional. The remaining helpers
 * hold no state in memory, but the debug file grows with each write.
 */
#include "VemoriSDK/VMFrameUtil.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string_view>

#include "VemoriSDK/VMTextSupport.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"

using platform::Bytes;
using platform::Value;

namespace {

const char* initText(int code) {
    switch (code) {
        case Z_STREAM_ERROR: return "Invalid parameter passed in to function.";
        case Z_MEM_ERROR: return "Insufficient memory.";
        case Z_VERSION_ERROR: return "The version of zlib.h and the version of the library linked do not match.";
        default: return "Unknown error code.";
    }
}

const char* compressText(int code) {
    switch (code) {
        case Z_ERRNO: return "Error occured while reading file.";
        case Z_STREAM_ERROR: return "The stream state was inconsistent (e.g., next_in or next_out was NULL).";
        case Z_DATA_ERROR: return "The deflate data was invalid or incomplete.";
        case Z_MEM_ERROR: return "Memory could not be allocated for processing.";
        case Z_BUF_ERROR: return "Ran out of output buffer for writing compressed bytes.";
        case Z_VERSION_ERROR: return "The version of zlib.h and the version of the library linked do not match.";
        default: return "Unknown error code.";
    }
}

// Three siblings of one name with texts a, b and c give "a", then ["a","b"], then ["a","b","c"].
// Readers of the dictionary must therefore expect a single value or a list under the same key.
void addChild(Value& into, const char* name, Value value) {
    auto it = into.find(name);
    if (it == into.end()) {
        into.emplace(name, std::move(value));
        return;
    }
    // A repeated element: the key becomes a list (an element's own value is never one).
    if (!it->is_array()) *it = Value::array({std::move(*it)});
    it->push_back(std::move(value));
}

bool isText(const xmlNode* node) { return node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE; }

// The text of an element's text children, trimmed; one text child (the usual case) read where it lies.
std::string textOf(const xmlNode* node) {
    // Counts the text pieces first, so the joined string is built only when child elements or
    // CDATA sections split the text. The view points into the document or into joined, hence the
    // copy on return.
    const xmlNode* only = nullptr;
    int count = 0;
    for (const xmlNode* c = node->children; c; c = c->next)
        if (isText(c) && c->content && ++count == 1) only = c;
    std::string_view text;
    std::string joined;
    if (count == 1) {
        text = reinterpret_cast<const char*>(only->content);
    } else {
        for (const xmlNode* c = node->children; c; c = c->next)
            if (isText(c) && c->content) joined += reinterpret_cast<const char*>(c->content);
        text = joined;
    }
    // Trims the outer ends only; white space between joined pieces stays. Text of nothing but
    // white space counts as empty.
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1));
}

// An element's value, or nothing for an empty element.
std::optional<Value> elementValue(xmlNode* node) {
    // An attribute or a child element makes the value an object; otherwise it is a plain string.
    // An element with attribute id="1" and text x becomes {"_id":"1","__text":"x"}, while the same
    // element without the attribute is just "x".
    bool structured = node->properties != nullptr;
    for (const xmlNode* c = node->children; c && !structured; c = c->next) structured = c->type == XML_ELEMENT_NODE;
    std::string text = textOf(node);
    if (!structured) {
        // Text alone: no dictionary to build (most elements of a reply).
        if (text.empty()) return std::nullopt;
        return Value(std::move(text));
    }
    Value object = Value::object();
    for (xmlAttr* a = node->properties; a; a = a->next) {
        // The string is allocated by libxml2 and must be released with xmlFree. An empty attribute
        // can come back as null and is stored as "".
        xmlChar* v = xmlNodeListGetString(node->doc, a->children, 1);
        object["_" + std::string(reinterpret_cast<const char*>(a->name))] = v ? reinterpret_cast<const char*>(v) : "";
        if (v) xmlFree(v);
    }
    for (xmlNode* c = node->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE)
            if (auto child = elementValue(c)) addChild(object, reinterpret_cast<const char*>(c->name), std::move(*child));
    if (!text.empty()) object["__text"] = std::move(text);
    // Reached with an empty object when there are no attributes, no text and only empty children.
    // The parent then gets no key for this element.
    if (object.empty()) return std::nullopt;
    return object;
}

}  // namespace

// XOR is its own inverse, so the same call scrambles and restores. Bytes beyond the key's length
// stay as they are.
void VMFrameUtil::scramble(Bytes& data, const std::string& key) {
    const std::size_t n = std::min(data.size(), key.size());
    for (std::size_t i = 0; i < n; ++i) data[i] ^= static_cast<std::uint8_t>(key[i]);
}

std::optional<Bytes> VMFrameUtil::compressData(const Bytes& data) {
    auto& log = platform::Log::system();
    if (data.empty()) {
        log.debug("{}: Error: Can't compress an empty or null NSData object.", __func__);
        return std::nullopt;
    }
    z_stream stream{};
    // Window bits of 31 mean the largest window (15) plus 16, which selects the gzip wrapper.
    int status = deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY);
    if (status != Z_OK) {
        log.debug("{}: deflateInit2() Error: \"{}\" Message: \"{}\"", __func__, initText(status), stream.msg ? stream.msg : "");
        return std::nullopt;
    }
    // Sized by zlib's own bound (plus the gzip wrapper), so that short
    // incompressible bodies fit too; the bytes are the same.
    Bytes out(deflateBound(&stream, uLong(data.size())) + 18);
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = uInt(data.size());
    stream.next_out = out.data();
    stream.avail_out = uInt(out.size());
    status = deflate(&stream, Z_FINISH);
    // The whole input goes through one Z_FINISH call, so only Z_STREAM_END is success. Z_OK here
    // means the output filled up, which is why it is logged as Z_BUF_ERROR.
    if (status != Z_STREAM_END) {
        log.debug("{}: zlib error while attempting compression: \"{}\" Message: \"{}\"", __func__,
                  compressText(status == Z_OK ? Z_BUF_ERROR : status), stream.msg ? stream.msg : "");
        deflateEnd(&stream);
        return std::nullopt;
    }
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

std::optional<Bytes> VMFrameUtil::decompressData(const Bytes& data) {
    if (data.empty()) return Bytes{};
    // A reply inflates to at most the bound of a reply read into memory: a
    // few kilobytes can say gigabytes.
    const std::uint64_t bound = platform::HttpClient::replyBound(platform::HttpReplyKind::Other);
    // A bound of 0 means no limit. Otherwise the room is one byte more than the bound, and the min
    // keeps that addition from overflowing.
    const std::size_t room = bound ? static_cast<std::size_t>(std::min<std::uint64_t>(bound, SIZE_MAX - 1)) + 1 : SIZE_MAX;
    z_stream stream{};
    // 47 is the largest window (15) plus 32, which makes zlib detect a gzip or zlib header by
    // itself.
    if (inflateInit2(&stream, 47) != Z_OK) return std::nullopt;
    // Starts at four times the input, at least 256 bytes: 1000 bytes in give 4000, then 8000, then
    // 16000 as the loop doubles, never past the room.
    Bytes out(std::min(std::max<std::size_t>(data.size() * 4, 256), room));
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = uInt(data.size());
    int status = Z_OK;
    while (status == Z_OK) {
        // Doubling: a reply inflates to many times its size, and each step is an inflate call and a copy.
        if (stream.total_out >= out.size()) {
            if (out.size() >= room) {
                platform::Log::system().warn("voice: a reply inflates to more than {} bytes", bound);
                inflateEnd(&stream);
                return std::nullopt;
            }
            out.resize(std::min(out.size() * 2, room));
        }
        // Recomputed on each pass, because the resize may have moved the buffer.
        stream.next_out = out.data() + stream.total_out;
        stream.avail_out = uInt(out.size() - stream.total_out);
        status = inflate(&stream, Z_SYNC_FLUSH);
        if (status == Z_BUF_ERROR && stream.avail_in == 0) break;  // the input ended before the stream did
        // Input is left, so inflate only lacked output space; going back to Z_OK keeps the loop
        // running.
        if (status == Z_BUF_ERROR) status = Z_OK;
    }
    const bool done = status == Z_STREAM_END;
    out.resize(stream.total_out);
    inflateEnd(&stream);
    if (!done) return std::nullopt;
    return out;
}

std::optional<Bytes> VMFrameUtil::encodeDataAndXor(const Bytes& data, const std::string& t) {
    auto compressed = compressData(data);
    if (!compressed) return std::nullopt;
    // The key ends in the compressed length, not the original one, since that is the length the
    // decoder sees. With a 14-character t and 300 compressed bytes the key has 17 characters, so
    // 17 bytes change.
    scramble(*compressed, t + std::to_string(compressed->size()));
    return compressed;
}

std::optional<Bytes> VMFrameUtil::decodeDataAndXor(const Bytes& data, const std::string& t) {
    Bytes copy = data;
    scramble(copy, t + std::to_string(data.size()));
    return decompressData(copy);
}

std::optional<Value> VMFrameUtil::dictionaryFromXmlData(const Bytes& xml) {
    if (xml.empty()) return std::nullopt;
    // XML_PARSE_NONET keeps the parser from fetching anything over the network; the other two
    // flags silence its messages.
    xmlDocPtr doc = xmlReadMemory(reinterpret_cast<const char*>(xml.data()), int(xml.size()), nullptr, "UTF-8",
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc) return std::nullopt;
    std::optional<Value> out;
    if (xmlNode* root = xmlDocGetRootElement(doc)) {
        Value dictionary = Value::object();
        // A root holding only text yields a string, which is dropped, so the result then has just
        // "__name".
        if (auto value = elementValue(root); value && value->is_object()) dictionary = std::move(*value);
        dictionary["__name"] = reinterpret_cast<const char*>(root->name);
        out = std::move(dictionary);
    }
    // Values were copied out of the tree above, so the document can go.
    xmlFreeDoc(doc);
    return out;
}

// "#FF8000" gives 1, 128/255 (about 0.5) and 0, with alpha 1. A missing pair counts as 0; text
// such as "zz" makes std::stoi throw, so callers must pass hex digits.
platform::Color VMFrameUtil::hex2RGB(const std::string& text) {
    std::string hex = text.find('#') != std::string::npos ? text.substr(1) : text;
    auto component = [&](std::size_t at) {
        return hex.size() >= at + 2 ? std::stoi(hex.substr(at, 2), nullptr, 16) / 255.0 : 0.0;
    };
    return platform::Color{component(0), component(2), component(4), 1};
}

std::shared_ptr<platform::Image> VMFrameUtil::imageOfColorWithSize(const platform::Color& colour, platform::Size size) {
    return platform::Image::imageWithColor(colour, size);
}

std::shared_ptr<platform::Image> VMFrameUtil::imageofColor(const platform::Color& colour) {
    return imageOfColorWithSize(colour, {1, 1});
}

std::shared_ptr<platform::Image> VMFrameUtil::imageWithName(const std::string& name) {
    return platform::Image::named("VMFrameWork.bundle/" + name);
}

std::string VMFrameUtil::getCurDateString() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Fourteen digits and the terminator take 15 bytes.
    char buffer[16];
    std::strftime(buffer, sizeof buffer, "%Y%m%d%H%M%S", &local);
    return buffer;
}

std::filesystem::path VMFrameUtil::getCachePath(const std::string& name) { return platform::Files::cachesDir() / (name + ".txt"); }

bool VMFrameUtil::isFileExist(const std::filesystem::path& path) {
    std::error_code ec;
    // The error_code overload reports a failed lookup as false instead of throwing.
    return std::filesystem::exists(path, ec);
}

std::string VMFrameUtil::dictionaryToJson(const Value& dictionary) {
    // Invalid UTF-8 is replaced rather than raising an exception.
    return dictionary.dump(2, ' ', false, Value::error_handler_t::replace);
}

std::string VMFrameUtil::getStringFromFile() {
    std::ifstream in(getCachePath("test"), std::ios::binary);
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void VMFrameUtil::writeDataToFile(const Value& dictionary) {
    const auto path = getCachePath("test");
    std::string content = dictionaryToJson(dictionary);
    // Earlier content is read back and written again in front of the new entry, so the cost of a
    // call rises with the file's size.
    if (isFileExist(path)) content = getStringFromFile() + " \n\n " + content;
    platform::Files::writeAtomically(path, std::string_view(content));
}
