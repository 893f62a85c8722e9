#include "SyncLibary/Model/CVLogRecord.h"

#include "SyncLibary/Model/CVInterfaceLog.h"
#include "SyncLibary/Model/CVLogContext.h"
#include "platform/foundation/Exception.h"

void CVLogRecord::check(const std::string& field) const {
    if (!fields_.count(field)) throw platform::Exception("NSInvalidArgumentException", "no log field " + field);
}

std::optional<platform::Value> CVLogRecord::value(const std::string& field) const {
    check(field);
    auto found = storeDic_.find(field);
    if (found == storeDic_.end()) return std::nullopt;
    return *found;
}

void CVLogRecord::setValue(const std::string& field, const std::optional<platform::Value>& value) {
    check(field);
    if (value) storeDic_[field] = *value;
    else storeDic_.erase(field);
}

CVLogContext::CVLogContext() : CVLogRecord(fields()) {}

const std::set<std::string>& CVLogContext::fields() {
    static const std::set<std::string> names = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n",
                                                "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z", "af"};
    return names;
}

CVInterfaceLog::CVInterfaceLog() : CVLogRecord(fields()) {}

const std::set<std::string>& CVInterfaceLog::fields() {
    static const std::set<std::string> names = {"aa", "ab", "ac", "ad", "ae"};
    return names;
}
