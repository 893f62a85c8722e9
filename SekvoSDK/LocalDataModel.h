#pragma once
// The component's persisted record: key pair, certificate, key texts and the
// identities of the last initialisation. Absent and empty are different: an
// absent identity is left out of the sign text, an empty one is not.
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Bytes.h"
#include "platform/foundation/ValueForward.h"

struct LocalDataModel {
    std::optional<std::string> userPublicKeyStr;
    std::optional<std::string> userPrivateKeyStr;
    std::optional<std::string> localSymmetricKeyStr;
    std::optional<std::string> signSymmetricKeyStr;
    std::shared_ptr<void> x509Cer;  // in-memory certificate object; never archived
    std::optional<platform::Bytes> x509CerData;
    std::optional<std::string> cerID;
    std::optional<std::string> appID;
    std::optional<std::string> userName;
    std::optional<std::string> deviceIdentity;
    std::optional<std::string> simIdentity;

    // The archive: one object with the keys in the order of the record's coder.
    platform::Value encodeWithCoder() const;
    // Nothing when `archive` is not such an object.
    static std::optional<LocalDataModel> initWithCoder(const platform::Value& archive);
};
