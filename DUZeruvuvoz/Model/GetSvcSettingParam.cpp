#include "DUZeruvuvoz/Model/GetSvcSettingParam.h"

#include "DUZeruvuvoz/Model/CommDefine/NDRecordDescription.h"
#include "FXCore/X/Foundation/FXFormat.h"

std::string GetSvcSettingReq::description() const { return FXFormat("{account:%@}", account); }
std::string GetSvcSettingInput::description() const { return FXFormat("{getSvcSettingReq:%@}", getSvcSettingReq); }
std::string GetSvcSettingRes::description() const {
    return FXFormat("{loginNotify:%@, loginNotify4G3:%@, closeTaTa:%@, shareNotify:%@}", loginNotify, loginNotify4G3,
                    closeTaTa, shareNotify);
}
std::string GetSvcSettingOutput::description() const { return FXFormat("{getSvcSettingRes:%@}", getSvcSettingRes); }
