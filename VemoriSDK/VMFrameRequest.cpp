#include "VemoriSDK/VMFrameRequest.h"

#include <libxml/tree.h>
#include <libxml/xmlsave.h>
#include <sys/utsname.h>

#include <chrono>
#include <mutex>

#include "VemoriSDK/UUID.h"
#include "VemoriSDK/VMFrameUtil.h"
#include "VemoriSDK/VMSDKDataManager.h"
#include "VemoriSDK/VMTextSupport.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/Screen.h"

using platform::Bytes;
using platform::Value;

namespace {

std::mutex& documentLock() {
    static std::mutex lock;
    return lock;
}

const xmlChar* x(const std::string& s) { return reinterpret_cast<const xmlChar*>(s.c_str()); }

// A text child; xmlNewTextChild escapes the text as character data.
void addText(xmlNodePtr parent, const std::string& name, const std::optional<std::string>& text) {
    xmlNewTextChild(parent, nullptr, x(name), text ? x(*text) : nullptr);
}

void buildFromValue(const Value& value, xmlNodePtr node);

void buildMembers(const Value& array, xmlNodePtr node) {
    for (const auto& member : array) {
        if (member.is_object() || member.is_array()) {
            xmlNodePtr child = xmlNewChild(node, nullptr, x("object"), nullptr);
            buildFromValue(member, child);
        } else {
            addText(node, "object", vmtext::textOf(member));
        }
    }
}

// buidXmlByDictionary:xmlNode:
void buildFromValue(const Value& value, xmlNodePtr node) {
    if (value.is_array()) return buildMembers(value, node);
    if (!value.is_object()) return;
    for (const auto& [key, member] : value.items()) {
        if (member.is_object()) {
            buildFromValue(member, xmlNewChild(node, nullptr, x(key), nullptr));
        } else if (member.is_array()) {
            buildMembers(member, node);  // the key gives no element
        } else {
            addText(node, key, vmtext::textOf(member));
        }
    }
}

std::string userAgent() {
    const auto& screen = platform::Screen::mainScreen();
    const auto size = screen.bounds().size;
    char pixels[64];
    std::snprintf(pixels, sizeof pixels, "%.0f × %.0f", size.width * screen.scale(), size.height * screen.scale());
    return "apple|iPhone|" + VMFrameRequest::deviceVersion() + "|" +
           platform::Settings::shared().string("device.system_version") + "|" + pixels;
}

std::chrono::milliseconds secondsSetting(const char* key) {
    return std::chrono::milliseconds(std::llround(platform::Settings::shared().real(key) * 1000));
}

}  // namespace

std::string VMFrameRequest::deviceVersion() {
    utsname name{};
    if (uname(&name) != 0) return {};
    return name.machine;
}

std::string VMFrameRequest::translationUrl(const std::string& code) {
    return platform::Settings::shared().string("voice.translation_server") + kTranslationPath + "?c=" + code;
}

Bytes VMFrameRequest::buildRequestXmlWithCmdParam(const std::string& cmd, const Value& param) {
    const auto& data = VMSDKDataManager::shareInstance();
    std::lock_guard lock(documentLock());
    xmlDocPtr doc = xmlNewDoc(x("1.0"));
    xmlNodePtr root = xmlNewNode(nullptr, x("request"));
    xmlDocSetRootElement(doc, root);
    addText(root, "cmd", cmd);
    xmlNodePtr base = xmlNewChild(root, nullptr, x("base"), nullptr);
    addText(base, "appid", data.transAppId());
    addText(base, "appkey", data.transAppKey());
    addText(base, "pkgname", platform::Bundle::main()->bundleIdentifier());
    addText(base, "ver", std::string("2.0"));
    addText(base, "clientver", std::string("1.0.1001"));
    addText(base, "apn", std::string("wifi"));
    for (const char* empty : {"imei", "imsi", "token", "uid", "df"}) addText(base, empty, std::string());
    addText(base, "osid", std::string("IOS"));
    addText(base, "ua", userAgent());
    buildFromValue(param, xmlNewChild(root, nullptr, x("param"), nullptr));
    // The plain dump's declaration (version 1.0, no encoding), then the
    // document written as UTF-8: a document without an encoding would turn
    // every character outside ASCII into a character reference.
    static const std::string declaration = "<?xml version=\"1.0\"?>\n";
    Bytes out(declaration.begin(), declaration.end());
    xmlBufferPtr buffer = xmlBufferCreate();
    if (xmlSaveCtxtPtr save = xmlSaveToBuffer(buffer, "UTF-8", XML_SAVE_NO_DECL)) {
        xmlSaveDoc(save, doc);
        xmlSaveClose(save);
    }
    const xmlChar* written = xmlBufferContent(buffer);
    out.insert(out.end(), written, written + xmlBufferLength(buffer));
    xmlBufferFree(buffer);
    xmlFreeDoc(doc);
    return out;
}

void VMFrameRequest::requestDataWithUrlCmdParamSuccessFail(const std::string& url, const std::string& cmd,
                                                           const Value& param, Success success, Fail fail) {
    requestDataWithUrlCmdParamStamp(url, cmd, param, VMFrameUtil::getCurDateString(), std::move(success), std::move(fail));
}

void VMFrameRequest::requestDataWithUrlCmdParamStamp(const std::string& url, const std::string& cmd,
                                                     const Value& param, const std::string& t, Success success,
                                                     Fail fail) {
    auto body = VMFrameUtil::encodeDataAndXor(buildRequestXmlWithCmdParam(cmd, param), t);
    if (!body) {
        // Nothing goes out: an empty body would only be refused.
        platform::Error error{"VMFrameRequest", -1, "the request could not be compressed"};
        platform::Dispatch::main().async([fail, error] { if (fail) fail(error); });
        return;
    }
    platform::HttpRequest request;
    request.method = "POST";
    request.url = url + "&v=2.0&t=" + t + "&gz=0";
    request.headers.set("Content-Type", "application/xml");
    request.headers.set("Accept", "application/xml");
    request.body = std::move(*body);
    request.idleTimeout = secondsSetting("voice.request_timeout");
    request.acceptCompressed = false;
    request.onCompletion = [success, fail, t](const platform::HttpResponse& response) {
        if (response.status < 200 || response.status > 299) {
            platform::Error error{"VMFrameRequest", response.status, response.statusLine};
            platform::Log::system().debug("NET WORK ERROR IN CellRefreshRequest: {}", error.message);
            if (fail) fail(error);
            return;
        }
        std::optional<Value> reply;
        if (auto xml = VMFrameUtil::decodeDataAndXor(response.body, t)) reply = VMFrameUtil::dictionaryFromXmlData(*xml);
        if (success) success(reply);
    };
    request.onFailure = [fail](const platform::Error& error) {
        platform::Log::system().debug("NET WORK ERROR IN CellRefreshRequest: {}", error.message);
        if (fail) fail(error);
    };
    platform::HttpClient::shared().start(std::move(request));
}

Value VMFrameRequest::serverBaseDicForParmWithCmdParam(const std::optional<std::string>& cmd,
                                                      const std::optional<Value>& param) {
    Value base = {{"aid", platform::Bundle::main()->bundleIdentifier()},
                  {"ver", "2.0"},
                  {"clientver", platform::Bundle::main()->infoDictionary().value("CFBundleVersion", "")},
                  {"apn", "wifi"}};
    for (const char* empty : {"imei", "token", "uid", "userid", "df", "osid", "ua"}) base[empty] = "";
    Value out = {{"base", base}};
    if (param) out["param"] = *param;
    if (cmd) out["cmd"] = *cmd;
    return out;
}

void VMFrameRequest::uploadLog() {
    platform::HttpRequest request;
    request.method = "POST";
    request.url = platform::Settings::shared().string("voice.log_server") + kLogPath;
    request.headers.set("Accept", "application/json");
    request.headers.set("Content-Type", "application/json; charset=utf-8");
    const std::string body = Value{{"auditkey", UUID::getUUID()}}.dump();
    request.body = Bytes(body.begin(), body.end());
    request.idleTimeout = std::chrono::milliseconds(5000);
    request.onCompletion = [body](const platform::HttpResponse& response) {
        platform::Log::system().debug("result json = {} {}", response.text(), body);
    };
    request.onFailure = [](const platform::Error& error) {
        platform::Log::system().debug("http-request error: {}", error.message);
    };
    platform::HttpClient::shared().start(std::move(request));
}
