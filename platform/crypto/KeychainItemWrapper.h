#pragma once
// One generic-password keychain item, found by its generic attribute (the
// item identifier) and cached in memory. Components that share an item open
// it by the same identifier; writes go through to the keychain at once.
// Keychain failures are not reported: a failed search reads as a missing
// item, a failed write leaves the keychain as it was and the cache as set.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/crypto/Keychain.h"
#include "platform/foundation/ValueForward.h"

namespace platform {

class KeychainItemWrapper {
public:
    // Attribute keys of the cache and of the query.
    static constexpr const char* kClass = "class";
    static constexpr const char* kAccount = "acct";
    static constexpr const char* kLabel = "labl";
    static constexpr const char* kDescription = "desc";
    static constexpr const char* kGeneric = "gena";
    static constexpr const char* kService = "svce";
    static constexpr const char* kAccessGroup = "agrp";
    static constexpr const char* kValueData = "v_Data";  // the item's data, as text in the cache
    static constexpr const char* kMatchLimit = "m_Limit";
    static constexpr const char* kReturnAttributes = "r_Attributes";
    static constexpr const char* kGenericPasswordClass = "genp";

    // Loads the item whose generic attribute is `identifier`, or prepares an
    // empty cache for it (nothing is written until a value is set). The
    // sandbox keychain is the application's own, so an access group is kept
    // in the query and the cache but does not narrow the search.
    KeychainItemWrapper(const std::string& identifier, const std::optional<std::string>& accessGroup,
                        Keychain& keychain = Keychain::standard());
    KeychainItemWrapper(const KeychainItemWrapper& other);  // with a cache of its own
    virtual ~KeychainItemWrapper();

    // The cached value of an attribute, or nothing.
    std::optional<std::string> objectForKey(const std::string& key) const;
    // Nothing happens when the value equals the cached one; otherwise the
    // cache takes it and is written to the keychain.
    void setObjectForKey(const std::string& value, const std::string& key);
    // Deletes the stored item (when one was loaded or written) and empties
    // account, label, description and value data in the cache.
    void resetKeychainItem();
    // Adds the item, or updates the one with this identifier in place.
    bool writeToKeychain();

    // The account attribute of the item `identifier`; when it is missing or
    // empty, `make` gives one, which is written (and used even when the write
    // fails). Serialised across threads, for components that share an item.
    static std::string accountMadeOnce(const std::string& identifier, const std::function<std::string()>& make,
                                       Keychain& keychain = Keychain::standard());

    // The cache form (value data as text) to the keychain form, and back.
    static KeychainPassword dictionaryToSecItemFormat(const Value& dictionary);
    static Value secItemFormatToDictionary(const KeychainPassword& item);

    const Value& keychainItemData() const { return *itemData_; }
    void setKeychainItemData(Value data);
    const Value& genericPasswordQuery() const { return *query_; }
    void setGenericPasswordQuery(Value query);

private:
    std::optional<KeychainPassword> search() const;

    Keychain& keychain_;
    // Held apart so that this header needs no JSON library.
    std::unique_ptr<Value> itemData_;  // null until loaded or prepared
    std::unique_ptr<Value> query_;
};

}  // namespace platform
