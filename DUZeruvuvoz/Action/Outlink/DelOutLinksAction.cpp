#include "DUZeruvuvoz/Action/Outlink/DelOutLinksAction.h"

#include "DUZeruvuvoz/Model/CommDefine/NDComponentKeys.h"
#include "DUZeruvuvoz/Model/CommDefine/NDManagerOperation.h"
#include "DUZeruvuvoz/Model/DelOutLinkParam.h"
#include "FXSchedule/X/Common/FXDictionary.h"

void DelOutLinksAction::prepareCallback(const std::shared_ptr<FXDictionary>& callback,
                                        const std::shared_ptr<NDOperationSession>&,
                                        const std::shared_ptr<NDManagerOperation>& operation) const {
    auto output = std::make_shared<DelOutLinkOutput>();
    output->result = std::make_shared<CommonResultType>();
    output->result->strResultCode = operation->resultCode;
    callback->setObjectForKey(FXWrap(output), ND_COMPONET_KEY_RESPONSE_INFO);
}
