#pragma once
// Where people and groups live: the phone's local store (record 0), and any
// account that tests add (an Exchange account, a global address list).
#include <memory>

#include "platform/device/addressbook/ABRecord.h"

namespace platform {

class ABSource : public ABRecord {
public:
    std::optional<std::string> copyCompositeName() const override { return copyString(kABSourceNameProperty); }
    std::int64_t sourceType() const { return copyInteger(kABSourceTypeProperty).value_or(kABSourceTypeLocal); }

private:
    friend class ABAddressBook;
    ABSource() : ABRecord(kABSourceType) {}
    ABPropertyType typeOfProperty(ABPropertyID property) const override {
        if (property == kABSourceNameProperty) return kABStringPropertyType;
        if (property == kABSourceTypeProperty) return kABIntegerPropertyType;
        return kABInvalidPropertyType;
    }
    bool isWritable(ABPropertyID) const override { return false; }
};

}  // namespace platform
