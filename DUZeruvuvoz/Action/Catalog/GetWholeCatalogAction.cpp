#include "DUZeruvuvoz/Action/Catalog/GetWholeCatalogAction.h"

#include "DUZeruvuvoz/Model/GetWholeCatalogParam.h"
#include "DUZeruvuvoz/Utils/NDUtils.h"

FXId GetWholeCatalogAction::responseFromReply(const std::shared_ptr<FXDictionary>& reply) const {
    auto output = std::make_shared<GetWholeCatalogOutput>();
    output->wholeCatalogResult = NDUtils::parseSContentsAndCatalogsWithDictionary(reply);
    return FXWrap(output);
}
