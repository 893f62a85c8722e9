#pragma once
// Empties the user's local caches (file, folder, by-type view and by-type
// request caches) and calls back once.
#include "FXSchedule/X/Action/FXGeneralActionBase.h"

class ClearCacheAction : public FXGeneralActionBase {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(ClearCacheAction)
    void startActionWithSession(const std::shared_ptr<FXSessionBase>& session) override;

protected:
    ClearCacheAction() = default;
};
