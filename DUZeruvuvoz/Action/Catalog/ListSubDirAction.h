#pragma once
// The sub-folders of one catalog from the folder cache, optionally after the
// user's whole folder tree was fetched and saved into the cache.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "FXSchedule/X/Action/FXGeneralActionBase.h"

class CatalogNode;
class ListSubDirOutput;

class ListSubDirAction : public FXGeneralActionBase {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(ListSubDirAction)

    void startActionWithSession(const std::shared_ptr<FXSessionBase>& session) override;
    void handleGetWholeCatalog(const FXId& reply);
    static std::shared_ptr<ListSubDirOutput> querySubDirWithCatalogIDRecursiveOrderType(
        const std::optional<std::string>& catalogID, bool recursive, std::int32_t orderType);
    static void saveCatalogNode(const std::shared_ptr<CatalogNode>& root);

protected:
    ListSubDirAction();
};
