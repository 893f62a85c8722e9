#pragma once
// A listener of a transfer queue. The first three operations are required; the
// others are asked for only when the listener says it answers them.
#include <map>
#include <memory>
#include <string>

class TransNode;

class NDTransTaskDelegate {
public:
    virtual ~NDTransTaskDelegate() = default;

    virtual void didTaskStatusChanged(const std::shared_ptr<TransNode>& node) = 0;
    virtual void didTaskProgressChanged(const std::shared_ptr<TransNode>& node) = 0;
    // YES when the task counts changed, NO when only the order did.
    virtual void didTransTransCountChanged(bool countChanged) = 0;

    virtual bool respondsToEndTransRecordStatistics() const { return false; }
    virtual void endTransRecordStatistics(const std::string& transID) { (void)transID; }

    virtual bool respondsToStartTransRecordStatisticsInfo() const { return false; }
    virtual void startTransRecordStatisticsInfo(bool isUpload, const std::map<std::string, std::string>& info) {
        (void)isUpload;
        (void)info;
    }

    virtual bool respondsToCheckDownloadTaskFinish() const { return false; }
    // YES: the file is already complete locally.
    virtual bool checkDownloadTaskFinish(const std::shared_ptr<TransNode>& node) {
        (void)node;
        return false;
    }

    virtual bool respondsToShouldStartAllAutoPausedTasks() const { return false; }
    virtual bool shouldStartAllAutoPausedTasks() { return true; }
};
