#pragma once
// Server addresses, keys and switches: resources/settings.json gives every key
// with its default and what it is for; the environment variable PELIX_<KEY>
// (the key in upper case, dots and dashes as underscores) overrides it.
#include <map>
#include <mutex>
#include <string>

#include "platform/foundation/Value.h"

namespace platform {

class Settings {
public:
    static Settings& shared();

    // Raises Exception "UnknownSetting" for a key that settings.json does not
    // declare, so a misspelt key fails loudly instead of reading a default.
    Value value(const std::string& key) const;
    std::string string(const std::string& key) const;
    long long integer(const std::string& key) const;
    double real(const std::string& key) const;
    bool boolean(const std::string& key) const;
    bool has(const std::string& key) const;

    // Run-time override (tests, the command line); wins over the environment.
    void set(const std::string& key, Value value);
    void clearOverrides();
    // Reads settings.json again (after the resources folder or environment changed).
    void reload();

    static std::string environmentName(const std::string& key);

private:
    Settings();
    void load();

    mutable std::mutex mutex_;
    Value declared_;                     // key -> {"value": default, "about": text}
    std::map<std::string, Value> overrides_;
};

}  // namespace platform
