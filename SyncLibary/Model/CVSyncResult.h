#pragma once
// The outcome of one sync run, read from the step-1 result of the run, and
// kept in the file "historycacheDic" in Documents so that the last result
// survives a restart.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "SyncLibary/Model/CVSyncInfo.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Value.h"

class CVSyncResult {
public:
    // False (and a diagnostic) when the result is not a dictionary.
    bool parseSyncAction(const platform::Value& result, int syncAction);
    bool saveToCache() const;
    static std::shared_ptr<CVSyncResult> getFromCache();
    static void clearCache();
    static std::string cachePath();

    std::optional<int> syntype;
    std::optional<platform::Value> synId;
    std::optional<long long> errorcode;
    std::optional<std::string> errormsg;
    std::optional<long long> serverbefore, serverafter, serverskip, serverequal, serverseccess, serverfail;
    std::optional<long long> serverAddIds, serverUpdateIds, serverDeleteIds;
    std::optional<long long> addlocal, replacelocal, deletelocal;
    std::optional<platform::Date> date;
    // The server's contacts that the address-book write skipped.
    std::optional<std::vector<CVSyncInfoRef>> exceptionalContact;

    long long count(const std::optional<long long>& field) const { return field.value_or(0); }
};
