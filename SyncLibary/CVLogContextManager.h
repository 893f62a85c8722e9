#pragma once
// Interface logs of the contacts-sync client: the recording operations are
// told when a user-started sync and each interface begin and end (they record
// nothing in this system); the per-user log-context file "LogContext" holds
// entries for the operation-log upload; and the operator and network type of
// the phone are described. Making the shared manager installs the process's
// uncaught-exception handler, which hands every exception on to the handler
// that was there before (the application's crash log).
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "SyncLibary/Model/CVLogContext.h"
#include "SyncLibary/Model/CVInterfaceLog.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Value.h"

class CVSyncResult;

class CVLogContextManager {
public:
    static CVLogContextManager& sharedManager();

    void beginLogWithUserBehavior(const std::string& /*syncMode*/) {}
    void endLogWithSyncResultWithErrorTypeWithErrorMessage(const std::shared_ptr<CVSyncResult>& /*result*/,
                                                           long long /*errorType*/,
                                                           const std::optional<std::string>& /*message*/) {}
    void beginInterfaceLogWithNameWithBehavior(const std::string& /*name*/, long long /*behavior*/) {}
    void endInterfaceLogWithErrorTypeWithErrorMessage(long long /*errorType*/,
                                                      const std::optional<std::string>& /*message*/) {}

    // The user's entries; an empty list when there is no readable file.
    static platform::Value getLogContextWithUserID(const std::string& userId);
    // Appends one entry to the current owner's file.
    static void saveLogContext(const platform::Value& entry);
    static void clearLogContextWithUserID(const std::string& userId);
    // Nothing for a user id that is not a plain name.
    static std::optional<std::filesystem::path> filePathFileName(const std::string& userId, const std::string& name);
    static std::optional<std::filesystem::path> getDirectory(const std::string& userId);
    // "3", "2", "1" or "" from the SIM's mobile network code.
    static std::string getOperator();
    // "1" on Wi-Fi, "4", "3" or "2" by the radio, else "".
    static std::string getNetWorkType();
    // Puts the client's handler in front of the one installed now (once).
    static void installExceptionHandler();

    CVLogContext logContext;
    std::vector<CVInterfaceLog> interfaceLogs;
    std::optional<platform::Date> userBehaviorStartDate;
    std::string currentInterfaceName;
    long long currentInterfaceBehavior = 0;
    std::optional<platform::Date> currentInterfaceStartDate;

private:
    CVLogContextManager();
};
