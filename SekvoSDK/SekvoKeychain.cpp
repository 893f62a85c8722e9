#include "SekvoSDK/SekvoKeychain.h"

#include "platform/foundation/Log.h"

namespace sekvo {

SekvoKeychain& SekvoKeychain::shared() {
    static SekvoKeychain* instance = new SekvoKeychain;
    return *instance;
}

platform::fs::path SekvoKeychain::path() const {
    return platform::Files::libraryDir() / "Keychains" / "sekvo-items.json";
}

std::vector<SekvoKeychain::Item> SekvoKeychain::load() const {
    std::vector<Item> items;
    auto text = platform::Files::readText(path());
    if (!text) return items;
    platform::Value parsed = platform::Value::parse(*text, nullptr, false);
    if (!parsed.is_array()) {
        platform::Log::system().error("sekvo: the keychain file is damaged; it is moved aside");
        platform::Files::moveAside(path());
        return items;
    }
    for (const auto& entry : parsed) {
        if (!entry.is_object()) continue;
        Item item;
        for (auto it = entry.begin(); it != entry.end(); ++it)
            if (it.value().is_string()) item[it.key()] = it.value().get<std::string>();
        items.push_back(std::move(item));
    }
    return items;
}

bool SekvoKeychain::store(const std::vector<Item>& items) const {
    platform::Value out = platform::Value::array();
    for (const auto& item : items) {
        platform::Value entry = platform::Value::object();
        for (const auto& [k, v] : item) entry[k] = v;
        out.push_back(std::move(entry));
    }
    auto p = path();
    std::error_code ec;
    platform::fs::create_directories(p.parent_path(), ec);
    std::string text = out.dump();
    return platform::Files::writeAtomically(p, text.data(), text.size(),
                                            platform::fs::perms::owner_read | platform::fs::perms::owner_write);
}

bool SekvoKeychain::matches(const Item& item, const Item& query) {
    for (const auto& [k, v] : query) {
        auto it = item.find(k);
        if (it == item.end() || it->second != v) return false;
    }
    return true;
}

std::optional<SekvoKeychain::Item> SekvoKeychain::copyMatching(const Item& query) const {
    std::lock_guard lock(mutex_);
    for (auto& item : load())
        if (matches(item, query)) return item;
    return std::nullopt;
}

bool SekvoKeychain::add(const Item& item) {
    std::lock_guard lock(mutex_);
    auto items = load();
    // Items are told apart by these attributes; a second item with the same ones is refused.
    auto identity = [](const Item& i) {
        Item id;
        for (const char* k : {kClass, kGeneric, kAccount, kService, kTag, kKeyType, kKeyClass})
            if (auto it = i.find(k); it != i.end()) id[k] = it->second;
        return id;
    };
    for (const auto& existing : items)
        if (identity(existing) == identity(item)) return false;
    items.push_back(item);
    return store(items);
}

bool SekvoKeychain::update(const Item& query, const Item& attributes) {
    std::lock_guard lock(mutex_);
    auto items = load();
    bool any = false;
    for (auto& item : items) {
        if (!matches(item, query)) continue;
        for (const auto& [k, v] : attributes) item[k] = v;
        any = true;
    }
    return any && store(items);
}

bool SekvoKeychain::remove(const Item& query) {
    std::lock_guard lock(mutex_);
    auto items = load();
    auto before = items.size();
    std::erase_if(items, [&](const Item& item) { return matches(item, query); });
    if (items.size() == before) return false;
    return store(items);
}

}  // namespace sekvo
