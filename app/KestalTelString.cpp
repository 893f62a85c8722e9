#include "app/KestalTelString.h"

#include <sstream>
#include <unordered_map>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Value.h"

using namespace platform;

namespace {

struct Tables {
    std::vector<std::string> tels;
    std::vector<std::string> codes;
    std::unordered_map<std::string, std::size_t> position;  // first position of each block
};

std::vector<std::string> items(const Value& text) {
    std::vector<std::string> out;
    if (!text.is_string()) return out;
    std::istringstream in(text.get<std::string>());
    for (std::string item; in >> item;) out.push_back(item);
    return out;
}

const Tables& tables() {
    static const Tables loaded = [] {
        Tables t;
        auto path = Bundle::main()->pathForResource("KestalTelString", "json");
        auto text = path ? Files::readText(*path) : std::nullopt;
        Value data = text ? Value::parse(*text, nullptr, false) : Value();
        if (!data.is_object()) {
            Log::system().error("KestalTelString: number blocks missing or unreadable");
            return t;
        }
        t.tels = items(data.value("tels", Value()));
        t.codes = items(data.value("codes", Value()));
        for (std::size_t i = 0; i < t.tels.size(); ++i) t.position.emplace(t.tels[i], i);
        return t;
    }();
    return loaded;
}

}  // namespace

std::vector<std::string> KestalTelString::telsArray() const { return tables().tels; }

std::string KestalTelString::codeWithTel(std::string_view tel) const {
    if (tel.size() < 7) return "";
    const auto& t = tables();
    auto it = t.position.find(std::string(tel.substr(0, 7)));
    if (it == t.position.end() || it->second >= t.codes.size()) return "";
    return t.codes[it->second];
}
