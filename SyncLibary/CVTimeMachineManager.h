#pragma once
// The user's sync history: the restore points, the details of one, the
// history of one contact, and the restore of the address book to a point
// (a pull, then a download in the restore mode "or").
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "SyncLibary/CVContactGitPointObject.h"
#include "SyncLibary/CVSyncNetworkEngine.h"

class CVDownloadContactEngine;

class CVTimeMachineManager : public CVSyncNetworkEngineDelegate, public std::enable_shared_from_this<CVTimeMachineManager> {
public:
    using ErrorBlock = std::function<void(long long code, const std::string& reason)>;
    using ListBlock = std::function<void(long long total, const std::optional<std::vector<CVContactGitPointObject>>& points)>;
    using ObjectBlock = std::function<void(const platform::Value& result)>;
    using Progress = std::function<void(double fraction)>;

    static std::shared_ptr<CVTimeMachineManager> share();

    void getContactGitListRowCountOnSuccessOnError(const platform::Value& offset, const platform::Value& rowCount,
                                                   ListBlock success, ErrorBlock error);
    void pullContactGitVersionIdOnProgressOnSuccessOnError(const platform::Value& sourceType, const std::string& versionId,
                                                           Progress progress, ObjectBlock success, ErrorBlock error);
    void GetContactGitDetailOnSuccessOnError(const CVContactGitPointObject& point, ObjectBlock success, ErrorBlock error);
    void GetContactGitListHistoryOnSuccessOnError(const std::string& contactId, ObjectBlock success, ErrorBlock error);

    void syncNetworkEngineProgress(CVSyncNetworkEngine& engine, float progress) override;
    void syncContactSuccess(CVSyncNetworkEngine&) override {}
    void syncContactFailErrorCodeErrorMsg(CVSyncNetworkEngine&, long long, const std::string&) override {}

    std::shared_ptr<CVDownloadContactEngine> downloadContactEngine();
    Progress pullContactGitProgress;
    ObjectBlock pullContactGitSuccessBlock;

private:
    CVTimeMachineManager() = default;
    std::shared_ptr<CVDownloadContactEngine> downloadContactEngine_;
};
