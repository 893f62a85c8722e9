#pragma once
// Renames a content and sets its description and tags.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class UpdateContentInfoAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(UpdateContentInfoAction)
    void handleUpdateContentInfo(const FXId& reply) { handleReply(reply); }
protected:
    UpdateContentInfoAction();
};
