#pragma once
// Creates a download link for one file.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"

class CreateFileLinkAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(CreateFileLinkAction)
    void handleCreateFileLink(const FXId& reply) { handleReply(reply); }
protected:
    CreateFileLinkAction();
};
