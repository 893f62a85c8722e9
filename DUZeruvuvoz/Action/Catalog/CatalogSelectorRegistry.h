#pragma once
// The selectors the catalog actions answer, each written once beside
// its member.
#include "DUZeruvuvoz/Action/Catalog/CopyAction.h"
#include "DUZeruvuvoz/Action/Catalog/CopyContentCatalogAction.h"
#include "DUZeruvuvoz/Action/Catalog/CreatCatalogAction.h"
#include "DUZeruvuvoz/Action/Catalog/CreatMultiCatalogAction.h"
#include "DUZeruvuvoz/Action/Catalog/DelCatalogContentAction.h"
#include "DUZeruvuvoz/Action/Catalog/DeleteAction.h"
#include "DUZeruvuvoz/Action/Catalog/GetDiskAction.h"
#include "DUZeruvuvoz/Action/Catalog/GetFileInfoAction.h"
#include "DUZeruvuvoz/Action/Catalog/GetUserPresetIDAction.h"
#include "DUZeruvuvoz/Action/Catalog/GetWholeCatalogAction.h"
#include "DUZeruvuvoz/Action/Catalog/ListByTypeAction.h"
#include "DUZeruvuvoz/Action/Catalog/ListDirAction.h"
#include "DUZeruvuvoz/Action/Catalog/ListDirExAction.h"
#include "DUZeruvuvoz/Action/Catalog/ListSubDirAction.h"
#include "DUZeruvuvoz/Action/Catalog/MgtVirDirInfoAction.h"
#include "DUZeruvuvoz/Action/Catalog/MkDirAction.h"
#include "DUZeruvuvoz/Action/Catalog/MoveAction.h"
#include "DUZeruvuvoz/Action/Catalog/MoveContentCatalogAction.h"
#include "DUZeruvuvoz/Action/Catalog/MultiGetCatalogFileInfosAction.h"
#include "DUZeruvuvoz/Action/Catalog/RenameAction.h"
#include "DUZeruvuvoz/Action/Catalog/SearchAction.h"
#include "DUZeruvuvoz/Action/Catalog/SyncDirFileInfoAction.h"
#include "DUZeruvuvoz/Action/Catalog/UpdateCatalogInfoAction.h"
#include "DUZeruvuvoz/Action/CatalogActionRegistry.h"
#include "FXCore/X/Foundation/FXSelectorRegistry.h"

// Each single-request action's reply, as its request names it to the accessor.
FX_SELECTOR(&CopyContentCatalogAction::handleCopyContentCatalog, "handleCopyContentCatalog:")
FX_SELECTOR(&CreatCatalogAction::handleCreatCatalog, "handleCreatCatalog:")
FX_SELECTOR(&CreatMultiCatalogAction::handleCreatMultiCatalog, "handleCreatMultiCatalog:")
FX_SELECTOR(&DelCatalogContentAction::handleDelCatalogContent, "handleDelCatalogContent:")
FX_SELECTOR(&GetDiskAction::handleGetDisk, "handleGetDisk:")
FX_SELECTOR(&GetWholeCatalogAction::handleGetWholeCatalog, "handleGetWholeCatalog:")
FX_SELECTOR(&MgtVirDirInfoAction::handleMgtVirDirInfo, "handleMgtVirDirInfo:")
FX_SELECTOR(&MoveContentCatalogAction::handleMoveContentCatalog, "handleMoveContentCatalog:")
FX_SELECTOR(&MultiGetCatalogFileInfosAction::handlemultiGetCatalogInfos, "handlemultiGetCatalogInfos:")
FX_SELECTOR(&SyncDirFileInfoAction::handleSyncDirFileInfo, "handleSyncDirFileInfo:")
FX_SELECTOR(&UpdateCatalogInfoAction::handleUpdateCatalogInfo, "handleUpdateCatalogInfo:")

// The selectors the other actions answer: their requests' replies, the lists
// and queries they start, and the continuations and timers they hand the manager.
FX_SELECTOR(&CopyAction::handleCopyContentCatalog, "handleCopyContentCatalog:")
FX_SELECTOR(&CopyAction::listDirCallback, "listDirCallback:")
FX_SELECTOR(&DeleteAction::handleMgtVirDirInfo, "handleMgtVirDirInfo:")
FX_SELECTOR(&DeleteAction::listDirCallback, "listDirCallback:")
FX_SELECTOR(&GetFileInfoAction::handleMultiGetCatalogFileInfos, "handleMultiGetCatalogFileInfos:")
FX_SELECTOR(&GetUserPresetIDAction::handleGetUserPresetIDByMultiGetCatalogFileInfos, "handleGetUserPresetIDByMultiGetCatalogFileInfos:")
FX_SELECTOR(&ListByTypeAction::searchCallbackSelector, "searchCallbackSelector:")
FX_SELECTOR(&ListDirAction::handleListDirBySyncDir, "handleListDirBySyncDir:")
FX_SELECTOR(&ListDirAction::syncFinalLogic, "syncFinalLogic:")
FX_SELECTOR(&ListDirExAction::handleListDirByGetDisk, "handleListDirByGetDisk:")
FX_SELECTOR(&ListSubDirAction::handleGetWholeCatalog, "handleGetWholeCatalog:")
FX_SELECTOR(&MkDirAction::createCatalogCallback, "createCatalogCallback:")
FX_SELECTOR(&MkDirAction::handleMkDir, "handleMkDir:")
FX_SELECTOR(&MkDirAction::getFileInfoCallback, "getFileInfoCallback:")
FX_SELECTOR(&MkDirAction::listDirCallback, "listDirCallback:")
FX_SELECTOR(&MoveAction::handleMoveContentCatalog, "handleMoveContentCatalog:")
FX_SELECTOR(&RenameAction::handleUpdateCatalogInfo, "handleUpdateCatalogInfo:")
FX_SELECTOR(&RenameAction::handleUpdateContentInfo, "handleUpdateContentInfo:")
FX_SELECTOR(&RenameAction::getFileInfoCallback, "getFileInfoCallback:")
FX_SELECTOR(&RenameAction::listDirCallback, "listDirCallback:")
FX_SELECTOR(&SearchAction::handleGetContentInfosByType, "handleGetContentInfosByType:")
FX_SELECTOR(&SearchAction::handleGetAllContentInfosBySuffix, "handleGetAllContentInfosBySuffix:")
FX_SELECTOR(&SearchAction::handleSearchCtlgCntnt, "handleSearchCtlgCntnt:")
