#pragma once
// Lists the stored messages over a window of positions in pages of 200, one
// request at a time, calling back after each page; a page that comes back
// short of 200 ends the listing early.
#include <cstdint>
#include <memory>

#include "FXSchedule/X/Action/FXGeneralActionBase.h"

class FXDictionary;
class NDOperationSession;

class ListSmsAction : public FXGeneralActionBase {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(ListSmsAction)

    void startActionWithSession(const std::shared_ptr<FXSessionBase>& session) override;
    // `begin` is where the page starts, `remaining` the positions still to fetch from there.
    void listSmsActionWithDic(const std::shared_ptr<NDOperationSession>& session, std::int64_t begin,
                              std::int64_t remaining);
    void handleListSms(const FXId& reply);

protected:
    ListSmsAction();

private:
    void handle(const std::shared_ptr<NDOperationSession>& session, const std::shared_ptr<FXDictionary>& context,
                const std::shared_ptr<FXDictionary>& reply);
};
