#include "SyncLibary/CVSyncLog.h"

#include "SyncLibary/CVBasicModel.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/LogMask.h"
#include "platform/foundation/UserDefaults.h"

namespace {

const std::vector<std::string>& secretFields() {
    static const std::vector<std::string> fields = {"session", "sync_token", "token", "password", "pass_id",
                                                    "passwd", "md5Pass", "pwd"};
    return fields;
}

std::string header(const char* function, int line) {
    return fmt::format("\n[CVSyncLog] {} [Line {}]\n", function, line);
}

}  // namespace

std::string CVSyncLog::maskSecrets(std::string_view text) {
    return platform::LogMask::maskFields(text, secretFields());
}

void CVSyncLog::writeConsole(const char* function, int line, const std::string& message) {
    if (!platform::UserDefaults::standard().boolForKey(kCVSyncSDKLogEnabledKey)) return;
    platform::Log::system().info("{} {}\n\n", header(function, line), maskSecrets(message));
}

void CVSyncLog::write(const char* function, int line, const std::string& message) {
    writeConsole(function, line, message);
    if (!platform::UserDefaults::standard().boolForKey(kCVSyncSDKWriteLogEnabledKey)) return;
    CVBasicModel::writeLocalLogArguments(header(function, line) + maskSecrets(message) + "\n\n");
}
