/*
 * Answers translation requests and log uploads over HTTP, refusing what departs from the expected
 * wire format. For a translation, handle checks the query and headers, decodes the body with the
 * query's t, checks the XML from the outside in, records the request and then plays the current
 * script. The reply is encoded with the same t, except for the outcomes that deliberately send
 * something else. handleLog is the simpler path and stores only the key. Failed checks end in
 * refuse, which keeps the reason. The script, the recorded requests, the uploads and the last
 * reason are shared under mutex_.
 */
#include "sandbox/voice/VoiceStandIn.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/foundation/Settings.h"
#include "platform/foundation/Value.h"
#include "sandbox/Markup.h"
#include "sandbox/StandInRegistry.h"

using platform::Bytes;
using platform::Value;

namespace sandbox {
namespace {

// Constructed during static initialisation. The factory sets only the port and leaves the other
// options at their defaults.
const StandInRegistration registeredVoiceStandIn{"voice", "sandbox.voice_port", {
    {"voice.translation_server", "{origin}"},
    {"voice.log_server", "{origin}"},
    {"voice.speech_server", "{origin}"}
}, [](int port) {
    StandInServer::Options options;
    options.port = port;
    return std::make_unique<VoiceStandIn>(options);
}};

// The order is part of the check: handle compares by position and reads the first two entries as
// appid and appkey, so those must stay in front.
const char* const kBaseOrder[] = {"appid", "appkey", "pkgname", "ver", "clientver", "apn", "imei",
                                  "imsi",  "token",  "uid",     "df",  "osid",      "ua"};
// Every translation carries these; "vatranslatetgt" may be left out (the warm-up request does).
const char* const kTranslateParams[] = {"vacity", "vapos", "vastreet", "valat", "valong", "vatranslatesrc",
                                        "text",   "vascn", "vaaction"};
const char* const kQueryOrder[] = {"c", "v", "t", "gz"};
// The closing "?>" belongs to the prefix, so a declaration with an encoding does not match.
const char* const kDeclaration = "<?xml version=\"1.0\"?>";

std::filesystem::path fixtures() { return fixturesFolder("voice"); }

// A missing item becomes a marker that none of the checks in handle accepts, so absence is refused
// in the same way as a wrong value.
std::string queryItem(const httplib::Request& request, const char* name) {
    return request.has_param(name) ? request.get_param_value(name) : std::string("\x01missing");
}

// XOR is its own inverse, so the same call scrambles and unscrambles. Only the first min(data,
// key) bytes change: with a 17-byte key, byte 17 (counting from 0) and those after it stay as they
// were. The length never changes, which lets both sides derive the key from it.
void scramble(std::string& data, const std::string& key) {
    const std::size_t n = std::min(data.size(), key.size());
    for (std::size_t i = 0; i < n; ++i) data[i] = char(data[i] ^ key[i]);
}

// libxml2 hands over an allocated copy that must be released with xmlFree, hence the copy into a
// std::string first. A null content gives "".
std::string textOf(xmlNode* node) {
    xmlChar* content = xmlNodeGetContent(node);
    std::string out = content ? reinterpret_cast<const char*>(content) : "";
    if (content) xmlFree(content);
    return out;
}

// Takes direct children only and skips text and comments. The pointers belong to the document and
// are valid only while it lives.
std::vector<xmlNode*> elements(xmlNode* parent) {
    std::vector<xmlNode*> out;
    for (xmlNode* c = parent->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE) out.push_back(c);
    return out;
}

std::string name(xmlNode* node) { return reinterpret_cast<const char*>(node->name); }

// The names of the raw query's items, in the order they came.
std::vector<std::string> queryNames(const httplib::Request& request) {
    std::vector<std::string> out;
    // Reads the raw target because the parsed parameters do not keep the order of arrival.
    const auto q = request.target.find('?');
    if (q == std::string::npos) return out;
    const std::string query = request.target.substr(q + 1);
    // The "<=" lets a trailing "&" count as an empty name: "a=1&" gives "a" and "", so a stray
    // separator shows up in the comparison. A duplicate name is listed twice for the same reason.
    for (std::size_t at = 0; at <= query.size();) {
        std::size_t end = query.find('&', at);
        if (end == std::string::npos) end = query.size();
        const std::string item = query.substr(at, end - at);
        out.push_back(item.substr(0, item.find('=')));
        at = end + 1;
    }
    return out;
}

// A character reference to a character outside ASCII ("&#20320;", "&#x4F60;"):
// the client writes its text as UTF-8, so one means a wrongly dumped document.
bool hasNonAsciiReference(const std::string& xml) {
    for (std::size_t at = xml.find("&#"); at != std::string::npos; at = xml.find("&#", at + 2)) {
        const char* digits = xml.c_str() + at + 2;
        int base = 10;
        if (*digits == 'x' || *digits == 'X') base = 16, ++digits;
        char* end = nullptr;
        const unsigned long value = std::strtoul(digits, &end, base);
        // There must be at least one digit and a closing semicolon. "&#x4F60;" is 20320 and is
        // reported, while "&#13;" is below 0x80 and passes, since a dump may write control
        // characters this way.
        if (end != digits && *end == ';' && value >= 0x80) return true;
    }
    return false;
}

// Why the document is not what a plain dump without indentation writes: an
// element with an attribute, or text beside child elements (indentation).
std::optional<std::string> unplainElement(xmlNode* node) {
    if (node->properties) return "element " + name(node) + " carries an attribute";
    // The first pass must finish before the second, or text ahead of the first child element would
    // be missed. A leaf element such as <text>abc</text> has no child elements, so its text is
    // fine.
    bool hasElements = false;
    for (xmlNode* c = node->children; c; c = c->next) hasElements = hasElements || c->type == XML_ELEMENT_NODE;
    for (xmlNode* c = node->children; c; c = c->next) {
        if (hasElements && (c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE))
            return "text between the elements of " + name(node) + " (an indented document)";
        if (c->type == XML_ELEMENT_NODE)
            if (auto why = unplainElement(c)) return why;
    }
    return std::nullopt;
}

// "W × H" in pixels, the multiplication sign between blanks.
bool isScreenSize(const std::string& size) {
    // In UTF-8 the sign takes four bytes: two blanks and two bytes for "×". For "1170 × 2532" it
    // is found at 4, so the height starts at 8. A second sign would land in the height and fail
    // the digit test.
    const std::string sign = " \u00d7 ";
    const auto at = size.find(sign);
    if (at == std::string::npos || at == 0) return false;
    const std::string w = size.substr(0, at), h = size.substr(at + sign.size());
    auto digits = [](const std::string& v) { return !v.empty() && v.find_first_not_of("0123456789") == std::string::npos; };
    return digits(w) && digits(h);
}

// "apple|iPhone|<model>|<system version>|W × H".
bool isUserAgent(const std::string& ua) {
    std::vector<std::string> parts;
    for (std::size_t at = 0;;) {
        const std::size_t bar = ua.find('|', at);
        parts.push_back(ua.substr(at, bar == std::string::npos ? std::string::npos : bar - at));
        if (bar == std::string::npos) break;
        at = bar + 1;
    }
    // Model and system version may be anything without a bar, even empty. One bar too many gives
    // six parts and fails.
    return parts.size() == 5 && parts[0] == "apple" && parts[1] == "iPhone" && isScreenSize(parts[4]);
}

}  // namespace

// Returns the first match. An absent parameter and an empty one both give "", so use hasParam
// where the difference matters.
std::string VoiceRequest::param(const std::string& key) const {
    for (const auto& [k, v] : params)
        if (k == key) return v;
    return {};
}

bool VoiceRequest::hasParam(const std::string& key) const {
    for (const auto& entry : params)
        if (entry.first == key) return true;
    return false;
}

VoiceStandIn::VoiceStandIn() : VoiceStandIn(Options{}) {}

VoiceStandIn::VoiceStandIn(Options options) : StandInServer(std::move(options)) {
    route("POST", kPath, [this](const httplib::Request& request, httplib::Response& response) { handle(request, response); });
    route("POST", kLogPath, [this](const httplib::Request& request, httplib::Response& response) { handleLog(request, response); });
}

std::vector<std::string> VoiceStandIn::logUploads() const {
    std::lock_guard lock(mutex_);
    return logUploads_;
}

// The log upload: plain JSON {"auditkey": the device identifier}.
void VoiceStandIn::handleLog(const httplib::Request& request, httplib::Response& response) {
    // Both headers are compared as whole strings, so a different spacing or letter case in the
    // value is refused.
    if (request.get_header_value("Content-Type") != "application/json; charset=utf-8" ||
        request.get_header_value("Accept") != "application/json")
        return refuse(response, "Content-Type application/json; charset=utf-8 and Accept application/json expected");
    const Value body = Value::parse(request.body, nullptr, false);
    // is_object comes first so that the member tests run only on an object. The size test rules
    // out extra members.
    if (!body.is_object() || body.size() != 1 || !body.contains("auditkey") || !body["auditkey"].is_string())
        return refuse(response, "a JSON object with the one member auditkey expected");
    const std::string key = body["auditkey"].get<std::string>();
    // The groups are 8-4-4-4-12 characters, which puts the hyphens at 8, 13, 18 and 23. Elsewhere
    // only 0-9 and A-F pass. The loop stops at the first wrong character, and the casts matter
    // because isxdigit and islower are undefined for negative values.
    bool uuid = key.size() == 36;
    for (std::size_t i = 0; uuid && i < key.size(); ++i)
        uuid = (i == 8 || i == 13 || i == 18 || i == 23) ? key[i] == '-' : std::isxdigit(static_cast<unsigned char>(key[i])) && !std::islower(static_cast<unsigned char>(key[i]));
    if (!uuid) return refuse(response, "auditkey must be the device identifier (an upper-case UUID)");
    {
        std::lock_guard lock(mutex_);
        logUploads_.push_back(key);
    }
    response.set_content(Value{{"result", "0"}}.dump(), "application/json; charset=utf-8");
}

// The script stays in force for later requests until another call replaces it; handle copies it
// and does not reset it.
void VoiceStandIn::setScript(Script script) {
    std::lock_guard lock(mutex_);
    script_ = script;
}

std::vector<VoiceRequest> VoiceStandIn::received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

std::string VoiceStandIn::lastRefusal() const {
    std::lock_guard lock(mutex_);
    return lastRefusal_;
}

// Takes mutex_ itself, and the mutex is not recursive, so a caller must not hold it. A later good
// request does not clear the stored reason.
void VoiceStandIn::refuse(httplib::Response& response, const std::string& why) {
    {
        std::lock_guard lock(mutex_);
        lastRefusal_ = why;
    }
    response.status = 400;
    response.set_content(why, "text/plain; charset=utf-8");
}

std::optional<Bytes> VoiceStandIn::encode(const std::string& xml, const std::string& t) {
    z_stream z{};
    // Window bits 31 are 15 for the largest window plus 16 for a gzip wrapper. decode uses the
    // same value, so the two must change together.
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY) != Z_OK) return std::nullopt;
    std::string out(deflateBound(&z, uLong(xml.size())) + 18, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(xml.data()));
    z.avail_in = uInt(xml.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    // The whole input goes through in one call, so the buffer has to hold the complete stream. Any
    // status other than Z_STREAM_END means the output is incomplete.
    const int status = deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    if (status != Z_STREAM_END) return std::nullopt;
    // The key ends in the compressed length, so the buffer must have been cut to its final size
    // first. With t 20240101120000 and 312 bytes, the key is "20240101120000312".
    scramble(out, t + std::to_string(out.size()));
    return Bytes(out.begin(), out.end());
}

std::optional<std::string> VoiceStandIn::decode(const std::string& body, const std::string& t) {
    std::string data = body;
    scramble(data, t + std::to_string(data.size()));
    z_stream z{};
    // Gzip only: the client wraps its deflate stream as gzip, never as zlib.
    if (inflateInit2(&z, 31) != Z_OK) return std::nullopt;
    std::string out;
    char buffer[16384];
    z.next_in = reinterpret_cast<Bytef*>(data.data());
    z.avail_in = uInt(data.size());
    int status = Z_OK;
    // Each round yields up to 16384 bytes. A truncated or empty body makes inflate return an error
    // once it can make no progress, which ends the loop, and the missing Z_STREAM_END then gives
    // nullopt.
    while (status == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(buffer);
        z.avail_out = sizeof buffer;
        status = inflate(&z, Z_NO_FLUSH);
        out.append(buffer, sizeof buffer - z.avail_out);
    }
    inflateEnd(&z);
    if (status != Z_STREAM_END) return std::nullopt;
    return out;
}

void VoiceStandIn::handle(const httplib::Request& request, httplib::Response& response) {
    const std::string t = queryItem(request, "t");
    // Comparing the whole list refuses missing, extra, repeated and reordered items at once; the
    // values are looked at only afterwards.
    if (queryNames(request) != std::vector<std::string>(std::begin(kQueryOrder), std::end(kQueryOrder)))
        return refuse(response, "query items c, v, t and gz expected in this order, and no others");
    if (queryItem(request, "c") != "9994" || queryItem(request, "v") != "2.0" || queryItem(request, "gz") != "0" ||
        t.size() != 14 || t.find_first_not_of("0123456789") != std::string::npos)
        return refuse(response, "query items c=9994, v=2.0, t (14 digits), gz=0 expected");
    if (request.get_header_value("Content-Type") != "application/xml" ||
        request.get_header_value("Accept") != "application/xml")
        return refuse(response, "Content-Type and Accept must be application/xml");
    // t has been checked by now, which matters because it forms the first 14 bytes of the key.
    const auto xml = decode(request.body, t);
    if (!xml) return refuse(response, "the body does not decode as gzip with its t");
    // The library's plain dump: the declaration without an encoding, UTF-8 text.
    if (xml->rfind(kDeclaration, 0) != 0)
        return refuse(response, "the document must begin with the declaration <?xml version=\"1.0\"?>, without an encoding");
    // This has to look at the raw text: after parsing, a reference and the character itself are
    // the same.
    if (hasNonAsciiReference(*xml)) return refuse(response, "non-ASCII text must be UTF-8, not character references");
    // The encoding is passed in because the declaration names none. XML_PARSE_NONET keeps the
    // parser off the network.
    xmlDocPtr doc = xmlReadMemory(xml->data(), int(xml->size()), nullptr, "UTF-8", XML_PARSE_NONET | XML_PARSE_NOERROR);
    if (!doc) return refuse(response, "the body is not an XML document");
    // Frees the document on each of the early returns below. What goes into received is copied
    // text, so it outlives the nodes.
    std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)> owner(doc, xmlFreeDoc);
    xmlNode* root = xmlDocGetRootElement(doc);
    if (!root || name(root) != "request") return refuse(response, "the root is not \"request\"");
    // Runs before elements is used on the root, because elements skips text and would hide
    // indentation.
    if (auto why = unplainElement(root)) return refuse(response, *why);
    auto parts = elements(root);
    if (parts.size() != 3 || name(parts[0]) != "cmd" || name(parts[1]) != "base" || name(parts[2]) != "param")
        return refuse(response, "cmd, base and param expected in this order");
    VoiceRequest received{t, textOf(parts[0]), {}, {}};
    auto base = elements(parts[1]);
    if (base.size() != std::size(kBaseOrder)) return refuse(response, "thirteen base fields expected");
    for (std::size_t i = 0; i < base.size(); ++i) {
        // The reason names the field expected at this position, not the one found there.
        if (name(base[i]) != kBaseOrder[i]) return refuse(response, std::string("base field ") + kBaseOrder[i] + " out of place");
        received.base.emplace_back(name(base[i]), textOf(base[i]));
    }
    auto& settings = platform::Settings::shared();
    if (received.base[0].second != settings.string("voice.trans_app_id") ||
        received.base[1].second != settings.string("voice.trans_app_key"))
        return refuse(response, "appid or appkey is not the service's");
    auto baseField = [&](const char* field) {
        for (const auto& [k, v] : received.base)
            if (k == field) return v;
        return std::string();
    };
    for (const auto& [field, value] : {std::pair{"ver", "2.0"}, std::pair{"apn", "wifi"}, std::pair{"osid", "IOS"}})
        if (baseField(field) != value) return refuse(response, std::string("base field ") + field + " must be " + value);
    if (!isUserAgent(baseField("ua")))
        return refuse(response, "ua must be apple|iPhone|model|version|W \u00d7 H");
    // Parameters may come in any order, unlike the base fields, and are kept as they came.
    for (xmlNode* p : elements(parts[2])) received.params.emplace_back(name(p), textOf(p));
    if (received.cmd != "text_search_new") return refuse(response, "unknown command " + received.cmd);
    // Two passes: this one refuses unknown names, the next one missing names. vatranslatetgt is
    // let through here and not asked for there, which makes it the one optional parameter.
    for (const auto& [key, value] : received.params)
        if (key != "vatranslatetgt" && std::find(std::begin(kTranslateParams), std::end(kTranslateParams), key) ==
                                           std::end(kTranslateParams))
            return refuse(response, "parameter " + key + " is not one of the ten");
    for (const char* key : kTranslateParams)
        if (!received.hasParam(key)) return refuse(response, std::string("parameter ") + key + " missing");
    if (received.param("vascn") != "translation") return refuse(response, "vascn must be translation");
    const std::string source = received.param("vatranslatesrc");
    if (source != "中" && source != "英") return refuse(response, "vatranslatesrc must be 中 or 英");
    // An absent target is accepted. If present, it must be the opposite of the source: 中 goes with
    // 英 and the reverse.
    if (received.hasParam("vatranslatetgt") && received.param("vatranslatetgt") != (source == "中" ? "英" : "中"))
        return refuse(response, "vatranslatetgt must be the other language");

    // The request is recorded before the outcome is played, so one answered with 404 or an empty
    // body still appears in received. The script is copied so that a delay does not hold mutex_
    // and block the accessors.
    Script script;
    {
        std::lock_guard lock(mutex_);
        received_.push_back(received);
        script = script_;
    }
    // Uses the request's own t, the one value the client needs besides the body's length to undo
    // the coding.
    auto coded = [&](const std::string& text) {
        auto body = encode(text, t);
        response.set_content(std::string(body->begin(), body->end()), "application/xml");
    };
    switch (script.outcome) {
        case Outcome::NotFound:
            response.status = 404;
            return;
        case Outcome::EmptyBody:
            response.set_content("", "application/xml");
            return;
        // Sent as plain text without the coding, so decoding it as gzip fails.
        case Outcome::Undecodable:
            response.set_content("not a coded reply", "application/xml");
            return;
        // Only delays: after the pause it goes on to the normal translation below, as Translate
        // does.
        case Outcome::Late:
            pause(script.delay);
            break;
        case Outcome::Code:
            return coded("<?xml version=\"1.0\" encoding=\"UTF-8\"?><response><error_code>" + script.code +
                         "</error_code></response>");
        case Outcome::Translate:
            break;
    }
    const std::string text = received.param("text");
    Value table = Value::object();
    // The table is read anew for each translation, so an edited file takes effect without a
    // restart. If the file, the entry or a string value is missing, the text comes back in
    // brackets: "hello" gives "[hello]".
    if (std::ifstream in(fixtures() / "translations.json"); in) table = Value::parse(in, nullptr, false);
    const std::string translated =
        table.is_object() && table.contains(text) && table[text].is_string() ? table[text].get<std::string>() : "[" + text + "]";
    // Both texts are escaped because they may hold markup characters. The language of the
    // translation is derived from the source, since vatranslatetgt may be absent.
    coded("<?xml version=\"1.0\" encoding=\"UTF-8\"?><response><error_code>000000</error_code><result><object>"
          "<original lang=\"" + source + "\">" + escapedMarkup(text) + "</original><translated lang=\"" +
          (source == "中" ? "英" : "中") + "\">" + escapedMarkup(translated) + "</translated></object></result></response>");
}

}  // namespace sandbox
