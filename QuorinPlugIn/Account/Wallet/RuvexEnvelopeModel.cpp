#include "QuorinPlugIn/Account/Wallet/RuvexEnvelopeModel.h"

#include "QuorinPlugIn/core/TextUtils.h"

std::string RuvexEnvelopeModel::partnerSignature(std::string_view signingKey) const {
    return TextUtils::MD5SignDataSecretWords(mobilePhone + mercid + Token + reqTime, signingKey);
}
