#include "platform/foundation/Settings.h"

#include <cctype>
#include <cstdlib>
#include <string_view>
#include <unordered_map>

#include "platform/foundation/Exception.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"

namespace platform {
namespace {

// What a lookup needs of a declared key, found by hash: the settings are read
// on every request, and the declared object is an ordered list of ~250 keys.
struct Declared {
    const Value* def = nullptr;  // into the loaded declarations
    std::string environmentName;
    // The environment's text last seen and what it parsed to, so an unchanged
    // value is not parsed again; getenv itself is asked every time, as tests
    // and the command line may set or clear the variable while running.
    std::string lastEnvironment;
    Value lastParsed;
    bool lastParsedOk = false;
};

struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

// Settings is one shared object, so its index lives here, guarded by its
// mutex; made on first use, so that it is there for a setting read while
// other files' statics are made, and outlives the shared object.
using DeclaredIndex = std::unordered_map<std::string, Declared, StringHash, std::equal_to<>>;
DeclaredIndex& declaredIndex() {
    static DeclaredIndex index;
    return index;
}

}  // namespace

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
    auto& index = declaredIndex();
    index.clear();
    index.reserve(declared_.size());
    for (auto it = declared_.begin(); it != declared_.end(); ++it) {
        const Value& entry = it.value();
        Declared d;
        d.def = entry.contains("value") ? &entry["value"] : &entry;
        d.environmentName = environmentName(it.key());
        index.emplace(it.key(), std::move(d));
    }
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

bool Settings::has(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return declaredIndex().contains(key);
}

const Value& Settings::currentLocked(std::string_view key, Value& scratch) const {
    auto& index = declaredIndex();
    auto it = index.find(key);
    if (it == index.end()) throw Exception("UnknownSetting", std::string(key));
    if (!overrides_.empty())
        if (auto o = overrides_.find(key); o != overrides_.end()) return o->second;
    Declared& d = it->second;
    const Value& def = *d.def;
    if (const char* env = std::getenv(d.environmentName.c_str())) {
        if (def.is_string()) return scratch = std::string(env);
        if (!d.lastParsedOk || d.lastEnvironment != env) {
            Value parsed = Value::parse(env, nullptr, false);
            d.lastEnvironment = env;
            d.lastParsedOk = !parsed.is_discarded();
            d.lastParsed = d.lastParsedOk ? std::move(parsed) : Value();
        }
        if (d.lastParsedOk) return d.lastParsed;
        Log::system().warn("setting {}: environment value is not {}; using the default", key, def.type_name());
    }
    return def;
}

Value Settings::value(std::string_view key) const {
    std::lock_guard lock(mutex_);
    Value scratch;
    return currentLocked(key, scratch);
}

std::string Settings::string(std::string_view key) const {
    std::lock_guard lock(mutex_);
    Value scratch;
    const Value& v = currentLocked(key, scratch);
    return v.is_string() ? v.get_ref<const std::string&>() : v.dump();
}

long long Settings::integer(std::string_view key) const {
    Value v = value(key);
    if (v.is_number()) return v.get<long long>();
    if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
    if (v.is_string()) {
        try {
            return std::stoll(v.get<std::string>());
        } catch (const std::exception&) {
        }
    }
    throw Exception("SettingType", std::string(key) + " is not a whole number");
}

double Settings::real(std::string_view key) const {
    Value v = value(key);
    if (v.is_number()) return v.get<double>();
    if (v.is_string()) {
        try {
            return std::stod(v.get<std::string>());
        } catch (const std::exception&) {
        }
    }
    throw Exception("SettingType", std::string(key) + " is not a number");
}

bool Settings::boolean(std::string_view key) const {
    Value v = value(key);
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number()) return v.get<double>() != 0;
    if (v.is_string()) {
        auto s = v.get<std::string>();
        if (s == "1" || s == "true" || s == "yes" || s == "on") return true;
        if (s == "0" || s == "false" || s == "no" || s == "off" || s.empty()) return false;
    }
    throw Exception("SettingType", std::string(key) + " is not a switch");
}

void Settings::set(std::string_view key, Value value) {
    std::lock_guard lock(mutex_);
    if (!declaredIndex().contains(key)) throw Exception("UnknownSetting", std::string(key));
    if (auto o = overrides_.find(key); o != overrides_.end())
        o->second = std::move(value);
    else
        overrides_.emplace(std::string(key), std::move(value));
}

void Settings::clearOverrides() {
    std::lock_guard lock(mutex_);
    overrides_.clear();
}

}  // namespace platform
