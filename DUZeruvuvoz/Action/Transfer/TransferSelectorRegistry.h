#pragma once
// The selectors the transfer actions answer, each written once beside
// its member.
#include "DUZeruvuvoz/Action/Transfer/DelUploadTaskAction.h"
#include "DUZeruvuvoz/Action/Transfer/DownloadActions.h"
#include "DUZeruvuvoz/Action/Transfer/HttpUploadFileAction.h"
#include "DUZeruvuvoz/Action/Transfer/NDRetryingTransferAction.h"
#include "DUZeruvuvoz/Action/Transfer/OfflineTaskActions.h"
#include "DUZeruvuvoz/Action/Transfer/PcUploadFileRequestAction.h"
#include "DUZeruvuvoz/Action/Transfer/RetryingTransferActions.h"
#include "DUZeruvuvoz/Action/Transfer/SyncUploadTaskInfoAction.h"
#include "DUZeruvuvoz/Action/Transfer/TransferActionRegistry.h"
#include "FXCore/X/Foundation/FXSelectorRegistry.h"

// Their requests' replies, the lists and queries they start, and the
// continuations and timers they hand the manager.
FX_SELECTOR(&DownloadRequestAction::handleDownloadRequest, "handleDownloadRequest:")
FX_SELECTOR(&HttpDownloadFileAction::requestDoneWithResult, "requestDoneWithResult:")
FX_SELECTOR(&HttpDownloadFileAction::requestReceived, "requestReceived:")
FX_SELECTOR(&HttpUploadFileAction::requestReceived, "requestReceived:")
FX_SELECTOR(&HttpUploadFileAction::requestDoneWithResult, "requestDoneWithResult:")
FX_SELECTOR(&PcUploadFileRequestAction::handlePcUploadFile, "handlePcUploadFile:")
FX_SELECTOR(&SyncUploadTaskInfoAction::handleSyncUploadTaskInfo, "handleSyncUploadTaskInfo:")
FX_SELECTOR(&DelUploadTaskAction::handleDelUploadTask, "handleDelUploadTask:")
FX_SELECTOR(&HttpUploadFileAction::postAssetRange, "postAssetRange:withRange:")
FX_SELECTOR(&HttpUploadFileAction::reportAssetFailure, "reportAssetFailure:withCode:")
FX_SELECTOR(&PcUploadFileRequestAction::sendAfterDigest, "sendAfterDigest:withUnused:")
FX_SELECTOR(&PcUploadFileRequestAction::reportAssetFailure, "reportAssetFailure:withCode:")
FX_SELECTOR(&SyncUploadTaskInfoAction::sendWithAssetSize, "sendWithAssetSize:withSize:")
FX_SELECTOR(&SyncUploadTaskInfoAction::reportAssetFailure, "reportAssetFailure:withCode:")
FX_SELECTOR(&NDRetryingTransferAction::reachableDetect, "reachableDetect:")
FX_SELECTOR(&PutFileAction::handleInnerPutFile, "handleInnerPutFile:")
FX_SELECTOR(&PutFileAction::retryPutFile, "retryPutFile:")
FX_SELECTOR(&GetFileAction::handleInnerGetFile, "handleInnerGetFile:")
FX_SELECTOR(&GetFileAction::retryGetFile, "retryGetFile:")
FX_SELECTOR(&GetFileFromURLAction::handleInnerGetFileFromURL, "handleInnerGetFileFromURL:")
FX_SELECTOR(&GetFileFromURLAction::retryGetFileFromURL, "retryGetFileFromURL:")
FX_SELECTOR(&AddOffLineTaskAction::handleAddOffLineTask, "handleAddOffLineTask:")
FX_SELECTOR(&GetOffLineAction::handleGetOffLine, "handleGetOffLine:")
FX_SELECTOR(&UpdateOffLineTaskAction::handleUpdateOffLineTask, "handleUpdateOffLineTask:")
