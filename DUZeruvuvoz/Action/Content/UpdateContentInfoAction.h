#pragma once
// Renames a content and sets its description and tags.
#include "DUZeruvuvoz/Action/NDSingleRequestAction.h"

class UpdateContentInfoAction : public NDSingleRequestAction {
public:
    FX_IMPLEMENT_ACTION_SINGLETON_METHOD(UpdateContentInfoAction)
protected:
    UpdateContentInfoAction()
        : NDSingleRequestAction({"UpdateContentInfoAction", 3, 4, ndkey::updateContentInfoInput, "handleUpdateContentInfo:", ResultCode::AsInReply, true, Completion::Lenient, "UpdateContentInfoOutput", false, true}) {}
};
