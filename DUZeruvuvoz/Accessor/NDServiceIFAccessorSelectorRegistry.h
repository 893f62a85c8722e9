#pragma once
// The accessor's reply handlers, by the selector each request type registers.
#include "DUZeruvuvoz/Accessor/NDServiceIFAccessor.h"
#include "FXCore/X/Foundation/FXSelectorRegistry.h"

FX_SELECTOR(&NDServiceIFAccessor::handleServiceIFAccessorResponseWithOutCallbackInfo,
            "handleServiceIFAccessorResponse:withOutCallbackInfo:")
FX_SELECTOR(&NDServiceIFAccessor::handleGetContentInfosByTypeWithCallbackInfo, "handleGetContentInfosByType:withCallbackInfo:")
FX_SELECTOR(&NDServiceIFAccessor::handleGetAllContentInfosBySuffixWithCallbackInfo, "handleGetAllContentInfosBySuffix:withCallbackInfo:")
FX_SELECTOR(&NDServiceIFAccessor::handleUpdateContentInfoResponseWithCallbackInfo, "handleUpdateContentInfoResponse:withCallbackInfo:")
FX_SELECTOR(&NDServiceIFAccessor::handleGetMutiCtnThbnlURLsWithCallbackInfo, "handleGetMutiCtnThbnlURLs:withCallbackInfo:")
FX_SELECTOR(&NDServiceIFAccessor::handleSearchCtlgCntntResponseWithCallbackInfo, "handleSearchCtlgCntntResponse:withCallbackInfo:")
FX_SELECTOR(&NDServiceIFAccessor::handleDelCatalogContentResponseWithCallbackInfo, "handleDelCatalogContentResponse:withCallbackInfo:")
FX_SELECTOR(&NDServiceIFAccessor::handleCopyContentCatalogWithCallbackInfo, "handleCopyContentCatalog:withCallbackInfo:")
FX_SELECTOR(&NDServiceIFAccessor::handleMgtVirDirInfoWithCallbackInfo, "handleMgtVirDirInfo:withCallbackInfo:")
