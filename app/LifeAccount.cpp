#include "app/LifeAccount.h"

std::shared_ptr<LifeAccount> LifeAccount::findOrInsertEntityWithID(const std::string& itemId) {
    return findOrInsertBy("itemId", itemId, true);
}

void LifeAccount::updateWidthDict(const platform::Value& item) {
    static const std::pair<const char*, const char*> fields[] = {{"type", "type"},         {"account", "accountId"},
                                                                {"name", "accountName"},   {"pubsysId", "pubsysId"},
                                                                {"companyName", "pubsysName"}, {"city", "pubsysCity"}};
    for (const auto& [key, attribute] : fields) {
        const auto text = textFromItem(item, key);
        const auto stored = optionalStringForKey(attribute);
        if (!stored || stored != text) setText(attribute, text);
    }
    setFlag(0);
}
