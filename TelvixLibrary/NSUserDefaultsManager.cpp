#include "TelvixLibrary/NSUserDefaultsManager.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Value.h"

void NSUserDefaultsManager::saveObjectForKey(const platform::Value& object, const std::string& key) {
    auto& defaults = platform::UserDefaults::standard();
    if (object.is_null()) defaults.removeObjectForKey(key);
    else defaults.setObjectForKey(object, key);
    defaults.synchronize();
}

std::optional<platform::Value> NSUserDefaultsManager::getObjectForKey(const std::string& key) {
    return platform::UserDefaults::standard().objectForKey(key);
}

void NSUserDefaultsManager::removeObjectForKey(const std::string& key) {
    auto& defaults = platform::UserDefaults::standard();
    defaults.removeObjectForKey(key);
    defaults.synchronize();
}
