#pragma once
// A log record whose named fields live in one dictionary under their own
// names: setting a field stores it, setting nothing removes it, and the
// dictionary is the record's stored form.
#include <optional>
#include <set>
#include <string>

#include "platform/foundation/Value.h"

class CVLogRecord {
public:
    // Raises "NSInvalidArgumentException" for a name the record has no field of.
    std::optional<platform::Value> value(const std::string& field) const;
    void setValue(const std::string& field, const std::optional<platform::Value>& value);
    const platform::Value& dictionary() const { return storeDic_; }

protected:
    explicit CVLogRecord(const std::set<std::string>& fields) : fields_(fields) {}

private:
    void check(const std::string& field) const;
    const std::set<std::string>& fields_;
    platform::Value storeDic_ = platform::Value::object();
};
