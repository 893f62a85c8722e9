#include "DUZeruvuvoz/Action/Catalog/GetWholeCatalogAction.h"

#include "DUZeruvuvoz/Action/Catalog/CatalogSelectorRegistry.h"
#include "DUZeruvuvoz/Model/GetWholeCatalogParam.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"

GetWholeCatalogAction::GetWholeCatalogAction()
    : NDSingleRequestAction(repliesTo<&GetWholeCatalogAction::handleGetWholeCatalog>,
                            {25, 19, ndkey::getWholeCatalogInput, ResultCode::MinusOneOnFailure, false,
                             Completion::Lenient, nullptr, false, true}) {}

FXId GetWholeCatalogAction::responseFromReply(const std::shared_ptr<FXDictionary>& reply) const {
    auto output = std::make_shared<GetWholeCatalogOutput>();
    output->wholeCatalogResult = NDUtils::parseSContentsAndCatalogsWithDictionary(reply);
    return FXWrap(output);
}
