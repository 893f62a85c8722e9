#pragma once
// The selectors the contact actions answer, each written once beside
// its member.
#include "DUZeruvuvoz/Action/Contact/PBFileDeleteAction.h"
#include "DUZeruvuvoz/Action/Contact/PBFileDownloadAction.h"
#include "DUZeruvuvoz/Action/Contact/PBFileUploadAction.h"
#include "DUZeruvuvoz/Action/Contact/PBFilesListAction.h"
#include "DUZeruvuvoz/Action/Contact/PBPreFilesListAction.h"
#include "DUZeruvuvoz/Action/ContactActionRegistry.h"
#include "FXCore/X/Foundation/FXSelectorRegistry.h"

// Their requests' replies, the lists and queries they start, and the
// continuations and timers they hand the manager.
FX_SELECTOR(&PBFileDeleteAction::handlePBFileDeleteCallBack, "handlePBFileDeleteCallBack:")
FX_SELECTOR(&PBFileDownloadAction::downloadFilesCallBack, "downloadFilesCallBack:")
FX_SELECTOR(&PBFileUploadAction::uploadFilesCallBack, "uploadFilesCallBack:")
FX_SELECTOR(&PBFilesListAction::handlePBFilesListCallBack, "handlePBFilesListCallBack:")
FX_SELECTOR(&PBPreFilesListAction::handlePBPreFilesListCallBack, "handlePBPreFilesListCallBack:")
