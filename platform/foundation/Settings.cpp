#include "platform/foundation/Settings.h"

#include <cctype>
#include <cstdlib>

#include "platform/foundation/Exception.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"

namespace platform {

Settings& Settings::shared() {
    static Settings settings;
    return settings;
}

Settings::Settings() { load(); }

void Settings::load() {
    auto path = Files::resourcesDir() / "settings.json";
    auto text = Files::readText(path);
    if (!text) throw Exception("SettingsMissing", "cannot read " + path.string());
    Value parsed = Value::parse(*text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object())
        throw Exception("SettingsMalformed", path.string() + " is not a JSON object");
    declared_ = std::move(parsed);
}

void Settings::reload() {
    std::lock_guard lock(mutex_);
    load();
}

std::string Settings::environmentName(const std::string& key) {
    std::string name = "PELIX_";
    for (char c : key) name += (c == '.' || c == '-') ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

bool Settings::has(const std::string& key) const {
    std::lock_guard lock(mutex_);
    return declared_.contains(key);
}

Value Settings::value(const std::string& key) const {
    std::lock_guard lock(mutex_);
    auto it = declared_.find(key);
    if (it == declared_.end()) throw Exception("UnknownSetting", key);
    if (auto o = overrides_.find(key); o != overrides_.end()) return o->second;
    const Value& def = it->contains("value") ? (*it)["value"] : *it;
    if (const char* env = std::getenv(environmentName(key).c_str())) {
        if (def.is_string()) return std::string(env);
        Value parsed = Value::parse(env, nullptr, false);
        if (!parsed.is_discarded()) return parsed;
        Log::system().warn("setting {}: environment value is not {}; using the default", key, def.type_name());
    }
    return def;
}

std::string Settings::string(const std::string& key) const {
    Value v = value(key);
    return v.is_string() ? v.get<std::string>() : v.dump();
}

long long Settings::integer(const std::string& key) const {
    Value v = value(key);
    if (v.is_number()) return v.get<long long>();
    if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
    if (v.is_string()) {
        try {
            return std::stoll(v.get<std::string>());
        } catch (const std::exception&) {
        }
    }
    throw Exception("SettingType", key + " is not a whole number");
}

double Settings::real(const std::string& key) const {
    Value v = value(key);
    if (v.is_number()) return v.get<double>();
    if (v.is_string()) {
        try {
            return std::stod(v.get<std::string>());
        } catch (const std::exception&) {
        }
    }
    throw Exception("SettingType", key + " is not a number");
}

bool Settings::boolean(const std::string& key) const {
    Value v = value(key);
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number()) return v.get<double>() != 0;
    if (v.is_string()) {
        auto s = v.get<std::string>();
        if (s == "1" || s == "true" || s == "yes" || s == "on") return true;
        if (s == "0" || s == "false" || s == "no" || s == "off" || s.empty()) return false;
    }
    throw Exception("SettingType", key + " is not a switch");
}

void Settings::set(const std::string& key, Value value) {
    std::lock_guard lock(mutex_);
    if (!declared_.contains(key)) throw Exception("UnknownSetting", key);
    overrides_[key] = std::move(value);
}

void Settings::clearOverrides() {
    std::lock_guard lock(mutex_);
    overrides_.clear();
}

}  // namespace platform
