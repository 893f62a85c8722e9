#pragma once
// What the composite actions share: the outer session found again by the
// sequence an inner operation carries, the outer callback built from the
// inner result, and the end of an outer operation whose inner one was refused.
#include <cstdint>
#include <memory>
#include <string>

#include "FXCore/X/Foundation/FXObject.h"

class AuthRequestBase;
class FXDictionary;
class ProvisionSDKOperation;
class ProvisionSDKOperationSession;

namespace provision {

std::uint32_t sequenceOf(const FXId& context);
// The session, held; nullptr (and the trace line at level 4) when it is gone.
std::shared_ptr<ProvisionSDKOperationSession> outerSession(const std::shared_ptr<FXDictionary>& callback,
                                                           const char* goneTrace);
// A copy of the inner record with the outer type and sequence, and the outer input.
std::shared_ptr<FXDictionary> outerCallback(const ProvisionSDKOperation& inner, std::int32_t type,
                                            std::uint32_t sequence, const std::shared_ptr<AuthRequestBase>& input);
// Performs the callback, then reports; failures carry the code's integer value.
void finishOuter(const std::shared_ptr<ProvisionSDKOperationSession>& session,
                 const std::shared_ptr<FXDictionary>& callback, bool success, const char* domain);
// A new record (isSuccess NO, code "6"): the inner input was refused.
void endRefused(const std::shared_ptr<ProvisionSDKOperationSession>& session, std::int32_t type,
                const std::shared_ptr<AuthRequestBase>& input, const char* domain);

}  // namespace provision
