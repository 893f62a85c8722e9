#pragma once
// Runs a whole input stream through RSA. Encrypting (model 1): 117-byte
// segments, each written as the Base64 of its 128-byte ciphertext, joined by
// "$". Decrypting: 128-byte blocks whose plain texts are Base64, written decoded.
#include <memory>
#include <string>

#include "SekvoSDK/SekvoCipherOperation.h"

class RSAOperation : public SekvoCipherOperation {
public:
    static constexpr std::size_t kEncryptSegment = 117;
    static constexpr std::size_t kDecryptSegment = 128;

    void operationDidStart() override;

    const std::string& userPublicKeyRef() const { return userPublicKeyRef_; }
    void setUserPublicKeyRef(std::string key) { userPublicKeyRef_ = std::move(key); }
    const std::string& userPrivateKeyRef() const { return userPrivateKeyRef_; }
    void setUserPrivateKeyRef(std::string key) { userPrivateKeyRef_ = std::move(key); }

private:
    std::string userPublicKeyRef_;
    std::string userPrivateKeyRef_;
};
