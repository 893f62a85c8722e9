#pragma once
// Key texts (IV "$" KEY, letters and digits) for the sign and local keys, and a
// 16-byte symmetric key kept in the keychain.
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

#include "platform/foundation/Bytes.h"

class SymmetricUtil {
public:
    static SymmetricUtil& sharedSymmetricUtil();

    // `ivLength` random characters, "$", `keyLength` random characters.
    std::string getSymmetricKeyStrKey_length(std::int32_t ivLength, std::int32_t keyLength);
    // 16 "$" 16: AES-128.
    std::string genSignAESKey();
    // Triple DES half of the time, else AES-128, -192 or -256 (1/4, 1/8, 1/8).
    std::string genLocalEncryptKey();

    void generateSymmetricKey();
    void deleteSymmetricKey();
    std::optional<platform::Bytes> getSymmetricKeyBytes();

    // AES-128 in ECB mode without padding, keyed with the first 16 bytes of the
    // key text (zero-filled); nothing when the data is not whole blocks.
    std::optional<platform::Bytes> AES256EncryptWithKeyData(const std::string& keyText, const platform::Bytes& data);

    platform::Bytes symmetricKeyRef() const;
    void setSymmetricKeyRef(platform::Bytes value);
    platform::Bytes symmetricTag() const;
    void setSymmetricTag(platform::Bytes value);

    static const std::string& alphabet();

private:
    SymmetricUtil();
    mutable std::mutex mutex_;
    platform::Bytes symmetricKeyRef_;
    platform::Bytes symmetricTag_;
};
