#pragma once
// The wallet mode's shared state.
#include <cstdint>
#include <memory>

#include "QuorinPlugIn/Account/Wallet/RuvexEnvelopeModel.h"

class RuvexVesquinSession {
public:
    // Made on first use; creation is serialised.
    static std::shared_ptr<RuvexVesquinSession> Instance();

    const std::shared_ptr<RuvexEnvelopeModel>& modelEnvelope() const { return modelEnvelope_; }
    void setModelEnvelope(std::shared_ptr<RuvexEnvelopeModel> envelope) { modelEnvelope_ = std::move(envelope); }
    std::int32_t functionType() const { return functionType_; }
    void setFunctionType(std::int32_t type) { functionType_ = type; }

private:
    std::shared_ptr<RuvexEnvelopeModel> modelEnvelope_;
    std::int32_t functionType_ = 0;
};
