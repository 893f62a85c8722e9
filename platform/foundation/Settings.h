#pragma once
// Server addresses, keys and switches: resources/settings.json gives every key
// with its default and what it is for; the environment variable PELIX_<KEY>
// (the key in upper case, dots and dashes as underscores) overrides it.
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/ValueForward.h"

namespace platform {

class Settings {
public:
    static Settings& shared();

    // Raises Exception "UnknownSetting" for a key that settings.json does not
    // declare, so a misspelt key fails loudly instead of reading a default.
    Value value(std::string_view key) const;
    std::string string(std::string_view key) const;
    // The same, or nothing while another read or change holds the settings,
    // this thread's own included (the log reads its level so on first use,
    // which may come from within a read that logs).
    std::optional<std::string> stringUnlessBusy(std::string_view key) const;
    long long integer(std::string_view key) const;
    double real(std::string_view key) const;
    bool boolean(std::string_view key) const;
    bool has(std::string_view key) const;

    // A number that moves whenever a value read may have changed: an override
    // set or cleared, a reload, or the environment changed. A caller that keeps
    // what it made of some settings makes it again once the number has moved;
    // asking costs a fraction of a read.
    std::uint64_t changes() const;

    // Run-time override (tests, the command line); wins over the environment.
    void set(std::string_view key, Value value);
    void clearOverrides();
    // Reads settings.json again (after the resources folder or environment changed).
    void reload();

    static std::string environmentName(const std::string& key);

private:
    Settings();
    ~Settings();
    void load();
    // The value in force, read with mutex_ held and not copied: an override,
    // the environment's or the default.
    const Value& currentLocked(std::string_view key) const;

    mutable std::mutex mutex_;
    // key -> {"value": default, "about": text}; held apart, so that this
    // header, which most of the tree reads, needs only the values' names.
    std::unique_ptr<Value> declared_;
    std::uint64_t ownChanges_ = 0;  // overrides and reloads, under mutex_
};

}  // namespace platform
