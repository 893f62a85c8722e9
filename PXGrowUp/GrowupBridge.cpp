#include "PXGrowUp/GrowupBridge.h"

#include "PXGrowUp/CallToJava.h"
#include "PXGrowUp/JSON_chengzhang.h"
#include "app/UserContext.h"
#include "platform/foundation/Value.h"

std::string GrowupBridge::contactsReply() {
    platform::Value items = platform::Value::array();
    auto contacts = UserContext::getInstance()->userContacts;
    if (contacts && contacts->is_array()) {
        int id = 0;
        for (const auto& person : *contacts) {
            auto text = [&](const char* key) {
                auto it = person.find(key);
                return it != person.end() && it->is_string() ? it->get<std::string>() : std::string();
            };
            items.push_back({{"phoneNumber", text("cellphone")}, {"name", text("name")}, {"id", ++id}});
        }
    }
    platform::Value reply{{"msgType", "getLocalContactRsp"}, {"itemList", items}};
    return JSON_chengzhang::toJson(&reply).value_or("");
}

void GrowupBridge::passContactsData() { CallToJava::getInstance()->parseData(contactsReply()); }
