#include "FXSchedule/X/IFAccessor/FXAccessorRecordBase.h"

#include "FXSchedule/X/IFAccessor/FXHttpFormDataEntity.h"
#include "platform/foundation/Value.h"

const char* FXHttpMethodName(std::int32_t method) {
    static const char* const kNames[] = {"GET", "PUT", "POST", "DELETE", "HEAD"};
    return method >= 0 && method < 5 ? kNames[method] : nullptr;
}

std::string FXHeaderMapDescription(const FXHeaderMap& headers) {
    platform::Value fields = platform::Value::object();
    for (const auto& [name, value] : headers) fields[name] = value;
    return fields.dump();
}

FXAccessorFormFields::FXAccessorFormFields() : formData_(FXHttpFormDataEntity::entity()) {}
