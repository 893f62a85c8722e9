#include "ProvisionSDK/Model/CommDefine/AuthRequestBase.h"

#include "FXCore/X/Foundation/FXTraceLog.h"
#include "ProvisionSDK/Model/CommDefine/ProvisionSDKKeys.h"
#include "platform/foundation/LogMask.h"
#include "platform/foundation/Text.h"

bool ProvisionLengthIn(const ProvisionText& text, std::size_t least, std::size_t most) {
    if (!text) return false;
    auto length = platform::Text::utf16Length(*text);
    return length >= least && length <= most;
}

// Descriptions go to the trace: a personal field (the msisdn) shows masked.
ProvisionField ProvisionPlain(const char* name, const ProvisionText& value) {
    if (!value) return {name, "(null)"};
    if (const auto* masker = platform::LogMask::personalFieldMasker(name)) return {name, (*masker)(*value)};
    return {name, *value};
}

ProvisionField ProvisionPlain(const char* name, std::int64_t value) { return {name, std::to_string(value)}; }

ProvisionField ProvisionSecret(const char* name, const ProvisionText& value) {
    return {name, value ? std::string(kProvisionSecretMask) : std::string("(null)")};
}

std::string ProvisionDescribe(std::initializer_list<ProvisionField> fields) {
    std::string out = "{";
    bool first = true;
    for (const auto& field : fields) {
        if (!first) out += ",";
        first = false;
        out += field.name;
        out += ":";
        out += field.value;
    }
    return out + "}";
}

ProvisionText AuthRequestBase::optionValue(const std::string& key) const {
    if (!option) return std::nullopt;
    auto it = option->find(key);
    if (it == option->end() || it->second.empty()) return std::nullopt;
    return it->second;
}

bool AuthRequestBase::refused() const {
    FXTRACE(FXTraceLevelError, kProvisionTraceCategory, "IllegalInputParam! %@", description());
    return false;
}
