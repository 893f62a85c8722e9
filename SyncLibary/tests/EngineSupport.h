#pragma once
// A thread-safe recorder of a sync engine's reports, for tests that drive
// whole runs against the contacts-sync stand-in.
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "SyncLibary/CVSyncNetworkEngine.h"

namespace synctest {

struct EngineRecorder : CVSyncNetworkEngineDelegate {
    mutable std::mutex mutex;
    std::vector<float> progress;
    std::vector<std::string> texts;
    std::atomic<int> successes{0}, failures{0}, cancels{0}, finishes{0};
    long long code = 0;
    std::string message;
    bool answersCancel = true;
    std::function<void(CVSyncNetworkEngine&, float)> onProgress;

    void syncContactSuccess(CVSyncNetworkEngine&) override { ++successes; }
    void syncContactFailErrorCodeErrorMsg(CVSyncNetworkEngine&, long long c, const std::string& m) override {
        {
            std::lock_guard lock(mutex);
            code = c;
            message = m;
        }
        ++failures;
    }
    void syncNetworkEngineProgress(CVSyncNetworkEngine& engine, float p) override {
        {
            std::lock_guard lock(mutex);
            progress.push_back(p);
        }
        if (onProgress) onProgress(engine, p);
    }
    void syncNetworkEngineProgressText(CVSyncNetworkEngine&, const std::string& t) override {
        std::lock_guard lock(mutex);
        texts.push_back(t);
    }
    bool respondsToSyncContactDidCanceled() const override { return answersCancel; }
    void syncContactDidCanceledWithObject(CVSyncNetworkEngine&, const std::string&) override { ++cancels; }
    void syncContactDidFinished(CVSyncNetworkEngine&) override { ++finishes; }

    bool ended() const { return successes + failures + cancels > 0; }
    std::vector<float> progressSeen() const {
        std::lock_guard lock(mutex);
        return progress;
    }
    std::vector<std::string> textsSeen() const {
        std::lock_guard lock(mutex);
        return texts;
    }
};

}  // namespace synctest
