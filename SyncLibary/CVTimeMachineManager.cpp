#include "SyncLibary/CVTimeMachineManager.h"

#include <mutex>

#include "SyncLibary/CVDownloadContactEngine.h"
#include "SyncLibary/CVJSON.h"
#include "SyncLibary/HMNetworking.h"

using platform::Value;

std::shared_ptr<CVTimeMachineManager> CVTimeMachineManager::share() {
    static std::mutex mutex;
    static auto* manager = new std::shared_ptr<CVTimeMachineManager>();
    std::lock_guard lock(mutex);
    if (!*manager) *manager = std::shared_ptr<CVTimeMachineManager>(new CVTimeMachineManager());
    return *manager;
}

std::shared_ptr<CVDownloadContactEngine> CVTimeMachineManager::downloadContactEngine() {
    if (!downloadContactEngine_) {
        downloadContactEngine_ = CVDownloadContactEngine::create();
        downloadContactEngine_->delegate = std::static_pointer_cast<CVSyncNetworkEngineDelegate>(shared_from_this());
    }
    return downloadContactEngine_;
}

namespace {
HMNetworking::Failure failureOf(const CVTimeMachineManager::ErrorBlock& error) {
    return [error](const platform::Error& e) {
        if (error) error(e.code, e.message);
    };
}
}  // namespace

void CVTimeMachineManager::getContactGitListRowCountOnSuccessOnError(const Value& offset, const Value& rowCount,
                                                                  ListBlock success, ErrorBlock error) {
    HMNetworking::POSTPIMWithMethodParametersSuccessFailure(
        "contact/git/sync/list", {{"offset", offset}, {"count", rowCount}},
        [success](const std::optional<Value>& result) {
            if (!result || !result->is_object()) return;
            const long long total = CVJSON::integerValue(result->value("count", Value(0)));
            std::optional<std::vector<CVContactGitPointObject>> points;
            if (auto list = CVJSON::cv_jsonObjectForKey(*result, "list"); list && list->is_array() && !list->empty())
                points = CVContactGitPointObject::ContactGitPointWithJSONObject(*list);
            if (success) success(total, points);
        },
        failureOf(error));
}

void CVTimeMachineManager::pullContactGitVersionIdOnProgressOnSuccessOnError(const Value& sourceType,
                                                                          const std::string& versionId, Progress progress,
                                                                          ObjectBlock success, ErrorBlock error) {
    pullContactGitProgress = std::move(progress);
    pullContactGitSuccessBlock = std::move(success);
    if (pullContactGitProgress) pullContactGitProgress(0.5 * 0.1);
    std::weak_ptr<CVTimeMachineManager> weak = weak_from_this();
    HMNetworking::POSTPIMWithMethodParametersSuccessFailure(
        "contact/git/pull", {{"source_type", sourceType}, {"version_id", versionId}},
        [weak](const std::optional<Value>& result) {
            auto self = weak.lock();
            if (!self || !result || *result != Value("1")) return;
            if (self->pullContactGitSuccessBlock) self->pullContactGitSuccessBlock(*result);
            if (self->pullContactGitProgress) self->pullContactGitProgress(1.0 * 0.1);
            self->downloadContactEngine()->startForRestore();
        },
        failureOf(error));
}

void CVTimeMachineManager::GetContactGitDetailOnSuccessOnError(const CVContactGitPointObject& point, ObjectBlock success,
                                                              ErrorBlock error) {
    HMNetworking::POSTPIMWithMethodParametersSuccessFailure(
        "contact/git/detail", {{"version_id", point.version_id}, {"device_id", point.device_id}},
        [success](const std::optional<Value>& result) {
            if (result && result->is_object() && success) success(*result);
        },
        failureOf(error));
}

void CVTimeMachineManager::GetContactGitListHistoryOnSuccessOnError(const std::string& contactId, ObjectBlock success,
                                                                   ErrorBlock error) {
    HMNetworking::POSTPIMWithMethodParametersSuccessFailure(
        "contact/git/list/history", {{"contact_id", contactId}},
        [success](const std::optional<Value>& result) {
            if (result && result->is_object() && success) success(*result);
        },
        failureOf(error));
}

void CVTimeMachineManager::syncNetworkEngineProgress(CVSyncNetworkEngine& /*engine*/, float progress) {
    if (pullContactGitProgress) pullContactGitProgress(static_cast<double>(progress) * 0.9 + 0.1);
}
