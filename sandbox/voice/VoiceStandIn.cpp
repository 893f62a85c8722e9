#include "sandbox/voice/VoiceStandIn.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>

#include "platform/foundation/Settings.h"
#include "sandbox/StandInRegistry.h"

using platform::Bytes;
using platform::Value;

namespace sandbox {
namespace {

const StandInRegistration registeredVoiceStandIn{"voice", "sandbox.voice_port", {
    {"voice.translation_server", "{origin}"},
    {"voice.log_server", "{origin}"},
    {"voice.speech_server", "{origin}"}
}, [](int port) {
    StandInServer::Options options;
    options.port = port;
    return std::make_unique<VoiceStandIn>(options);
}};


const char* const kBaseOrder[] = {"appid", "appkey", "pkgname", "ver", "clientver", "apn", "imei",
                                  "imsi",  "token",  "uid",     "df",  "osid",      "ua"};
const char* const kTranslateParams[] = {"vacity", "vapos", "vastreet", "valat", "valong", "vatranslatesrc",
                                        "text",   "vascn", "vaaction"};

std::filesystem::path fixtures() {
    if (const char* dir = std::getenv("PELIX_SANDBOX_FIXTURES_ROOT"); dir && *dir) return std::filesystem::path(dir) / "voice";
    return std::filesystem::path(PELIX_SANDBOX_FIXTURES_ROOT) / "voice";
}

std::string queryItem(const httplib::Request& request, const char* name) {
    return request.has_param(name) ? request.get_param_value(name) : std::string("\x01missing");
}

void scramble(std::string& data, const std::string& key) {
    const std::size_t n = std::min(data.size(), key.size());
    for (std::size_t i = 0; i < n; ++i) data[i] = char(data[i] ^ key[i]);
}

std::string textOf(xmlNode* node) {
    xmlChar* content = xmlNodeGetContent(node);
    std::string out = content ? reinterpret_cast<const char*>(content) : "";
    if (content) xmlFree(content);
    return out;
}

std::vector<xmlNode*> elements(xmlNode* parent) {
    std::vector<xmlNode*> out;
    for (xmlNode* c = parent->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE) out.push_back(c);
    return out;
}

std::string name(xmlNode* node) { return reinterpret_cast<const char*>(node->name); }

std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '&': out += "&amp;"; break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace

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
}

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
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY) != Z_OK) return std::nullopt;
    std::string out(deflateBound(&z, uLong(xml.size())) + 18, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(xml.data()));
    z.avail_in = uInt(xml.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    const int status = deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    if (status != Z_STREAM_END) return std::nullopt;
    scramble(out, t + std::to_string(out.size()));
    return Bytes(out.begin(), out.end());
}

std::optional<std::string> VoiceStandIn::decode(const std::string& body, const std::string& t) {
    std::string data = body;
    scramble(data, t + std::to_string(data.size()));
    z_stream z{};
    if (inflateInit2(&z, 47) != Z_OK) return std::nullopt;
    std::string out;
    char buffer[16384];
    z.next_in = reinterpret_cast<Bytef*>(data.data());
    z.avail_in = uInt(data.size());
    int status = Z_OK;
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
    if (queryItem(request, "c") != "9994" || queryItem(request, "v") != "2.0" || queryItem(request, "gz") != "0" ||
        t.size() != 14 || t.find_first_not_of("0123456789") != std::string::npos)
        return refuse(response, "query items c=9994, v=2.0, t (14 digits), gz=0 expected");
    if (request.get_header_value("Content-Type") != "application/xml" ||
        request.get_header_value("Accept") != "application/xml")
        return refuse(response, "Content-Type and Accept must be application/xml");
    const auto xml = decode(request.body, t);
    if (!xml) return refuse(response, "the body does not decode with its t");
    xmlDocPtr doc = xmlReadMemory(xml->data(), int(xml->size()), nullptr, "UTF-8", XML_PARSE_NONET | XML_PARSE_NOERROR);
    if (!doc) return refuse(response, "the body is not an XML document");
    std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)> owner(doc, xmlFreeDoc);
    xmlNode* root = xmlDocGetRootElement(doc);
    if (!root || name(root) != "request") return refuse(response, "the root is not \"request\"");
    auto parts = elements(root);
    if (parts.size() != 3 || name(parts[0]) != "cmd" || name(parts[1]) != "base" || name(parts[2]) != "param")
        return refuse(response, "cmd, base and param expected in this order");
    VoiceRequest received{t, textOf(parts[0]), {}, {}};
    auto base = elements(parts[1]);
    if (base.size() != std::size(kBaseOrder)) return refuse(response, "thirteen base fields expected");
    for (std::size_t i = 0; i < base.size(); ++i) {
        if (name(base[i]) != kBaseOrder[i]) return refuse(response, std::string("base field ") + kBaseOrder[i] + " out of place");
        received.base.emplace_back(name(base[i]), textOf(base[i]));
    }
    auto& settings = platform::Settings::shared();
    if (received.base[0].second != settings.string("voice.trans_app_id") ||
        received.base[1].second != settings.string("voice.trans_app_key"))
        return refuse(response, "appid or appkey is not the service's");
    for (xmlNode* p : elements(parts[2])) received.params.emplace_back(name(p), textOf(p));
    if (received.cmd != "text_search_new") return refuse(response, "unknown command " + received.cmd);
    for (const char* key : kTranslateParams)
        if (!received.hasParam(key)) return refuse(response, std::string("parameter ") + key + " missing");
    const std::string source = received.param("vatranslatesrc");
    if (source != "中" && source != "英") return refuse(response, "vatranslatesrc must be 中 or 英");
    if (received.hasParam("vatranslatetgt") && received.param("vatranslatetgt") != (source == "中" ? "英" : "中"))
        return refuse(response, "vatranslatetgt must be the other language");

    Script script;
    {
        std::lock_guard lock(mutex_);
        received_.push_back(received);
        script = script_;
    }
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
        case Outcome::Undecodable:
            response.set_content("not a coded reply", "application/xml");
            return;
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
    if (std::ifstream in(fixtures() / "translations.json"); in) table = Value::parse(in, nullptr, false);
    const std::string translated =
        table.is_object() && table.contains(text) && table[text].is_string() ? table[text].get<std::string>() : "[" + text + "]";
    coded("<?xml version=\"1.0\" encoding=\"UTF-8\"?><response><error_code>000000</error_code><result><object>"
          "<original lang=\"" + source + "\">" + escaped(text) + "</original><translated lang=\"" +
          (source == "中" ? "英" : "中") + "\">" + escaped(translated) + "</translated></object></result></response>");
}

}  // namespace sandbox
