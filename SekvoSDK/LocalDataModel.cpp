/*
 * Turns the record into a JSON object and back, keeping absent and empty texts apart. Writing puts
 * null for an absent field; reading accepts null or a missing key as absent and refuses the whole
 * record when one field is malformed. The key names must match on both sides.
 */
#include "SekvoSDK/LocalDataModel.h"

#include "SekvoSDK/Base64.h"
#include "platform/foundation/Value.h"

namespace {

void put(platform::Value& out, const char* key, const std::optional<std::string>& value) {
    out[key] = value ? platform::Value(*value) : platform::Value(nullptr);
}

// False only for a value of the wrong type. A missing key is accepted, so an archive without that
// field still loads; an empty text stays an empty text.
bool take(const platform::Value& in, const char* key, std::optional<std::string>& field) {
    auto it = in.find(key);
    if (it == in.end() || it->is_null()) {
        field.reset();
        return true;
    }
    if (!it->is_string()) return false;
    field = it->get<std::string>();
    return true;
}

}  // namespace

platform::Value LocalDataModel::encodeWithCoder() const {
    platform::Value out = platform::Value::object();
    put(out, "appID", appID);
    put(out, "userName", userName);
    // JSON text cannot carry raw bytes, so the certificate goes in as Base64.
    put(out, "x509CerData", x509CerData ? std::optional<std::string>(sekvo::Base64::encode(*x509CerData)) : std::nullopt);
    put(out, "userPublicKeyStr", userPublicKeyStr);
    put(out, "userPrivateKeyStr", userPrivateKeyStr);
    put(out, "localSymmetricKeyStr", localSymmetricKeyStr);
    put(out, "signSymmetricKeyStr", signSymmetricKeyStr);
    put(out, "deviceIdentity", deviceIdentity);
    put(out, "simIdentity", simIdentity);
    put(out, "cerID", cerID);
    return out;
}

std::optional<LocalDataModel> LocalDataModel::initWithCoder(const platform::Value& archive) {
    if (!archive.is_object()) return std::nullopt;
    LocalDataModel m;
    std::optional<std::string> cert;
    bool ok = take(archive, "appID", m.appID) && take(archive, "userName", m.userName) &&
              take(archive, "x509CerData", cert) && take(archive, "userPublicKeyStr", m.userPublicKeyStr) &&
              take(archive, "userPrivateKeyStr", m.userPrivateKeyStr) &&
              take(archive, "localSymmetricKeyStr", m.localSymmetricKeyStr) &&
              take(archive, "signSymmetricKeyStr", m.signSymmetricKeyStr) &&
              take(archive, "deviceIdentity", m.deviceIdentity) && take(archive, "simIdentity", m.simIdentity) &&
              take(archive, "cerID", m.cerID);
    if (!ok) return std::nullopt;
    if (cert) {
        // Text that is not strict Base64 refuses the whole record, which LocalDataLogic then
        // treats as a file it could not decipher.
        auto bytes = sekvo::Base64::decodeStrict(*cert);
        if (!bytes) return std::nullopt;
        m.x509CerData = std::move(*bytes);
    }
    return m;
}
