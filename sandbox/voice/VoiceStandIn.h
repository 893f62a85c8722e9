#pragma once
// The voice assistant's translation service on loopback: POST
// "/VoiceAssistantServer/do?c=9994&v=2.0&t=<14 digits>&gz=0" with an XML
// body gzipped and scrambled with the key t + the body's length. It checks
// the query (c, v, t, gz in this order), both headers, the gzip coding and
// the document as the library's plain dump writes it (the declaration
// without an encoding, no indentation, no attributes, UTF-8 text rather
// than character references; root "request"; "cmd", "base", "param" in
// order; the thirteen base fields in order with the application id and key
// of the settings, "ver" 2.0, "apn" wifi, "osid" IOS and a "ua" ending in
// the screen's "W × H"; only the ten parameters of "text_search_new", with
// "vascn" translation) and answers coded with the request's t: "error_code"
// "000000" with "original" and "translated" from
// sandbox/fixtures/voice/translations.json, or what a test scripted. It also
// takes the log upload, POST "/log.aspx" with {"auditkey"}. Anything
// malformed gets 400 with the reason.
#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Bytes.h"
#include "sandbox/StandInServer.h"

namespace sandbox {

struct VoiceRequest {
    std::string t;
    std::string cmd;
    std::vector<std::pair<std::string, std::string>> base;   // in document order
    std::vector<std::pair<std::string, std::string>> params;  // in document order
    std::string param(const std::string& name) const;
    bool hasParam(const std::string& name) const;
};

class VoiceStandIn : public StandInServer {
public:
    ~VoiceStandIn() override { stop(); }
    static constexpr const char* kPath = "/VoiceAssistantServer/do";
    static constexpr const char* kLogPath = "/log.aspx";

    // What the next replies are instead of a translation.
    enum class Outcome { Translate, Code, EmptyBody, Undecodable, NotFound, Late };
    struct Script {
        Outcome outcome = Outcome::Translate;
        std::string code = "000000";  // for Outcome::Code
        std::chrono::milliseconds delay{0};  // for Outcome::Late
    };

    VoiceStandIn();
    explicit VoiceStandIn(Options options);

    void setScript(Script script);
    std::vector<VoiceRequest> received() const;
    // Why the last refused request was refused ("" when none was).
    std::string lastRefusal() const;
    // The device identifiers of the log uploads taken, in order.
    std::vector<std::string> logUploads() const;

    // The coding both sides use: gzip (window bits 31), then the key's bytes
    // over the first bytes; and back (inflate with window bits 47).
    static std::optional<platform::Bytes> encode(const std::string& xml, const std::string& t);
    static std::optional<std::string> decode(const std::string& body, const std::string& t);

private:
    void handle(const httplib::Request& request, httplib::Response& response);
    void handleLog(const httplib::Request& request, httplib::Response& response);
    void refuse(httplib::Response& response, const std::string& why);

    mutable std::mutex mutex_;
    Script script_;
    std::vector<VoiceRequest> received_;
    std::string lastRefusal_;
    std::vector<std::string> logUploads_;
};

}  // namespace sandbox
