#include "platform/crypto/KeychainItemWrapper.h"

#include <mutex>

#include "platform/foundation/Value.h"

namespace platform {

namespace {

std::string textOf(const Value& dictionary, const char* key) {
    auto it = dictionary.find(key);
    return it != dictionary.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

KeychainItemWrapper::KeychainItemWrapper(const std::string& identifier, const std::optional<std::string>& accessGroup,
                                         Keychain& keychain)
    : keychain_(keychain), itemData_(std::make_unique<Value>()), query_(std::make_unique<Value>(Value::object())) {
    (*query_)[kClass] = kGenericPasswordClass;
    (*query_)[kGeneric] = identifier;
    if (accessGroup) (*query_)[kAccessGroup] = *accessGroup;
    (*query_)[kMatchLimit] = "m_LimitOne";
    (*query_)[kReturnAttributes] = true;

    if (auto found = search()) {
        *itemData_ = secItemFormatToDictionary(*found);
        return;
    }
    resetKeychainItem();
    (*itemData_)[kGeneric] = identifier;
    if (accessGroup) (*itemData_)[kAccessGroup] = *accessGroup;
}

KeychainItemWrapper::KeychainItemWrapper(const KeychainItemWrapper& other)
    : keychain_(other.keychain_), itemData_(std::make_unique<Value>(*other.itemData_)),
      query_(std::make_unique<Value>(*other.query_)) {}

KeychainItemWrapper::~KeychainItemWrapper() = default;

void KeychainItemWrapper::setKeychainItemData(Value data) { *itemData_ = std::move(data); }
void KeychainItemWrapper::setGenericPasswordQuery(Value query) { *query_ = std::move(query); }

std::optional<KeychainPassword> KeychainItemWrapper::search() const {
    return keychain_.itemWithGeneric(bytesOf(textOf(*query_, kGeneric)));
}

std::optional<std::string> KeychainItemWrapper::objectForKey(const std::string& key) const {
    if (!itemData_->is_object()) return std::nullopt;
    auto it = itemData_->find(key);
    if (it == itemData_->end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

void KeychainItemWrapper::setObjectForKey(const std::string& value, const std::string& key) {
    if (objectForKey(key) == value) return;
    (*itemData_)[key] = value;
    writeToKeychain();
}

void KeychainItemWrapper::resetKeychainItem() {
    if (itemData_->is_object()) {
        if (auto stored = search()) keychain_.deletePassword(stored->service, stored->account);
    } else {
        *itemData_ = Value::object();
    }
    (*itemData_)[kAccount] = "";
    (*itemData_)[kLabel] = "";
    (*itemData_)[kDescription] = "";
    (*itemData_)[kValueData] = "";
}

bool KeychainItemWrapper::writeToKeychain() {
    KeychainPassword next = dictionaryToSecItemFormat(*itemData_);
    auto stored = search();
    if (!stored) return keychain_.setItem(next);
    next.service = stored->service;  // the found item keeps its name's service
    return keychain_.updateItem(stored->service, stored->account, next);
}

std::string KeychainItemWrapper::accountMadeOnce(const std::string& identifier,
                                                 const std::function<std::string()>& make, Keychain& keychain) {
    static std::mutex lock;
    std::lock_guard guard(lock);
    // The item as the wrapper would find it, read without building its dictionaries (a look-up per request).
    if (auto found = keychain.accountWithGeneric(bytesOf(identifier)); found && !found->empty()) return *found;
    KeychainItemWrapper item(identifier, std::nullopt, keychain);
    auto account = item.objectForKey(kAccount);
    if (account && !account->empty()) return *account;
    std::string made = make();
    item.setObjectForKey(made, kAccount);
    return made;
}

KeychainPassword KeychainItemWrapper::dictionaryToSecItemFormat(const Value& dictionary) {
    KeychainPassword item;
    item.service = textOf(dictionary, kService);
    item.account = textOf(dictionary, kAccount);
    item.label = textOf(dictionary, kLabel);
    item.description = textOf(dictionary, kDescription);
    item.data = toBytes(textOf(dictionary, kValueData));
    item.generic = toBytes(textOf(dictionary, kGeneric));
    return item;
}

Value KeychainItemWrapper::secItemFormatToDictionary(const KeychainPassword& item) {
    Value dictionary = Value::object();
    dictionary[kClass] = kGenericPasswordClass;
    dictionary[kService] = item.service;
    dictionary[kAccount] = item.account;
    dictionary[kLabel] = item.label;
    dictionary[kDescription] = item.description;
    dictionary[kGeneric] = toString(item.generic);
    dictionary[kValueData] = toString(item.data);
    return dictionary;
}

}  // namespace platform
