#include "DUZeruvuvoz/Action/Catalog/CreatCatalogAction.h"

#include "DUZeruvuvoz/Action/Catalog/CatalogSelectorRegistry.h"
#include "DUZeruvuvoz/Model/CreatCatalogParam.h"
#include "DUZeruvuvoz/Reply/NDReplySchema.h"
#include "DUZeruvuvoz/Utils/NDXmlCodec.h"
#include "FXSchedule/X/Common/FXDictionary.h"

CreatCatalogAction::CreatCatalogAction()
    : NDSingleRequestAction(repliesTo<&CreatCatalogAction::handleCreatCatalog>,
                            {27, 21, ndkey::creatCatalogInput, ResultCode::MinusOneOnFailure, false,
                             Completion::Lenient, nullptr, false, true}) {}

FXId CreatCatalogAction::responseFromReply(const std::shared_ptr<FXDictionary>& reply) const {
    auto info = reply ? reply->objectForKeyAs<FXDictionary>(ndreply::catalog::element.name) : nullptr;
    if (!info) return {};
    using C = NDXmlCodec;
    auto text = [&](const char* key) { return C::textOf(info->objectForKey(key)); };
    auto i32 = [&](const char* key) { return C::int32Of(info->objectForKey(key)); };
    auto catalog = std::make_shared<CatalogInfo>();
    catalog->catalogID = text("catalogID");
    catalog->catalogName = C::nameOf(text("catalogName"));
    catalog->catalogType = i32("catalogType");
    catalog->createTime = text("createTime");
    catalog->updateTime = text("updateTime");
    catalog->isShared = C::boolOf(info->objectForKey("isShared"));
    catalog->catalogLevel = i32("catalogLevel");
    catalog->shareDoneeCount = i32("shareDoneeCount");
    catalog->ETagOprType = i32("ETagOprType");
    catalog->openType = i32("openType");
    catalog->parentCatalogId = text("parentCatalogId");
    catalog->dirEtag = C::int64Of(info->objectForKey("dirEtag"));
    catalog->tombstoned = i32("tombstoned");
    catalog->proxyID = text("proxyID");
    catalog->moved = i32("moved");
    catalog->isFixedDir = i32("isFixedDir");
    catalog->isSynced = i32("isSynced");
    catalog->path = text("path");
    auto output = std::make_shared<CreatCatalogOutput>();
    output->catalogInfo = catalog;
    return FXWrap(output);
}
