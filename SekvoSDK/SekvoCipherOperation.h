#pragma once
// A stream job that runs one way or the other: model 1 encrypts, 2 decrypts.
#include <cstdint>

#include "SekvoSDK/SekvoStreamOperation.h"

class SekvoCipherOperation : public SekvoStreamOperation {
public:
    std::int32_t model() const { return model_; }
    void setModel(std::int32_t model) { model_ = model; }
    bool encrypting() const { return model_ == 1; }
    // 11 when encrypting, else 12.
    void setResultCodeInfo() { setResultCode(encrypting() ? sekvo::code::EncryptFailed : sekvo::code::DecryptFailed); }
    sekvo::ResultCode failureCode() const { return encrypting() ? sekvo::code::EncryptFailed : sekvo::code::DecryptFailed; }

protected:
    std::int32_t model_ = 1;
};
