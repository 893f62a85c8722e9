#include "DUZeruvuvoz/Action/NDCatalogActions.h"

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
#include "DUZeruvuvoz/Action/DiskInfo/GetDiskInfoAction.h"
#include "DUZeruvuvoz/Action/DiskInfo/GetDiskSizeAction.h"
#include "DUZeruvuvoz/Action/Event/GetEventsAction.h"
#include "DUZeruvuvoz/Action/Event/NewEventAction.h"
#include "DUZeruvuvoz/Action/Event/UndoEventAction.h"
#include "DUZeruvuvoz/Action/NDActionClassList.h"
#include "DUZeruvuvoz/Manager/NDManager.h"

namespace {
using ndaction::add;
}  // namespace

void NDCatalogActions::registerActionClasses() {
    add<CopyContentCatalogAction>("CopyContentCatalogAction");
    add<CreatCatalogAction>("CreatCatalogAction");
    add<CreatMultiCatalogAction>("CreatMultiCatalogAction");
    add<DelCatalogContentAction>("DelCatalogContentAction");
    add<GetDiskAction>("GetDiskAction");
    add<GetUserPresetIDAction>("GetUserPresetIDAction");
    add<GetWholeCatalogAction>("GetWholeCatalogAction");
    add<MgtVirDirInfoAction>("MgtVirDirInfoAction");
    add<MoveContentCatalogAction>("MoveContentCatalogAction");
    add<MultiGetCatalogFileInfosAction>("MultiGetCatalogFileInfosAction");
    add<SyncDirFileInfoAction>("SyncDirFileInfoAction");
    add<UpdateCatalogInfoAction>("UpdateCatalogInfoAction");
    add<AdvanceSearchAction>("AdvanceSearchAction");
    add<GetAllContentInfosBySuffixAction>("GetAllContentInfosBySuffixAction");
    add<GetCatalogInfosAction>("GetCatalogInfosAction");
    add<GetContentInfoAction>("GetContentInfoAction");
    add<GetContentInfosByTypeAction>("GetContentInfosByTypeAction");
    add<GetMutiCtnThbnlURLsAction>("GetMutiCtnThbnlURLsAction");
    add<QryCtnCtlgCountAction>("QryCtnCtlgCountAction");
    add<SearchCtlgCntntAction>("SearchCtlgCntntAction");
    add<SimpleSearchAction>("SimpleSearchAction");
    add<UpdateContentInfoAction>("UpdateContentInfoAction");
    add<GetDiskInfoAction>("GetDiskInfoAction");
    add<GetEventsAction>("GetEventsAction");
    add<NewEventAction>("NewEventAction");
    add<UndoEventAction>("UndoEventAction");
    add<ListDirExAction>("ListDirExAction");
    add<ListSubDirAction>("ListSubDirAction");
    add<ListByTypeAction>("ListByTypeAction");
    add<SearchAction>("SearchAction");
    add<RenameAction>("RenameAction");
    add<MoveAction>("MoveAction");
    add<MkDirAction>("MkDirAction");
    add<CopyAction>("CopyAction");
    add<GetDiskSizeAction>("GetDiskSizeAction");
    add<ListSubDirContentAction>("ListSubDirContentAction");
    add<ListDirAction>("ListDirAction");
    add<GetFileInfoAction>("GetFileInfoAction");
    add<DeleteAction>("DeleteAction");
}
