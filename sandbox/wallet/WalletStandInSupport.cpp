#include "sandbox/wallet/WalletStandInSupport.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>

#include "platform/foundation/Files.h"
#include "platform/foundation/Value.h"

namespace sandbox::wallet {

const platform::Value& fixtureJson(const std::string& relativePath) {
    static std::mutex mutex;
    static std::map<std::string, platform::Value> cache;
    std::lock_guard lock(mutex);
    auto it = cache.find(relativePath);
    if (it != cache.end()) return it->second;
    std::filesystem::path root = PELIX_SANDBOX_FIXTURES_ROOT;
    if (const char* dir = std::getenv("PELIX_SANDBOX_FIXTURES_ROOT"); dir && *dir) root = dir;
    auto text = platform::Files::readText(root / relativePath);
    return cache.emplace(relativePath, text ? platform::Value::parse(*text) : platform::Value::object()).first->second;
}

std::string unescaped(std::string text) {
    const std::pair<const char*, char> entities[] = {{"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''},
                                                     {"&amp;", '&'}};
    for (const auto& entity : entities) {
        std::string name = entity.first;
        for (auto at = text.find(name); at != std::string::npos; at = text.find(name, at + 1))
            text.replace(at, name.size(), 1, entity.second);
    }
    return text;
}

bool readElements(const std::string& text, std::size_t& at, const std::string& end, Fields& out) {
    while (text.compare(at, end.size(), end) != 0) {
        if (at >= text.size() || text[at] != '<') return false;
        auto close = text.find('>', at);
        if (close == std::string::npos) return false;
        std::string name = text.substr(at + 1, close - at - 1);
        if (name.empty() || name[0] == '/') return false;
        std::string closing = "</" + name + ">";
        auto valueEnd = text.find(closing, close + 1);
        if (valueEnd == std::string::npos) return false;
        std::string value = text.substr(close + 1, valueEnd - close - 1);
        if (value.find('<') != std::string::npos) {
            Fields children;
            std::size_t inner = 0;
            std::string wrapped = value + closing;
            if (!readElements(wrapped, inner, closing, children)) return false;
            out.emplace_back(name, "");
            for (auto& child : children) out.emplace_back(name + "." + child.first, child.second);
        } else {
            out.emplace_back(name, unescaped(value));
        }
        at = valueEnd + closing.size();
    }
    at += end.size();
    return true;
}

}  // namespace sandbox::wallet
