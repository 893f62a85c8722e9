#pragma once
// The selectors the content actions answer, each written once beside
// its member.
#include "DUZeruvuvoz/Action/CatalogActionRegistry.h"
#include "DUZeruvuvoz/Action/Content/AdvanceSearchAction.h"
#include "DUZeruvuvoz/Action/Content/GetAllContentInfosBySuffixAction.h"
#include "DUZeruvuvoz/Action/Content/GetCatalogInfosAction.h"
#include "DUZeruvuvoz/Action/Content/GetContentInfoAction.h"
#include "DUZeruvuvoz/Action/Content/GetContentInfosByTypeAction.h"
#include "DUZeruvuvoz/Action/Content/GetMutiCtnThbnlURLsAction.h"
#include "DUZeruvuvoz/Action/Content/QryCtnCtlgCountAction.h"
#include "DUZeruvuvoz/Action/Content/SearchCtlgCntntAction.h"
#include "DUZeruvuvoz/Action/Content/SimpleSearchAction.h"
#include "DUZeruvuvoz/Action/Content/UpdateContentInfoAction.h"
#include "FXCore/X/Foundation/FXSelectorRegistry.h"

// Each single-request action's reply, as its request names it to the accessor.
FX_SELECTOR(&AdvanceSearchAction::handleAdvanceSearch, "handleAdvanceSearch:")
FX_SELECTOR(&GetAllContentInfosBySuffixAction::handleGetAllContentInfosBySuffix, "handleGetAllContentInfosBySuffix:")
FX_SELECTOR(&GetCatalogInfosAction::handleGetCatalogInfos, "handleGetCatalogInfos:")
FX_SELECTOR(&GetContentInfoAction::handleGetContentInfo, "handleGetContentInfo:")
FX_SELECTOR(&GetContentInfosByTypeAction::handleGetContentInfosByType, "handleGetContentInfosByType:")
FX_SELECTOR(&GetMutiCtnThbnlURLsAction::handleGetMutiCtnThbnlURLs, "handleGetMutiCtnThbnlURLs:")
FX_SELECTOR(&QryCtnCtlgCountAction::handleQryCtnCtlgCount, "handleQryCtnCtlgCount:")
FX_SELECTOR(&SearchCtlgCntntAction::handleSearchCtlgCntnt, "handleSearchCtlgCntnt:")
FX_SELECTOR(&SimpleSearchAction::handleSimpleSearch, "handleSimpleSearch:")
FX_SELECTOR(&UpdateContentInfoAction::handleUpdateContentInfo, "handleUpdateContentInfo:")
