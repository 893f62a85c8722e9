#include "platform/foundation/Settings.h"

#include <cctype>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <unistd.h>

#include "platform/foundation/Exception.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Value.h"

namespace platform {
namespace {

// What a lookup needs of a declared key, found by hash: the settings are read
// on every request, and the declared object is an ordered list of ~250 keys.
struct Declared {
    const Value* def = nullptr;       // into the loaded declarations
    const Value* override = nullptr;  // into overrides(), while the key has one
    std::string environmentName;
    // The variable as looked up in environment `seenIn` (see EnvironmentWatch):
    // good until the environment changes, when it is looked up again. Its text
    // is kept, so that an unchanged value is not parsed again.
    std::uint64_t seenIn = 0;
    enum class Found { None, Parsed, Unreadable } found = Found::None;
    std::string lastEnvironment;
    Value lastParsed;  // the text itself for a text setting
};

// A key's hash, for less than std::hash's on these short texts (~20
// characters, read on every request): eight bytes a step, each mixed in by a
// multiply, the last eight overlapping the step before. Not noexcept on
// purpose: the standard maps then keep each key's hash beside it rather than
// hash stored keys again while walking a bucket.
struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const {
        std::uint64_t h = s.size();
        auto mix = [&h](std::uint64_t w) {
            h = (h ^ w) * 0x9E3779B97F4A7C15ull;
            h ^= h >> 29;
        };
        auto word = [&s](std::size_t at) {
            std::uint64_t w;
            std::memcpy(&w, s.data() + at, sizeof w);
            return w;
        };
        if (s.size() < 8) {
            std::uint64_t w = 0;
            for (char c : s) w = (w << 8) | static_cast<unsigned char>(c);
            mix(w);
            return h;
        }
        for (std::size_t at = 0; at + 8 < s.size(); at += 8) mix(word(at));
        mix(word(s.size() - 8));
        return h;
    }
};

template <typename T>
using KeyMap = std::unordered_map<std::string, T, KeyHash, std::equal_to<>>;

// Settings is one shared object, so its index and overrides live here, guarded
// by its mutex; made on first use, so that they are there for a setting read
// while other files' statics are made, and outlive the shared object. The
// overrides are kept apart from the index, which a reload makes anew.
KeyMap<Declared>& declaredIndex() {
    static KeyMap<Declared> index;
    return index;
}

KeyMap<Value>& overrides() {
    static KeyMap<Value> map;
    return map;
}

// Tells whether the environment may have changed since the last look, for less
// than a getenv: its array of entry pointers is compared with a copy. setenv,
// unsetenv, putenv and clearenv each replace the array, change its length or
// replace an entry's pointer, and so are seen at the very next look, from any
// caller (tests and the command line change variables while running). A
// variable's text overwritten in place, behind their back, is not seen; nothing
// here does that.
class EnvironmentWatch {
public:
    // A number that changes whenever the environment did: a lookup made under
    // another number is stale.
    std::uint64_t generation() {
        char** now = environ;
        if (now != array_ || !sameEntries(now)) {
            remember(now);
            ++generation_;
        }
        return generation_;
    }

private:
    bool sameEntries(char** now) const {
        // Stops at the first difference, so a shorter array is not read past
        // its end: an entry is read only when the one before it matched, and so
        // was not the terminator. Four a step, as the compare runs on every read.
        const char* const* seen = entries_.data();
        const std::size_t n = entries_.size();
        std::size_t i = 0;
        for (; i + 4 <= n; i += 4)
            if (now[i] != seen[i] || now[i + 1] != seen[i + 1] || now[i + 2] != seen[i + 2] || now[i + 3] != seen[i + 3])
                return false;
        for (; i < n; ++i)
            if (now[i] != seen[i]) return false;
        return !now || !now[n];
    }

    void remember(char** now) {
        array_ = now;
        entries_.clear();
        for (char** p = now; p && *p; ++p) entries_.push_back(*p);
    }

    char** array_ = nullptr;
    std::vector<char*> entries_;
    std::uint64_t generation_ = 1;  // above every Declared::seenIn's start
};

// Never destroyed, as the settings that read it are not (see Settings::shared).
EnvironmentWatch& environmentWatch() {
    static auto* watch = new EnvironmentWatch();
    return *watch;
}

}  // namespace

// Never destroyed: a store that closes its file while the statics of the exit
// go may log, and the log's first line reads the level setting.
Settings& Settings::shared() {
    static auto* settings = new Settings();
    return *settings;
}

Settings::Settings() { load(); }

Settings::~Settings() = default;

void Settings::load() {
    auto path = Files::resourcesDir() / "settings.json";
    auto text = Files::readText(path);
    if (!text) throw Exception("SettingsMissing", "cannot read " + path.string());
    Value parsed = Value::parse(*text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object())
        throw Exception("SettingsMalformed", path.string() + " is not a JSON object");
    declared_ = std::make_unique<Value>(std::move(parsed));
    auto& index = declaredIndex();
    index.clear();
    index.reserve(declared_->size());
    for (auto it = declared_->begin(); it != declared_->end(); ++it) {
        const Value& entry = it.value();
        Declared d;
        d.def = entry.contains("value") ? &entry["value"] : &entry;
        d.environmentName = environmentName(it.key());
        index.emplace(it.key(), std::move(d));
    }
    for (const auto& [key, value] : overrides())
        if (auto it = index.find(key); it != index.end()) it->second.override = &value;
}

void Settings::reload() {
    std::lock_guard lock(mutex_);
    load();
    ++ownChanges_;
}

std::uint64_t Settings::changes() const {
    std::lock_guard lock(mutex_);
    // Both only grow, so their sum moves whenever either does.
    return environmentWatch().generation() + ownChanges_;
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

const Value& Settings::currentLocked(std::string_view key) const {
    auto& index = declaredIndex();
    auto it = index.find(key);
    if (it == index.end()) throw Exception("UnknownSetting", std::string(key));
    Declared& d = it->second;
    if (d.override) return *d.override;
    const Value& def = *d.def;
    if (const auto now = environmentWatch().generation(); d.seenIn != now) {
        d.seenIn = now;
        const char* env = std::getenv(d.environmentName.c_str());
        if (!env) {
            d.found = Declared::Found::None;
        } else if (d.found == Declared::Found::None || d.lastEnvironment != env) {
            d.lastEnvironment = env;
            Value parsed = def.is_string() ? Value(d.lastEnvironment) : Value::parse(d.lastEnvironment, nullptr, false);
            const bool ok = !parsed.is_discarded();
            d.found = ok ? Declared::Found::Parsed : Declared::Found::Unreadable;
            d.lastParsed = ok ? std::move(parsed) : Value();
        }
    }
    if (d.found == Declared::Found::Parsed) return d.lastParsed;
    if (d.found == Declared::Found::Unreadable)
        Log::system().warn("setting {}: environment value is not {}; using the default", key, def.type_name());
    return def;
}

Value Settings::value(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return currentLocked(key);
}

std::string Settings::string(std::string_view key) const {
    std::lock_guard lock(mutex_);
    const Value& v = currentLocked(key);
    return v.is_string() ? v.get_ref<const std::string&>() : v.dump();
}

std::optional<std::string> Settings::stringUnlessBusy(std::string_view key) const {
    std::unique_lock lock(mutex_, std::try_to_lock);
    if (!lock.owns_lock()) return std::nullopt;
    const Value& v = currentLocked(key);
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
    auto& index = declaredIndex();
    auto it = index.find(key);
    if (it == index.end()) throw Exception("UnknownSetting", std::string(key));
    it->second.override = &overrides().insert_or_assign(it->first, std::move(value)).first->second;
    ++ownChanges_;
}

void Settings::clearOverrides() {
    std::lock_guard lock(mutex_);
    auto& index = declaredIndex();
    for (const auto& [key, value] : overrides())
        if (auto it = index.find(key); it != index.end()) it->second.override = nullptr;
    overrides().clear();
    ++ownChanges_;
}

}  // namespace platform
