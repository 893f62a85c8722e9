#pragma once
// The state objects of the transfer queue: one shared instance per state,
// told apart by the code the store keeps for it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "FXCore/X/Foundation/FXObject.h"

class TaskInfo;

// The events a state is sent.
enum NDTransTaskEvent : std::int32_t {
    KTransEventNotReachable = 0,
    KTransEventReachableViaWiFi = 1,
    KTransEventReachableViaWWAN = 2,
    KTransEventAppInit = 3,
    KTransEventBegin = 4,
    KTransEventRunning = 5,
    KTransEventUserPause = 6,
    KTransEventUserCancel = 7,
    KTransEventProgress = 8,
    KTransEventFinish = 9,
    KTransEventFailed = 10,
    KTransEventNetStable = 11,
    KTransEventNetUnStable = 12,
    KTransEventNetDetect = 13,
};

enum NDTransTaskStateCode : std::int32_t {
    KUploadWait = 0,
    KUploadUserPaused = 1,
    KUploading = 2,
    KUploadFinish = 3,
    KUploadFailed = 4,
    KUploadAutoPaused = 10,
    KUploadHangUp = 14,
    KDownLoadWait = 1000,
    KDownLoadUserPaused = 1001,
    KDownLoading = 1002,
    KDownLoadFinish = 1003,
    KDownLoadFailed = 1004,
    KDownLoadAutoPaused = 10010,
    KDownLoadHangUp = 10014,
};

class NDTransTaskState : public FXObject {
public:
    NDTransTaskState() = default;

    // The base has no instance of its own.
    static std::shared_ptr<NDTransTaskState> shareInstance() { return nullptr; }
    // The shared state of a code; nothing for a code outside the table.
    static std::shared_ptr<NDTransTaskState> getTransStateObj(std::int32_t code);

    virtual std::int32_t getState() const { return -1; }
    virtual std::string stateClassName() const { return "NDTransTaskState"; }
    // 2 handled, 1 handled but the task cannot go on, 0 a progress report of a
    // paused task ignored, -1 the state has no handler for the event.
    virtual std::int64_t onEventWithTaskInfo(std::int32_t event, const std::shared_ptr<TaskInfo>& task);

    // Deletes the upload task on the service (nothing for an empty ID).
    static void delUploadTaskByTaskID(const std::optional<std::string>& taskID);
    // "<path without extension>_<yyyyMMddHHmmss>.<extension>".
    static std::string renameDownLoadFileName(const std::string& localPath);
    static bool checkFlashDownload(const std::shared_ptr<TaskInfo>& task);
    // Start the download of a content or a URL; NO (the task failed) when it did not start.
    static bool processGetFile(const std::shared_ptr<TaskInfo>& task);
    static bool processDownloadFromURL(const std::shared_ptr<TaskInfo>& task);

    std::string description() const override { return stateClassName(); }
};

#define ND_TRANS_STATE_CLASS(Name, Code)                                               \
    class Name : public NDTransTaskState {                                             \
    public:                                                                            \
        static std::shared_ptr<NDTransTaskState> shareInstance();                      \
        std::int32_t getState() const override { return Code; }                        \
        std::string stateClassName() const override { return #Name; }                  \
        std::int64_t onEventWithTaskInfo(std::int32_t event,                            \
                                         const std::shared_ptr<TaskInfo>& task) override; \
    };

ND_TRANS_STATE_CLASS(TransUploadWait, KUploadWait)
ND_TRANS_STATE_CLASS(TransUploadUserPaused, KUploadUserPaused)
ND_TRANS_STATE_CLASS(TransUploading, KUploading)
ND_TRANS_STATE_CLASS(TransUploadFinish, KUploadFinish)
ND_TRANS_STATE_CLASS(TransUploadFailed, KUploadFailed)
ND_TRANS_STATE_CLASS(TransUploadAutoPaused, KUploadAutoPaused)
ND_TRANS_STATE_CLASS(TransUploadHangUp, KUploadHangUp)
ND_TRANS_STATE_CLASS(TransDownLoadWait, KDownLoadWait)
ND_TRANS_STATE_CLASS(TransDownLoadUserPaused, KDownLoadUserPaused)
ND_TRANS_STATE_CLASS(TransDownLoading, KDownLoading)
ND_TRANS_STATE_CLASS(TransDownLoadFinish, KDownLoadFinish)
ND_TRANS_STATE_CLASS(TransDownLoadFailed, KDownLoadFailed)
ND_TRANS_STATE_CLASS(TransDownLoadAutoPaused, KDownLoadAutoPaused)
ND_TRANS_STATE_CLASS(TransDownLoadHangUp, KDownLoadHangUp)

#undef ND_TRANS_STATE_CLASS
