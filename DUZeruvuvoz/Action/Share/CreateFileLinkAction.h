#pragma once
// Creates a download link for one file.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"
#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"

class CreateFileLinkAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(CreateFileLinkAction)
protected:
    CreateFileLinkAction()
        : NDSingleRequestAction({"CreateFileLinkAction", 81, 51, ndkey::createFileLinkInput, "handleCreateFileLink:", ResultCode::MinusOneOnFailure, false, Completion::Strict, ND_COMPONET_KEY_RESPONSE_INFO, true, true}) {}
};
