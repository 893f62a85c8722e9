#pragma once
// What the partner platform's two sessions (traffic offences, train tickets)
// share: the request text, the MD5 MAC text, the time stamp, the post and the
// reply reader. Values are escaped as they go into elements; the MAC is made
// over the values themselves, as the platform reads them back.
#include <atomic>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/Value.h"

struct KolnexReply {
    platform::Value head;                       // the HEAD's children
    std::optional<platform::Value> body;        // the BODY's children, when there is a BODY with content
};

class KolnexChannel {
public:
    using Elements = std::vector<std::pair<std::string, std::optional<std::string>>>;

    // "<NAME>value</NAME>" runs, values escaped, an unset value as "(null)".
    static std::string elements(const Elements& elements);
    // The declaration, CR LF and ROOT around HEAD and BODY.
    static std::string requestText(const std::string& head, const std::string& body);
    // 32 upper-case hex digits of the MD5 of the UTF-8 bytes.
    static std::string md5(const std::string& text);
    // The local time, "yyyyMMddHHmmss".
    static std::string timestampNow();
    // The time stamp, the channel and the counter in at least six digits.
    static std::string serialNumber(const std::string& timestamp, const std::string& channel, int counter);
    // The BODY of the elements, inside a transInfo element or not.
    static std::string body(const Elements& elements, bool inTransInfo = false);
    // A value as it stands in its element, and so in the MAC key.
    static std::string macKey(const std::optional<std::string>& value) { return value.value_or("(null)"); }
    // Posts to `url` (30 s) and reads the reply; nothing without a reply or
    // its HEAD. `label` names the channel in the log.
    static std::optional<KolnexReply> exchange(const std::string& url, const std::string& request,
                                               const std::string& funId, const std::string& label);
    // HEAD and BODY of "//ROOT"; nothing when the text is no XML or has no HEAD.
    static std::optional<KolnexReply> read(const std::string& text);
};

// What the partner platform's sessions (traffic offences, train tickets) are
// alike in: the channel's fields, the serial numbers, the HEAD and the
// exchange of a request for its reply. Each session counts its own serial
// numbers. Every exchange blocks until the reply (30 s), so never on the
// main thread; nothing when no reply came or it had no HEAD.
using KolnexText = std::optional<std::string>;

template <class Response>
class KolnexSession {
public:
    std::string CHANNAL_NO = "APP";
    std::string CHANNAL_ID;
    std::string CHANNAL_PWD;  // never sent, never logged
    std::string accessUrl;

    static std::string getMd5(const std::string& text) { return KolnexChannel::md5(text); }
    static std::string getTimestampNow() { return KolnexChannel::timestampNow(); }
    std::string getTrafficRequestSerialNo(const std::string& timestamp) {
        return KolnexChannel::serialNumber(timestamp, CHANNAL_ID, ++serialCounter());
    }
    static std::optional<Response> getTrafficRespFromXml(const std::string& text) {
        return response(KolnexChannel::read(text));
    }
    std::optional<Response> sendTrafficOffencesRequest(const std::string& request, const std::string& funId = "") {
        return response(KolnexChannel::exchange(accessUrl, request, funId, label_));
    }

protected:
    // `label` names the channel in the log.
    KolnexSession(std::string channelId, std::string password, std::string url, std::string label)
        : CHANNAL_ID(std::move(channelId)), CHANNAL_PWD(std::move(password)), accessUrl(std::move(url)),
          label_(std::move(label)) {}

    // The HEAD with a new serial number and time stamp, the MAC of what
    // `macText(serial, timestamp)` gives, then `more`.
    template <class MacText>
    std::string head(const std::string& funId, MacText macText, const KolnexChannel::Elements& more = {}) {
        std::string timestamp = getTimestampNow();
        std::string serial = getTrafficRequestSerialNo(timestamp);
        std::string mac = getMd5(macText(serial, timestamp));
        KolnexChannel::Elements fields{{"CHANNAL_NO", CHANNAL_NO}, {"CHANNAL_ID", CHANNAL_ID}, {"FUN_ID", funId},
                                       {"SERIAL_NO", serial},      {"TIME_STAMP", timestamp},  {"MAC", mac}};
        fields.insert(fields.end(), more.begin(), more.end());
        return "<HEAD>" + KolnexChannel::elements(fields) + "</HEAD>";
    }

private:
    static std::optional<Response> response(std::optional<KolnexReply> reply) {
        if (!reply) return std::nullopt;
        return Response(*reply);
    }
    // One count per session kind.
    static std::atomic<int>& serialCounter() {
        static std::atomic<int> value{0};
        return value;
    }
    std::string label_;
};
