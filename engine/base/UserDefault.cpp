/*
 * Reads and writes typed values through the platform's standard defaults and keeps no copy of its
 * own. Getters first ask has(), so a missing or null key gives the caller's default; setters and
 * deletion ignore a null key.
 */
#include "engine/base/UserDefault.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Value.h"

namespace cocos2d {

namespace {
platform::UserDefaults& store() { return platform::UserDefaults::standard(); }
bool has(const char* key) { return key && store().objectForKey(key).has_value(); }
}  // namespace

UserDefault* UserDefault::getInstance() {
    // Built at the first call; the language makes that initialisation run once even with several
    // threads.
    static UserDefault instance;
    return &instance;
}

bool UserDefault::getBoolForKey(const char* key, bool defaultValue) {
    return has(key) ? store().boolForKey(key) : defaultValue;
}
int UserDefault::getIntegerForKey(const char* key, int defaultValue) {
    return has(key) ? static_cast<int>(store().integerForKey(key)) : defaultValue;
}
float UserDefault::getFloatForKey(const char* key, float defaultValue) {
    return has(key) ? static_cast<float>(store().doubleForKey(key)) : defaultValue;
}
double UserDefault::getDoubleForKey(const char* key, double defaultValue) {
    return has(key) ? store().doubleForKey(key) : defaultValue;
}
std::string UserDefault::getStringForKey(const char* key, const std::string& defaultValue) {
    if (!has(key)) return defaultValue;
    // The store's answer is optional even for a key that exists, so the default is applied here a
    // second time.
    return store().stringForKey(key).value_or(defaultValue);
}

void UserDefault::setBoolForKey(const char* key, bool value) {
    if (key) store().setBoolForKey(value, key);
}
void UserDefault::setIntegerForKey(const char* key, int value) {
    if (key) store().setIntegerForKey(value, key);
}
void UserDefault::setFloatForKey(const char* key, float value) {
    // Widened to double, which holds every float exactly, so this step loses nothing;
    // getFloatForKey narrows it back.
    if (key) store().setDoubleForKey(value, key);
}
void UserDefault::setDoubleForKey(const char* key, double value) {
    if (key) store().setDoubleForKey(value, key);
}
void UserDefault::setStringForKey(const char* key, const std::string& value) {
    if (key) store().setObjectForKey(platform::Value(value), key);
}
void UserDefault::deleteValueForKey(const char* key) {
    if (key) store().removeObjectForKey(key);
}
void UserDefault::flush() { store().synchronize(); }

}  // namespace cocos2d
