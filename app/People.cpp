#include "app/People.h"

#include "app/UserContext.h"
#include "platform/foundation/Value.h"

using namespace platform;

Value People::toValue() const {
    return Value{{"name", name},           {"cellphone", cellphone}, {"availableFlowCoin", availableFlowCoin},
                 {"gapForNext", gapForNext}, {"_register", _register}, {"isSelect", isSelect}};
}

People People::fromValue(const Value& value) {
    People p;
    if (!value.is_object()) return p;
    auto text = [&](const char* key, std::string& field) {
        if (auto it = value.find(key); it != value.end() && it->is_string()) field = it->get<std::string>();
    };
    text("name", p.name);
    text("cellphone", p.cellphone);
    text("availableFlowCoin", p.availableFlowCoin);
    text("gapForNext", p.gapForNext);
    text("_register", p._register);
    if (auto it = value.find("isSelect"); it != value.end() && it->is_boolean()) p.isSelect = it->get<bool>();
    return p;
}

std::optional<std::string> People::getContactNameWithCellphone(const std::string& cellphone) {
    std::shared_ptr<Value> shared = UserContext::getInstance()->userContacts;
    if (!shared || !shared->is_array()) return std::nullopt;
    const Value contacts = *shared;  // a copy: the list may be replaced meanwhile
    for (const auto& contact : contacts) {
        People p = fromValue(contact);
        if (p.cellphone == cellphone) return p.name;
    }
    return std::nullopt;
}
