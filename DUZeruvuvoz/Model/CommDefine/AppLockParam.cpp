#include "DUZeruvuvoz/Model/CommDefine/AppLockParam.h"

#include "DUZeruvuvoz/Model/CommDefine/NDRecordDescription.h"
#include "FXCore/X/Foundation/FXFormat.h"

using nddescription::masked;

std::string AppLoginRspInfo::description() const {
    return FXFormat("{<%p>, status:%@, appSessionID:%@, pwdValFailNum:%@}", static_cast<const void*>(this), status,
                    masked(appSessionID), pwdValFailNum);
}
std::string AppLockAccountInput::description() const {
    return FXFormat("{<%p>, account:%@}", static_cast<const void*>(this), account);
}
std::string AppLockStateOutput::description() const {
    return FXFormat("{<%p>, appLoginRspInfo:%@}", static_cast<const void*>(this), appLoginRspInfo);
}
std::string AppLoginInput::description() const {
    return FXFormat("{<%p>, account:%@, pwd:%@}", static_cast<const void*>(this), account, masked(pwd));
}
std::string SetAppPwdInput::description() const {
    return FXFormat("{<%p>, account:%@, novPwd:%@}", static_cast<const void*>(this), account, masked(novPwd));
}
std::string SetPwdForgotReq::description() const {
    return FXFormat("{<%p>, account:%@, email:%@, question:%@, answer:%@}", static_cast<const void*>(this), account,
                    email, question, masked(answer));
}
std::string GetPwdQuestionRes::description() const {
    return FXFormat("{<%p>, question:%@}", static_cast<const void*>(this), question);
}
std::string FindPwdReq::description() const {
    return FXFormat("{<%p>, account:%@, answer:%@}", static_cast<const void*>(this), account, masked(answer));
}
