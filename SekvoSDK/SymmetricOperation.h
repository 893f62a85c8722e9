#pragma once
// Encrypts (model 1) or decrypts (model 2) an input stream into an output
// stream with a key text, 1024 bytes at a time, writing raw bytes.
#include <memory>
#include <string>

#include "SekvoSDK/SekvoCipherOperation.h"

class SymmetricOperation : public SekvoCipherOperation {
public:
    void operationDidStart() override;

    const std::string& symmetricKey() const { return symmetricKey_; }
    void setSymmetricKey(std::string key) { symmetricKey_ = std::move(key); }

private:
    std::string symmetricKey_;
};
