#include "app/LifeAccount.h"

std::shared_ptr<LifeAccount> LifeAccount::findOrInsertEntityWithID(const std::string& itemId) {
    return findOrInsertBy("itemId", itemId, true);
}

void LifeAccount::updateWidthDict(const Listed& item) {
    const std::pair<const std::optional<std::string>*, const char*> fields[] = {
        {&item.type, "type"},           {&item.accountId, "accountId"},   {&item.accountName, "accountName"},
        {&item.pubsysId, "pubsysId"},   {&item.pubsysName, "pubsysName"}, {&item.pubsysCity, "pubsysCity"}};
    for (const auto& [text, attribute] : fields) {
        const auto stored = optionalStringForKey(attribute);
        if (!stored || stored != *text) setText(attribute, *text);
    }
    setFlag(0);
}
