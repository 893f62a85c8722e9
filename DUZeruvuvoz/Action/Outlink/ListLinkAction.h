#pragma once
// Lists the user's public links between two positions in batches of at most
// 200, reporting each batch as link nodes; a batch of fewer than 200 links
// ends the listing early.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "FXSchedule/X/Action/FXGeneralActionBase.h"

class FXDictionary;
class LinkNode;
class NDOperationSession;
class OutLink;

class ListLinkAction : public FXGeneralActionBase {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(ListLinkAction)

    void startActionWithSession(const std::shared_ptr<FXSessionBase>& session) override;
    // Sends the batch from "BeginIndex" with "EndIndex" links still to fetch.
    void listShareActionWithDic(const std::shared_ptr<NDOperationSession>& session,
                                const std::shared_ptr<FXDictionary>& paging);
    void handleListShare(const FXId& reply);
    static std::shared_ptr<LinkNode> changeOutLinkToShareNode(const std::shared_ptr<OutLink>& link);
    static std::string getValue(const std::optional<std::string>& text);

protected:
    ListLinkAction();

private:
    void handle(const std::shared_ptr<NDOperationSession>& session, const std::shared_ptr<FXDictionary>& context,
                const std::shared_ptr<FXDictionary>& reply);
};
