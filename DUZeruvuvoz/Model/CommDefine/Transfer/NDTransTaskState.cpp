#include "DUZeruvuvoz/Model/CommDefine/Transfer/NDTransTaskState.h"

#include "FXCore/X/Foundation/FXTraceLog.h"

namespace {
template <class T>
std::shared_ptr<NDTransTaskState> sharedState() {
    static const std::shared_ptr<NDTransTaskState> instance = std::make_shared<T>();
    return instance;
}
}  // namespace

#define ND_TRANS_STATE_INSTANCE(Name) \
    std::shared_ptr<NDTransTaskState> Name::shareInstance() { return sharedState<Name>(); }

ND_TRANS_STATE_INSTANCE(TransUploadWait)
ND_TRANS_STATE_INSTANCE(TransUploadUserPaused)
ND_TRANS_STATE_INSTANCE(TransUploading)
ND_TRANS_STATE_INSTANCE(TransUploadFinish)
ND_TRANS_STATE_INSTANCE(TransUploadFailed)
ND_TRANS_STATE_INSTANCE(TransUploadAutoPaused)
ND_TRANS_STATE_INSTANCE(TransUploadHangUp)
ND_TRANS_STATE_INSTANCE(TransDownLoadWait)
ND_TRANS_STATE_INSTANCE(TransDownLoadUserPaused)
ND_TRANS_STATE_INSTANCE(TransDownLoading)
ND_TRANS_STATE_INSTANCE(TransDownLoadFinish)
ND_TRANS_STATE_INSTANCE(TransDownLoadFailed)
ND_TRANS_STATE_INSTANCE(TransDownLoadAutoPaused)
ND_TRANS_STATE_INSTANCE(TransDownLoadHangUp)

#undef ND_TRANS_STATE_INSTANCE

std::shared_ptr<NDTransTaskState> NDTransTaskState::getTransStateObj(std::int32_t code) {
    switch (code) {
        case KUploadWait: return TransUploadWait::shareInstance();
        case KUploadUserPaused: return TransUploadUserPaused::shareInstance();
        case KUploading: return TransUploading::shareInstance();
        case KUploadFinish: return TransUploadFinish::shareInstance();
        case KUploadFailed: return TransUploadFailed::shareInstance();
        case KUploadAutoPaused: return TransUploadAutoPaused::shareInstance();
        case KUploadHangUp: return TransUploadHangUp::shareInstance();
        case KDownLoadWait: return TransDownLoadWait::shareInstance();
        case KDownLoadUserPaused: return TransDownLoadUserPaused::shareInstance();
        case KDownLoading: return TransDownLoading::shareInstance();
        case KDownLoadFinish: return TransDownLoadFinish::shareInstance();
        case KDownLoadFailed: return TransDownLoadFailed::shareInstance();
        case KDownLoadAutoPaused: return TransDownLoadAutoPaused::shareInstance();
        case KDownLoadHangUp: return TransDownLoadHangUp::shareInstance();
        default: return nullptr;
    }
}

std::int64_t NDTransTaskState::onEventWithTaskInfo(std::int32_t, const std::shared_ptr<TaskInfo>&) {
    FXTRACE(FXTraceLevelError, "NDTransTaskState", "not implement");
    return -1;
}
