/*
 * Builds the texts of the settings request and its input. The settings print with %@ because they
 * are optional texts, not flags or numbers.
 */
#include "DUZeruvuvoz/Model/SetSvcSettingParam.h"

#include "DUZeruvuvoz/Model/CommDefine/NDRecordDescription.h"
#include "FXCore/X/Foundation/FXFormat.h"

std::string SetSvcSettingReq::description() const {
    return FXFormat("{account:%@, loginNotify:%@, loginNotify4G3:%@, closeTaTa:%@, shareNotify:%@}", account,
                    loginNotify, loginNotify4G3, closeTaTa, shareNotify);
}
std::string SetSvcSettingInput::description() const { return FXFormat("{setSvcSettingReq:%@}", setSvcSettingReq); }
