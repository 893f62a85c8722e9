#include "DUZeruvuvoz/Action/NDCatalogActions.h"

#include "DUZeruvuvoz/Action/Catalog/CatalogSelectorRegistry.h"
#include "DUZeruvuvoz/Action/Catalog/ClearCacheAction.h"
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
#include "DUZeruvuvoz/Action/Catalog/ListSubDirContentAction.h"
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
#include "DUZeruvuvoz/Action/Content/AdvanceSearchAction.h"
#include "DUZeruvuvoz/Action/Content/ContentSelectorRegistry.h"
#include "DUZeruvuvoz/Action/Content/GetAllContentInfosBySuffixAction.h"
#include "DUZeruvuvoz/Action/Content/GetCatalogInfosAction.h"
#include "DUZeruvuvoz/Action/Content/GetContentInfoAction.h"
#include "DUZeruvuvoz/Action/Content/GetContentInfosByTypeAction.h"
#include "DUZeruvuvoz/Action/Content/GetMutiCtnThbnlURLsAction.h"
#include "DUZeruvuvoz/Action/Content/QryCtnCtlgCountAction.h"
#include "DUZeruvuvoz/Action/Content/SearchCtlgCntntAction.h"
#include "DUZeruvuvoz/Action/Content/SimpleSearchAction.h"
#include "DUZeruvuvoz/Action/Content/UpdateContentInfoAction.h"
#include "DUZeruvuvoz/Action/DiskInfo/DiskInfoSelectorRegistry.h"
#include "DUZeruvuvoz/Action/DiskInfo/GetDiskInfoAction.h"
#include "DUZeruvuvoz/Action/DiskInfo/GetDiskSizeAction.h"
#include "DUZeruvuvoz/Action/Event/EventSelectorRegistry.h"
#include "DUZeruvuvoz/Action/Event/GetEventsAction.h"
#include "DUZeruvuvoz/Action/Event/NewEventAction.h"
#include "DUZeruvuvoz/Action/Event/UndoEventAction.h"
#include "DUZeruvuvoz/Manager/NDManager.h"

// The single-request actions' requests.
CopyContentCatalogAction::CopyContentCatalogAction()
    : NDSingleRequestAction(repliesTo<&CopyContentCatalogAction::handleCopyContentCatalog>,
                            {30, 27, ndkey::cpyContentCatalogInput, ResultCode::AsInReply, true, Completion::Lenient,
                             "CopyContentCatalogOutput", false, true}) {}

CreatMultiCatalogAction::CreatMultiCatalogAction()
    : NDSingleRequestAction(repliesTo<&CreatMultiCatalogAction::handleCreatMultiCatalog>,
                            {35, 22, ndkey::creatMultiCatalogInput, ResultCode::AsInReply, false, Completion::Lenient,
                             "CreatMultiCatalogOutput", false, true}) {}

DelCatalogContentAction::DelCatalogContentAction()
    : NDSingleRequestAction(repliesTo<&DelCatalogContentAction::handleDelCatalogContent>,
                            {29, 26, ndkey::delCatalogContentInput, ResultCode::AsInReply, true, Completion::Lenient,
                             nullptr, false, true}) {}

GetDiskAction::GetDiskAction()
    : NDSingleRequestAction(repliesTo<&GetDiskAction::handleGetDisk>,
                            {26, 20, ndkey::getDiskInput, ResultCode::MinusOneOnFailure, false, Completion::Lenient,
                             "GetDiskOutput", false, true}) {}

MgtVirDirInfoAction::MgtVirDirInfoAction()
    : NDSingleRequestAction(repliesTo<&MgtVirDirInfoAction::handleMgtVirDirInfo>,
                            {32, 29, ndkey::mgtVirDirInfoInput, ResultCode::AsInReply, true, Completion::Lenient,
                             nullptr, false, true}) {}

MoveContentCatalogAction::MoveContentCatalogAction()
    : NDSingleRequestAction(repliesTo<&MoveContentCatalogAction::handleMoveContentCatalog>,
                            {28, 23, ndkey::moveContentCatalogInput, ResultCode::AsInReply, true, Completion::Lenient,
                             "MoveContentCatalogOutput", false, true}) {}

MultiGetCatalogFileInfosAction::MultiGetCatalogFileInfosAction()
    : NDSingleRequestAction(repliesTo<&MultiGetCatalogFileInfosAction::handlemultiGetCatalogInfos>,
                            {33, 24, ndkey::multiGetCatalogInfosInput, ResultCode::MinusOneOnFailure, false,
                             Completion::Strict, "MultiGetCatalogInfosOutput", false, true}) {}

SyncDirFileInfoAction::SyncDirFileInfoAction()
    : NDSingleRequestAction(repliesTo<&SyncDirFileInfoAction::handleSyncDirFileInfo>,
                            {34, 25, ndkey::syncDirFileInfoInput, ResultCode::AsInReply, false, Completion::Lenient,
                             "SyncDirFileInfoOutput", false, true}) {}

UpdateCatalogInfoAction::UpdateCatalogInfoAction()
    : NDSingleRequestAction(repliesTo<&UpdateCatalogInfoAction::handleUpdateCatalogInfo>,
                            {31, 28, ndkey::updateCatalogInfoInput, ResultCode::MinusOneOnFailure, false,
                             Completion::Lenient, "UpdateCatalogInfoOutput", false, true}) {}

AdvanceSearchAction::AdvanceSearchAction()
    : NDSingleRequestAction(repliesTo<&AdvanceSearchAction::handleAdvanceSearch>,
                            {38, 32, ndkey::advanceSearchInput, ResultCode::MinusOneOnFailure, false,
                             Completion::Strict, "ND_COMPONET_KEY_RESPONSE_INFO", true, true}) {}

GetAllContentInfosBySuffixAction::GetAllContentInfosBySuffixAction()
    : NDSingleRequestAction(repliesTo<&GetAllContentInfosBySuffixAction::handleGetAllContentInfosBySuffix>,
                            {6, 2, ndkey::getAllContentInfosBySuffixInput, ResultCode::AsInReply, true,
                             Completion::Lenient, "GetAllContentInfosBySuffixOutput", false, true}) {}

GetCatalogInfosAction::GetCatalogInfosAction()
    : NDSingleRequestAction(repliesTo<&GetCatalogInfosAction::handleGetCatalogInfos>,
                            {39, 33, ndkey::getCatalogInfosInput, ResultCode::MinusOneOnFailure, false,
                             Completion::Strict, "ND_COMPONET_KEY_RESPONSE_INFO", true, true}) {}

GetContentInfoAction::GetContentInfoAction()
    : NDSingleRequestAction(repliesTo<&GetContentInfoAction::handleGetContentInfo>,
                            {2, 3, ndkey::getContentInfoInput, ResultCode::AsInReply, false, Completion::Lenient,
                             "GetContentInfoOutput", false, true}) {}

GetContentInfosByTypeAction::GetContentInfosByTypeAction()
    : NDSingleRequestAction(repliesTo<&GetContentInfosByTypeAction::handleGetContentInfosByType>,
                            {1, 1, ndkey::getContentInfosByTypeInput, ResultCode::AsInReply, true,
                             Completion::Lenient, "GetContentInfosByTypeOutput", false, true}) {}

GetMutiCtnThbnlURLsAction::GetMutiCtnThbnlURLsAction()
    : NDSingleRequestAction(repliesTo<&GetMutiCtnThbnlURLsAction::handleGetMutiCtnThbnlURLs>,
                            {4, 5, ndkey::getMultiCtnThbnlURLsInput, ResultCode::AsInReply, false,
                             Completion::Lenient, "GetMultiCtnThbnlURLsOutput", false, true}) {}

QryCtnCtlgCountAction::QryCtnCtlgCountAction()
    : NDSingleRequestAction(repliesTo<&QryCtnCtlgCountAction::handleQryCtnCtlgCount>,
                            {37, 31, ndkey::qryCtnCtlgCountInput, ResultCode::MinusOneOnFailure, false,
                             Completion::Strict, "ND_COMPONET_KEY_RESPONSE_INFO", true, true}) {}

SearchCtlgCntntAction::SearchCtlgCntntAction()
    : NDSingleRequestAction(repliesTo<&SearchCtlgCntntAction::handleSearchCtlgCntnt>,
                            {5, 18, ndkey::searchCtlgCntntInput, ResultCode::AsInReply, false, Completion::Lenient,
                             "SearchCtlgCntntOutput", false, false}) {}

SimpleSearchAction::SimpleSearchAction()
    : NDSingleRequestAction(repliesTo<&SimpleSearchAction::handleSimpleSearch>,
                            {36, 30, ndkey::simpleSearchInput, ResultCode::MinusOneOnFailure, false,
                             Completion::Strict, "ND_COMPONET_KEY_RESPONSE_INFO", true, true}) {}

UpdateContentInfoAction::UpdateContentInfoAction()
    : NDSingleRequestAction(repliesTo<&UpdateContentInfoAction::handleUpdateContentInfo>,
                            {3, 4, ndkey::updateContentInfoInput, ResultCode::AsInReply, true, Completion::Lenient,
                             "UpdateContentInfoOutput", false, true}) {}

UndoEventAction::UndoEventAction()
    : NDSingleRequestAction(repliesTo<&UndoEventAction::handleUndoEvent>,
                            {73, 43, ndkey::undoEventInput, ResultCode::MinusOneOnFailure, false, Completion::Strict,
                             nullptr, true, true}) {}

void NDCatalogActions::registerActionClasses() { ndcatalog::CatalogActionList::each(&NDManager::registerActionClass); }
