#pragma once
// The folder listing that, under whole-tree synchronisation, first fills a
// folder not refreshed for 30 days page by page with the catalog listing
// (200 entries a page), then lists as the folder listing does.
#include <memory>
#include <optional>
#include <string>

#include "DUZeruvuvoz/Action/Catalog/ListDirAction.h"

class ListDirExAction : public ListDirAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(ListDirExAction)

    void startActionWithSession(const std::shared_ptr<FXSessionBase>& session) override;
    bool shouldlistDirByGetDisk(const std::shared_ptr<NDOperationSession>& session);
    bool listDirByGetDiskInputWithStartNumber(const std::shared_ptr<NDOperationSession>& session,
                                              std::int64_t startNumber);
    void handleListDirByGetDisk(const FXId& reply);
    static std::optional<std::string> getCurrentCatalogID(const std::shared_ptr<NDOperationSession>& session);

protected:
    ListDirExAction();
    std::int32_t operationType() const override { return 47; }

private:
    void afterFill(const std::shared_ptr<NDOperationSession>& session, const std::shared_ptr<ListDirOutput>& output);
};
