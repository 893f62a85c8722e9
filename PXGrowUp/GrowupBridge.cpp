#include "PXGrowUp/GrowupBridge.h"

#include "app/UserContext.h"

namespace {
platform::Value& stored() {
    static platform::Value contacts = platform::Value::array();
    return contacts;
}
}  // namespace

void GrowupBridge::passContactsData() {
    auto contacts = UserContext::getInstance()->userContacts;
    stored() = contacts ? *contacts : platform::Value::array();
}

const platform::Value& GrowupBridge::contactsData() { return stored(); }
