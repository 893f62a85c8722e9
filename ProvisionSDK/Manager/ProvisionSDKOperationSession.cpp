#include "ProvisionSDK/Manager/ProvisionSDKOperationSession.h"

#include "FXCore/X/Common/CommonUtils.h"
#include "FXSchedule/X/Common/FXDictionary.h"
#include "ProvisionSDK/Model/CommDefine/AccountDataDefine.h"
#include "ProvisionSDK/Model/CommDefine/NimbraLoginDataDefine.h"
#include "ProvisionSDK/Model/CommDefine/OAuthDataDefine.h"
#include "ProvisionSDK/Model/CommDefine/ProvisionSDKKeys.h"
#include "ProvisionSDK/Model/CommDefine/ProvisionSDKOperation.h"
#include "ProvisionSDK/Reply/ProvisionReplySchema.h"
#include "platform/foundation/Value.h"

ProvisionSDKOperationSession::ProvisionSDKOperationSession() : userInfo(FXDictionary::dictionary()) {}

void ProvisionSDKOperationSession::performCallback(const FXId& object) {
    if (auto handler = CommonUtils::getCommonErrorHandler()) {
        // The handler takes plain values: the result record's outcome and the keys present.
        platform::Value info = platform::Value::object();
        if (auto dict = FXDictionaryOf(object)) {
            for (const auto& key : dict->allKeys()) info["keys"].push_back(key);
            if (auto op = dict->objectForKeyAs<ProvisionSDKOperation>(PROVISION_SDK_KEY_OPERATION_INFO)) {
                info["type"] = op->type;
                info["sequence"] = op->sequence;
                info["isSuccess"] = op->isSuccess;
                info[provisionreply::key::resultCode] = op->resultCode.value_or("");
            }
        }
        handler(info);
    }
    FXSessionBase::performCallback(object);
}
