#pragma once
// Names and helpers shared by the scheduling framework: operation sequences,
// the misuse error and the framework's trace category.
#include <cstdint>
#include <optional>
#include <string>
#include <typeinfo>

#include "FXCore/X/Foundation/FXObject.h"
#include "FXCore/X/Foundation/FXTraceLog.h"
#include "platform/foundation/Error.h"

// An operation is known by an unsigned 32-bit sequence: 0 means nothing was
// started, all bits set means accepted without anything to cancel.
inline constexpr std::uint32_t FXInvalidSequence = 0xFFFFFFFFu;

inline bool FXIsValidSequence(std::uint32_t sequence) { return sequence != 0 && sequence != FXInvalidSequence; }

// The error of a step, absent on success.
using FXOptionalError = std::optional<platform::Error>;

// Raises the framework's misuse exception ("Misuse Framework").
[[noreturn]] void FXRaiseMisuse(const std::string& reason);

// The readable name of a class, for descriptions and reasons.
std::string FXClassName(const std::type_info& type);

// An error as the loose object the selector forms receive (nil on success).
FXId FXWrapError(const FXOptionalError& error);
FXOptionalError FXErrorFromObject(const FXId& object);

#define FXTRACE_FW(level, ...) FXTRACE((level), kFXTraceCategoryFramework, __VA_ARGS__)
