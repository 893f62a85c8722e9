/*
 * Turns a watch period into a JSON record, encrypts it and posts it to the box API.
 * reportWatchPeriod checks the network and stamps the end time, watchRecord builds the value, and
 * postEncryptedRecord sends it asynchronously and logs the outcome.
 */
#include "TelvixLibrary/UserBehaviorManager.h"

#include <cmath>

#include "TelvixLibrary/TelvixGlobals.h"
#include "TelvixLibrary/crypto/SecurityUtil.h"
#include "TelvixLibrary/live/TVProgram.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"
#include "platform/net/HttpClient.h"

using platform::Value;

UserBehaviorManager& UserBehaviorManager::sharedInstance() {
    static UserBehaviorManager instance;
    return instance;
}

Value UserBehaviorManager::watchRecord(const std::optional<TVProgram>& program,
                                       const std::optional<std::string>& startTime, const std::string& endTime) {
    Value period = Value::object();
    // The id is held as a double: 1234.7 is sent as "1234", and a missing programme as "0".
    double id = program ? std::trunc(program->programId) : 0;
    period["programeId"] = std::to_string(static_cast<long long>(id));
    if (program && program->programName) period["objectName"] = *program->programName;
    if (startTime) period["startTime"] = *startTime;
    period["endTime"] = endTime;
    Value record = Value::object();
    if (auto uid = TelvixGlobals::sharedInstance().uidText()) record["uid"] = *uid;
    // The period is wrapped in an array of one, the form the record's "data" member has.
    record["data"] = Value::array({period});
    return record;
}

bool UserBehaviorManager::reportWatchPeriod(const std::optional<TVProgram>& program,
                                            const std::optional<std::string>& startTime) {
    std::string network = TelvixGlobals::getNetWorkStates();
    platform::Log::system().info("network type: {}", network);
    // Any other network text, Wi-Fi included, drops the period before a record is built. A true
    // result means it was handed on for upload, not that the server took it.
    if (network != "2G" && network != "3G" && network != "4G") return false;
    Value record = watchRecord(program, startTime, TelvixGlobals::locationTimeString());
    platform::Log::system().debug("watch record: {}", record.dump());
    uploadWatching(record);
    return true;
}

void UserBehaviorManager::uploadWatching(const Value& record) { postEncryptedRecord(kUploadWatchDataPath, record); }

void UserBehaviorManager::postEncryptedRecord(const std::string& path, const Value& record) {
    auto text = SecurityUtil::dictToJsonStr(record);
    // A record that cannot be written as JSON ends here, without a request or a log line.
    if (!text) return;
    std::string body = SecurityUtil::encryptAESData(*text);
    platform::HttpRequest request;
    request.method = "POST";
    request.url = platform::Settings::shared().string("telvix.box_api_base_url") + path;
    request.headers.set("Content-Type", "application/soap+xml; charset=utf-8");
    // Counted on the encrypted hexadecimal text, which is what is sent, not on the JSON.
    request.headers.set("Content-Length", std::to_string(body.size()));
    request.body = platform::toBytes(body);
    // The path is copied into both callbacks because they run after this function has returned.
    request.onCompletion = [path](const platform::HttpResponse& response) {
        auto reply = SecurityUtil::dictionaryWithJsonString(response.text());
        // A reply that is no JSON object, or has no "code", is logged with a null code.
        Value code = reply && reply->is_object() ? reply->value("code", Value()) : Value();
        platform::Log::system().info("{}: status {}, code {}", path, response.status, code.dump());
    };
    request.onFailure = [path](const platform::Error& error) {
        platform::Log::system().info("{} failed: {}", path, error.message);
    };
    platform::HttpClient::shared().start(std::move(request));
}
