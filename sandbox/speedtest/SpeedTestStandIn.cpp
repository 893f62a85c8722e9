/*
 * Plays the speed-test service for the application: a table of actions under one path prefix, a
 * download file with ranges and a byte rate, and a public page. A posted action goes through
 * handle, which checks and decodes it, records it, and answers with a raw reply, a set reply or a
 * fixture, whichever it finds first in that order. The setters, called from a test's thread, and
 * the handlers, run by the server, share the reply maps, the recorded requests and the download
 * settings under mutex_. Handlers copy what they need under that lock and write, wait or stream
 * after letting go of it.
 */
#include "platform/foundation/Value.h"
#include "messages/reply/PortReply.h"
#include "sandbox/speedtest/SpeedTestStandIn.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/crypto/Base64.h"
#include "platform/crypto/Cipher.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/TextEncoding.h"
#include "sandbox/ByteRange.h"
#include "sandbox/ServiceDay.h"
#include "sandbox/StandInRegistry.h"

using platform::Value;

namespace sandbox {
namespace {

// The text members each action needs; the upload's "choiceid" comes as the
// questionnaire gave it, of any type.
const std::map<std::string, std::vector<std::string>>& actions() {
    // Built on the first call, and the language guards that against two threads arriving together.
    // An action with an empty list still needs a body that is a JSON object.
    static const std::map<std::string, std::vector<std::string>> table = {
        {"myinfoAppLogin.action", {}},
        {"getHttptestipFromCity.action", {"city"}},
        {"queryUserTestCountMyInfoAllOpen.action", {"userphone"}},
        {"getMyInfoAllOpenQuestionnaire.action", {}},
        {SpeedTestStandIn::kUploadAction,
         {"userphone", "http_down", "space", "myinfojobid", "net_type", "carrier_operator", "grouptype", "city", "area",
          "position", "latitude", "longitude", "cid", "lac_id", "phonetype", "questionid", "url_time", "signal", "imsi",
          "imei", "http_upload", "ftp_down", "ftp_upload"}},
        {"getMyinfoAllOpenTestDataList.action", {"userphone"}},
    };
    return table;
}

std::filesystem::path fixturesDir() { return fixturesFolder("speedtest"); }

const StandInRegistration registeredSpeedTestStandIn{"speedtest", "sandbox.speedtest_port", {
    {"transport.speedtest_base_url", "{origin}"},
    {"speedtest.server_a", "{origin}"},
    {"speedtest.server_b", "{origin}"},
    {"speedtest.server_c", "{origin}"},
    {"speedtest.public_page_url", "{origin}/portal/index.html"}
}, [](int port) {
    StandInServer::Options options;
    options.port = port;
    return std::make_unique<SpeedTestStandIn>(options);
}};

}  // namespace

SpeedTestStandIn::SpeedTestStandIn() : SpeedTestStandIn(Options{}) {}

// The two settings are read once, here, so a later change of them reaches a running server only
// through the setters. No lock is needed yet, since the routes that read these members are added
// below.
SpeedTestStandIn::SpeedTestStandIn(Options options) : StandInServer(std::move(options)) {
    keepsSessions();
    auto& settings = platform::Settings::shared();
    // The clamp comes before the cast, because a negative number cast to size_t would wrap to a
    // huge size; -1 gives an empty file instead.
    downloadSize_ = static_cast<std::size_t>(std::max(0LL, settings.integer("sandbox.speedtest_download_size")));
    byteRate_ = static_cast<std::size_t>(std::max(0LL, settings.integer("sandbox.speedtest_byte_rate")));
    // The wildcard brings unknown action names to handle too, which answers them with a 404 that
    // names the action.
    route("POST", std::string(kPathPrefix) + "*",
          [this](const httplib::Request& request, httplib::Response& response) { handle(request, response); });
    // Registered for every method, as serveDownload answers 405 itself to what is neither GET nor
    // HEAD.
    route("*", kDownloadPath,
          [this](const httplib::Request& request, httplib::Response& response) { serveDownload(request, response); });
    route("GET", kPublicPagePath, [this](const httplib::Request&, httplib::Response& response) {
        std::chrono::milliseconds delay;
        {
            // The delay is copied so that the pause below runs without the lock; otherwise setters
            // and other requests would wait for as long as the page does.
            std::lock_guard lock(mutex_);
            delay = publicPageDelay_;
        }
        if (delay.count() > 0 && !pause(delay)) return;
        response.set_content("<html><head><title>Kestal</title></head><body>Kestal</body></html>", "text/html");
    });
}

// A download under way keeps the size it began with, as serveDownload copies the settings once for
// each request. The same holds for the rate, the range switch and the hold.
void SpeedTestStandIn::setDownloadSize(std::size_t size) {
    std::lock_guard lock(mutex_);
    downloadSize_ = size;
}

void SpeedTestStandIn::setByteRate(std::size_t bytesPerSecond) {
    std::lock_guard lock(mutex_);
    byteRate_ = bytesPerSecond;
}

void SpeedTestStandIn::setIgnoreRange(bool ignore) {
    std::lock_guard lock(mutex_);
    ignoreRange_ = ignore;
}

void SpeedTestStandIn::setHoldDownloads(bool hold) {
    std::lock_guard lock(mutex_);
    holdDownloads_ = hold;
}

void SpeedTestStandIn::setPublicPageDelay(std::chrono::milliseconds delay) {
    std::lock_guard lock(mutex_);
    publicPageDelay_ = delay;
}

std::string SpeedTestStandIn::downloadPayload(std::size_t size) {
    std::string data(size, '\0');
    // The second term keeps the pattern from repeating every 256 bytes: byte 0 is 0, while byte
    // 256 is (1792 + 1) & 0xff = 1. A piece served from an offset wrong by 256 therefore differs
    // from the expected one.
    for (std::size_t i = 0; i < size; ++i) data[i] = static_cast<char>((i * 7 + i / 251) & 0xff);
    return data;
}

void SpeedTestStandIn::serveDownload(const httplib::Request& request, httplib::Response& response) {
    if (request.method != "GET" && request.method != "HEAD") {
        response.status = 405;
        return;
    }
    std::size_t size, rate;
    bool ignoreRange, hold;
    {
        std::lock_guard lock(mutex_);
        size = downloadSize_;
        rate = byteRate_;
        ignoreRange = ignoreRange_;
        hold = holdDownloads_;
    }
    // Comes after the method check, so a POST still gets its 405 while downloads are held.
    if (hold) return holdUntilStopped();
    // Both ends are inclusive. An empty file has no last byte, and size - 1 would wrap, so 0
    // stands in and the length is settled separately below.
    std::size_t first = 0, last = size ? size - 1 : 0;
    response.set_header("Accept-Ranges", "bytes");
    const std::string range = request.get_header_value("Range");
    if (!range.empty() && !ignoreRange) {
        // Three outcomes: a range that parseByteRange does not read leaves the reply the whole
        // file, one outside the file gets 416 with the real size, and one that fits gets 206.
        auto r = parseByteRange(range, size);
        if (r && !r->satisfiable()) {
            response.status = 416;
            response.set_header("Content-Range", "bytes */" + std::to_string(size));
            response.set_content("", "application/octet-stream");
            return;
        }
        if (r) {
            // With a size of 1000, "bytes=990-2000" is cut to 990 and 999, giving "bytes
            // 990-999/1000" and a length of 10.
            first = r->first;
            last = r->last;
            response.status = 206;
            response.set_header("Content-Range",
                                "bytes " + std::to_string(first) + "-" + std::to_string(last) + "/" + std::to_string(size));
        }
    }
    const std::size_t length = size ? last - first + 1 : 0;
    // Leaves before the payload is built, so asking for the headers of a large file costs no
    // memory.
    if (request.method == "HEAD" || length == 0) {
        // httplib sends the length of the content and leaves the body out of a HEAD reply.
        response.set_content_provider(length, "application/octet-stream",
                                      [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
        return;
    }
    // Shared by all instances in the process. The separate mutex lets a large payload be built
    // without blocking the users of mutex_.
    static std::mutex payloadMutex;
    static std::shared_ptr<const std::string> cached;
    std::shared_ptr<const std::string> data;
    {
        std::lock_guard lock(payloadMutex);
        // The size alone decides the bytes, so it is enough as the key. Replacing the cached
        // string does not disturb a running download, which holds its own shared pointer.
        if (!cached || cached->size() != size) cached = std::make_shared<const std::string>(downloadPayload(size));
        data = cached;
    }
    constexpr std::size_t kChunk = 4096;
    // httplib calls the provider after this method has returned, so the locals are captured by
    // value.
    response.set_content_provider(
        length, "application/octet-stream",
        [this, data, first, length, rate](std::size_t offset, std::size_t, httplib::DataSink& sink) {
            // The offset counts from the start of the slice, hence the added `first` when writing.
            // Without a rate the whole rest goes out at once.
            const std::size_t n = std::min(length - offset, rate ? kChunk : length - offset);
            if (!sink.write(data->data() + first + offset, n)) return false;
            if (rate && offset + n < length) {
                // At 8192 bytes per second a chunk of 4096 is followed by 4096 * 1,000,000 / 8192
                // = 500,000 microseconds, or 500 ms. No wait follows the last chunk.
                const auto wait = std::chrono::microseconds(n * 1'000'000 / rate);
                if (!pause(std::chrono::duration_cast<std::chrono::milliseconds>(wait))) return false;
            }
            return true;
        });
}

// The action is looked up in the table before it becomes part of a file name. An unknown action,
// an absent fixture and one that is not JSON all end in the plain success reply.
Value SpeedTestStandIn::fixtureReply(const std::string& action, const Value& content) {
    if (actions().count(action)) {
        if (auto text = sandbox::readFixture(fixturesDir() / (action + ".json"))) {
            if (auto dated = sandbox::filledYears(*text)) text = std::move(*dated);
            Value parsed = Value::parse(*text, nullptr, false);
            if (!parsed.is_discarded()) return chosenCase(parsed, content);
        }
    }
    return messages::plainJsonContent(messages::replyHead("00", "成功"));
}

// Undoes the sender's steps in reverse order and stops at the first that fails, leaving its reason
// in `why` unless that is null.
std::optional<Value> SpeedTestStandIn::openUpload(const std::string& body, std::string* why) {
    auto refuse = [&](const char* reason) -> std::optional<Value> {
        if (why) *why = reason;
        return std::nullopt;
    };
    auto cipher = platform::Base64::decode(body);
    if (!cipher || cipher->empty()) return refuse("the upload is not Base64");
    auto key = platform::Cipher::keyFromText(platform::Settings::shared().string("app.speedtest_key"), 24);
    // Checked apart from the deciphering, so that a wrong setting is not blamed on the upload.
    if (!key) return refuse("the shared key is not 24 bytes");
    auto plain = platform::Cipher::decrypt({}, *key, *cipher);
    if (!plain) return refuse("the upload does not decipher with the shared key");
    std::string escaped(plain->begin(), plain->end());
    // The client escapes every character a URL may not carry: no blank, quote or brace is left bare.
    if (escaped.find_first_of(" \"{}\n") != std::string::npos) return refuse("the upload text is not percent-escaped");
    // The escapes stand for GB18030 bytes, so unescaping comes first: "%D6%D0" becomes two bytes,
    // then one character. The false keeps a "+" as a plus instead of turning it into a blank.
    auto text = platform::TextEncoding::decode(std::string_view(httplib::detail::decode_url(escaped, false)), "GB18030");
    if (!text) return refuse("the unescaped upload is not GB18030 text");
    Value json = Value::parse(*text, nullptr, false);
    if (json.is_discarded()) return refuse("the upload is not JSON");
    return json;
}

// A raw reply set for the same action wins over this one. Setting a reply again replaces the
// earlier one.
void SpeedTestStandIn::setReply(const std::string& action, const Value& reply) {
    std::lock_guard lock(mutex_);
    replies_[action] = std::make_shared<const Value>(reply);
}

void SpeedTestStandIn::setRawReply(const std::string& action, Reply reply) {
    std::lock_guard lock(mutex_);
    rawReplies_[action] = std::move(reply);
}

std::vector<SpeedTestRequest> SpeedTestStandIn::decoded() const {
    std::lock_guard lock(mutex_);
    return decoded_;
}

// The form of the request is checked before the session, so a malformed request is refused with
// 400 even when the session has expired. Refused and expired requests are not added to decoded_.
void SpeedTestStandIn::handle(const httplib::Request& request, httplib::Response& response) {
    auto refuse = [&](int status, const std::string& why) {
        response.status = status;
        response.set_content(messages::plainJsonContent(messages::replyHead("-1", why)).dump(), "application/json; charset=utf-8");
    };
    const std::string action = request.path.substr(std::string(kPathPrefix).size());
    auto known = actions().find(action);
    if (known == actions().end()) return refuse(404, "no action " + action);
    // An absent header reads as empty text, so absent and empty are refused alike.
    if (request.get_header_value("citycode").empty()) return refuse(400, "citycode is missing");

    Value content;
    if (action == kUploadAction) {
        std::string why;
        auto opened = openUpload(request.body, &why);
        if (!opened) return refuse(400, why);
        content = std::move(*opened);
    } else {
        // Tested before parsing so that a wrong encoding gets a reason of its own.
        if (!platform::Text::isValidUtf8(request.body)) return refuse(400, "the body is not UTF-8");
        content = Value::parse(request.body, nullptr, false);
        if (content.is_discarded()) return refuse(400, "the body is not JSON");
    }
    if (!content.is_object()) return refuse(400, "the body is not a JSON object");
    for (const auto& name : known->second) {
        auto it = content.find(name);
        // An empty string passes, but a bare number does not: "latitude" has to come as text.
        if (it == content.end() || !it->is_string()) return refuse(400, action + " lacks the text " + name);
    }
    if (action == kUploadAction && !content.contains("choiceid")) return refuse(400, "the upload lacks choiceid");

    // The server shares the application's session.
    if (sessionExpired()) {
        response.set_content(expiredReply("").dump(), "application/json; charset=utf-8");
        return;
    }
    std::optional<Reply> raw;
    Value reply;
    {
        std::lock_guard lock(mutex_);
        // Recorded before the answer is sent, so a client that has its answer finds the request in
        // decoded().
        decoded_.push_back(SpeedTestRequest{action, content, request.get_header_value("cellphone"),
                                            request.get_header_value("citycode")});
        if (auto it = rawReplies_.find(action); it != rawReplies_.end()) raw = it->second;
        else if (auto r = replies_.find(action); r != replies_.end()) reply = *r->second;
    }
    if (raw) return applyReply(*raw, request, response);
    // Null marks that nothing was set, so a reply set to JSON null also falls back to the fixture.
    if (reply.is_null()) reply = fixtureReply(action, content);
    response.status = 200;
    response.set_content(reply.dump(), "application/json; charset=utf-8");
}

}  // namespace sandbox
