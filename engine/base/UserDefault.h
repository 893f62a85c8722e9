#pragma once
// The game's key-value store: typed values with defaults, kept in the
// phone's standard user defaults (written at once).
#include <string>

namespace cocos2d {

class UserDefault {
public:
    static UserDefault* getInstance();

    bool getBoolForKey(const char* key) { return getBoolForKey(key, false); }
    bool getBoolForKey(const char* key, bool defaultValue);
    int getIntegerForKey(const char* key) { return getIntegerForKey(key, 0); }
    int getIntegerForKey(const char* key, int defaultValue);
    float getFloatForKey(const char* key) { return getFloatForKey(key, 0); }
    float getFloatForKey(const char* key, float defaultValue);
    double getDoubleForKey(const char* key) { return getDoubleForKey(key, 0); }
    double getDoubleForKey(const char* key, double defaultValue);
    std::string getStringForKey(const char* key) { return getStringForKey(key, ""); }
    std::string getStringForKey(const char* key, const std::string& defaultValue);

    void setBoolForKey(const char* key, bool value);
    void setIntegerForKey(const char* key, int value);
    void setFloatForKey(const char* key, float value);
    void setDoubleForKey(const char* key, double value);
    void setStringForKey(const char* key, const std::string& value);
    void deleteValueForKey(const char* key);
    // Values are written as they are set; this only retries a failed write.
    void flush();

private:
    UserDefault() = default;
};

}  // namespace cocos2d
