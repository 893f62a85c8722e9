#pragma once
// The state objects of the transfer queue: one shared instance per state,
// told apart by the code the store keeps for it.
#include <cstdint>
#include <memory>
#include <string>

#include "FXCore/X/Foundation/FXObject.h"

class TaskInfo;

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
    // -1: the state has no handler for the event.
    virtual std::int64_t onEventWithTaskInfo(std::int32_t event, const std::shared_ptr<TaskInfo>& task);

    std::string description() const override { return stateClassName(); }
};

#define ND_TRANS_STATE_CLASS(Name, Code)                                               \
    class Name : public NDTransTaskState {                                             \
    public:                                                                            \
        static std::shared_ptr<NDTransTaskState> shareInstance();                      \
        std::int32_t getState() const override { return Code; }                        \
        std::string stateClassName() const override { return #Name; }                  \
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
