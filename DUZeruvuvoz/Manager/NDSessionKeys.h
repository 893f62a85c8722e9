#pragma once
// The records an operation session keeps, each under its name and with its
// type, so that reading or storing one under a wrong name or type fails to
// compile. The names stay the stored ones: the session's error handler and
// the callbacks see them.
#include "DUZeruvuvoz/Manager/NDOperationSession.h"

class AddOffLineTaskInput;
class DelUploadtaskInput;
class DownloadRequestInput;
class GetOffLineTaskInput;
class PcDownloadFileInput;
class PcUploadFileInput;
class PcUploadFileRequestInput;
class SyncUploadTaskInfoInput;
class UpdateOffLineTaskInput;

namespace ndkey {
inline constexpr NDSessionKey<AddOffLineTaskInput> addOffLineTaskInput{"addOffLineTaskInput"};
inline constexpr NDSessionKey<DelUploadtaskInput> delUploadtaskInput{"delUploadtaskInput"};
inline constexpr NDSessionKey<DownloadRequestInput> downLoadRequestInput{"downLoadRequestInput"};
inline constexpr NDSessionKey<GetOffLineTaskInput> getOffLineTaskInput{"getOffLineTaskInput"};
inline constexpr NDSessionKey<PcDownloadFileInput> pcDownloadFileInput{"pcDownloadFileInput"};
inline constexpr NDSessionKey<PcUploadFileInput> pcUploadFileInput{"pcUploadFileInput"};
inline constexpr NDSessionKey<PcUploadFileRequestInput> pcUploadFileRequestInput{"pcUploadFileRequestInput"};
inline constexpr NDSessionKey<SyncUploadTaskInfoInput> syncUploadTaskInfoInput{"syncUploadTaskInfoInput"};
inline constexpr NDSessionKey<UpdateOffLineTaskInput> updateOffLineTaskInput{"updateOffLineTaskInput"};
}  // namespace ndkey
