#pragma once
// The component's secret items, kept in one file readable only by the user
// (0600) and replaced whole on every change. An item is a set of attributes;
// a query matches the items holding all of its attributes.
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Files.h"

namespace sekvo {

class SekvoKeychain {
public:
    using Item = std::map<std::string, std::string>;

    // Attribute names.
    static constexpr const char* kClass = "class";  // "genp" or "keys"
    static constexpr const char* kGeneric = "gena";
    static constexpr const char* kAccount = "acct";
    static constexpr const char* kService = "svce";
    static constexpr const char* kTag = "atag";       // Base64 of the application tag bytes
    static constexpr const char* kKeyType = "type";
    static constexpr const char* kKeyClass = "kcls";  // "public", "private", "symmetric"
    static constexpr const char* kData = "v_Data";    // Base64 of the item's value
    static constexpr const char* kGenericPassword = "genp";
    static constexpr const char* kKey = "keys";

    static SekvoKeychain& shared();

    std::optional<Item> copyMatching(const Item& query) const;
    // False when an item with the same class, generic, account, service, tag and key attributes exists.
    bool add(const Item& item);
    // Sets `attributes` on every matching item; false when none matches.
    bool update(const Item& query, const Item& attributes);
    // Removes every matching item; false when none matched.
    bool remove(const Item& query);

    platform::fs::path path() const;

private:
    SekvoKeychain() = default;
    std::vector<Item> load() const;
    bool store(const std::vector<Item>& items) const;
    static bool matches(const Item& item, const Item& query);

    mutable std::mutex mutex_;
};

}  // namespace sekvo
