/*
 * Judges a stored record by presence and date alone: whether both key texts are there, and whether
 * its certificate is still valid.
 */
#include "SekvoSDK/InitLogic.h"

#include <chrono>

#include "SekvoSDK/LocalDataLogic.h"
#include "SekvoSDK/OpensslUtil.h"

bool InitLogic::checkKeyIsExist(const LocalDataModel* model) {
    return model && model->userPublicKeyStr && model->userPrivateKeyStr;
}

sekvo::ResultCode InitLogic::checkCertificateIsExist(const LocalDataModel* model) {
    if (!model || !model->x509CerData || model->x509CerData->empty()) return sekvo::certstatus::Missing;
    auto notAfter = OpensslUtil::sharedOpensslUtil().checkCertExpire(*model->x509CerData);
    // An unreadable date counts as expired, as does one equal to the present moment.
    if (!notAfter || *notAfter <= std::chrono::system_clock::now()) return sekvo::certstatus::Expired;
    return sekvo::certstatus::Current;
}

// Looks at the record in memory without loading it; before the first load there is none, and the
// answer is false.
bool InitLogic::checkKeyIsExist() { return checkKeyIsExist(LocalDataLogic::sharedLocalData().dataModel().get()); }

sekvo::ResultCode InitLogic::checkCertificateIsExist() {
    return checkCertificateIsExist(LocalDataLogic::sharedLocalData().dataModel().get());
}
