#include "FXSchedule/X/Common/FXScheduleDefines.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "platform/foundation/Exception.h"

void FXRaiseMisuse(const std::string& reason) { throw platform::Exception(kFXMisuseFramework, reason); }

std::string FXClassName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

FXId FXWrapError(const FXOptionalError& error) { return error ? FXId(*error) : FXId{}; }

FXOptionalError FXErrorFromObject(const FXId& object) {
    if (auto error = std::any_cast<platform::Error>(&object)) return *error;
    return std::nullopt;
}
