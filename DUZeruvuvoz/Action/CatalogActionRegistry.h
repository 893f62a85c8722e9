#pragma once
// The catalog, content, search, event and preset-stage actions by type: each class's name entry, and the
// family's list in registration order.
#include "FXSchedule/X/Action/FXActionRegistry.h"

class AdvanceSearchAction;
class ClearCacheAction;
class CopyAction;
class CopyContentCatalogAction;
class CreatCatalogAction;
class CreatMultiCatalogAction;
class DelCatalogContentAction;
class DeleteAction;
class GetAllContentInfosBySuffixAction;
class GetCatalogInfosAction;
class GetContentInfoAction;
class GetContentInfosByTypeAction;
class GetDiskAction;
class GetDiskInfoAction;
class GetDiskSizeAction;
class GetEventsAction;
class GetFileInfoAction;
class GetMutiCtnThbnlURLsAction;
class GetUserPresetIDAction;
class GetWholeCatalogAction;
class ListByTypeAction;
class ListDirAction;
class ListDirExAction;
class ListSubDirAction;
class ListSubDirContentAction;
class MgtVirDirInfoAction;
class MkDirAction;
class MoveAction;
class MoveContentCatalogAction;
class MultiGetCatalogFileInfosAction;
class NewEventAction;
class QryCtnCtlgCountAction;
class RenameAction;
class SearchAction;
class SearchCtlgCntntAction;
class SimpleSearchAction;
class SyncDirFileInfoAction;
class UndoEventAction;
class UpdateCatalogInfoAction;
class UpdateContentInfoAction;

FX_ACTION_NAME(AdvanceSearchAction)
FX_ACTION_NAME(ClearCacheAction)
FX_ACTION_NAME(CopyAction)
FX_ACTION_NAME(CopyContentCatalogAction)
FX_ACTION_NAME(CreatCatalogAction)
FX_ACTION_NAME(CreatMultiCatalogAction)
FX_ACTION_NAME(DelCatalogContentAction)
FX_ACTION_NAME(DeleteAction)
FX_ACTION_NAME(GetAllContentInfosBySuffixAction)
FX_ACTION_NAME(GetCatalogInfosAction)
FX_ACTION_NAME(GetContentInfoAction)
FX_ACTION_NAME(GetContentInfosByTypeAction)
FX_ACTION_NAME(GetDiskAction)
FX_ACTION_NAME(GetDiskInfoAction)
FX_ACTION_NAME(GetDiskSizeAction)
FX_ACTION_NAME(GetEventsAction)
FX_ACTION_NAME(GetFileInfoAction)
FX_ACTION_NAME(GetMutiCtnThbnlURLsAction)
FX_ACTION_NAME(GetUserPresetIDAction)
FX_ACTION_NAME(GetWholeCatalogAction)
FX_ACTION_NAME(ListByTypeAction)
FX_ACTION_NAME(ListDirAction)
FX_ACTION_NAME(ListDirExAction)
FX_ACTION_NAME(ListSubDirAction)
FX_ACTION_NAME(ListSubDirContentAction)
FX_ACTION_NAME(MgtVirDirInfoAction)
FX_ACTION_NAME(MkDirAction)
FX_ACTION_NAME(MoveAction)
FX_ACTION_NAME(MoveContentCatalogAction)
FX_ACTION_NAME(MultiGetCatalogFileInfosAction)
FX_ACTION_NAME(NewEventAction)
FX_ACTION_NAME(QryCtnCtlgCountAction)
FX_ACTION_NAME(RenameAction)
FX_ACTION_NAME(SearchAction)
FX_ACTION_NAME(SearchCtlgCntntAction)
FX_ACTION_NAME(SimpleSearchAction)
FX_ACTION_NAME(SyncDirFileInfoAction)
FX_ACTION_NAME(UndoEventAction)
FX_ACTION_NAME(UpdateCatalogInfoAction)
FX_ACTION_NAME(UpdateContentInfoAction)

namespace ndcatalog {

using CatalogActionList = FXActionList<
    CopyContentCatalogAction,
    CreatCatalogAction,
    CreatMultiCatalogAction,
    DelCatalogContentAction,
    GetDiskAction,
    GetUserPresetIDAction,
    GetWholeCatalogAction,
    MgtVirDirInfoAction,
    MoveContentCatalogAction,
    MultiGetCatalogFileInfosAction,
    SyncDirFileInfoAction,
    UpdateCatalogInfoAction,
    AdvanceSearchAction,
    GetAllContentInfosBySuffixAction,
    GetCatalogInfosAction,
    GetContentInfoAction,
    GetContentInfosByTypeAction,
    GetMutiCtnThbnlURLsAction,
    QryCtnCtlgCountAction,
    SearchCtlgCntntAction,
    SimpleSearchAction,
    UpdateContentInfoAction,
    GetDiskInfoAction,
    GetEventsAction,
    NewEventAction,
    UndoEventAction,
    ListDirExAction,
    ListSubDirAction,
    ListByTypeAction,
    SearchAction,
    RenameAction,
    MoveAction,
    MkDirAction,
    CopyAction,
    GetDiskSizeAction,
    ListSubDirContentAction,
    ListDirAction,
    GetFileInfoAction,
    DeleteAction,
    ClearCacheAction>;

}  // namespace ndcatalog
