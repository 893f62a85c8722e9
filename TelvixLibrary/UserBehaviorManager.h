#pragma once
// Sends the players' watch periods to the platform's box API (setting
// "telvix.box_api_base_url"): the record's JSON text under the request
// cipher, as upper-case hexadecimal, only while the phone is on mobile data.
// The answer changes nothing; nothing is retried or kept.
#include <optional>
#include <string>

#include "platform/foundation/ValueForward.h"

struct TVProgram;

class UserBehaviorManager {
public:
    static constexpr const char* kUploadWatchDataPath = "/box_api/integration/pelix/uploadWatchData";
    static constexpr const char* kUploadWatchRecordPath = "/box_api/integration/pelix/uploadWatchRecord";

    static UserBehaviorManager& sharedInstance();

    // Sends the record as it is.
    void uploadWatching(const platform::Value& record);
    // Posts a record to a path of the box API the way every watch upload goes:
    // its JSON under the request cipher as upper-case hexadecimal; the answer is only logged.
    static void postEncryptedRecord(const std::string& path, const platform::Value& record);

    // {"uid", "data": [{"programeId", "objectName", "startTime", "endTime"}]}:
    // the id truncated to a whole number ("0" without programme), missing members left out.
    static platform::Value watchRecord(const std::optional<TVProgram>& program,
                                       const std::optional<std::string>& startTime, const std::string& endTime);
    // A period that ends now: sent on 2G, 3G or 4G, dropped otherwise. True when sent.
    bool reportWatchPeriod(const std::optional<TVProgram>& program, const std::optional<std::string>& startTime);

private:
    UserBehaviorManager() = default;
};
