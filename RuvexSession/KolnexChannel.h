#pragma once
// What the partner platform's two sessions (traffic offences, train tickets)
// share: the request text, the MD5 MAC text, the time stamp, the post and the
// reply reader. Values are escaped as they go into elements; the MAC is made
// over the values themselves, as the platform reads them back.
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
