#pragma once
// The two checks that decide what an initialisation must do.
#include "SekvoSDK/LocalDataModel.h"
#include "SekvoSDK/SekvoTypes.h"

class InitLogic {
public:
    // Both key texts present (an empty text counts as present).
    static bool checkKeyIsExist();
    // 0 current, 1 expired or unreadable, 5 none stored.
    static sekvo::ResultCode checkCertificateIsExist();

    // The same checks on a given record.
    static bool checkKeyIsExist(const LocalDataModel* model);
    static sekvo::ResultCode checkCertificateIsExist(const LocalDataModel* model);
};
