#include "platform/data/ObjectModel.h"

#include <cctype>
#include <set>

#include "platform/foundation/Exception.h"
#include "platform/foundation/Files.h"

namespace platform::data {
namespace {

// Entity and attribute names become table and column names, so only plain
// identifiers are accepted.
bool isIdentifier(const std::string& s) {
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    return s.rfind("Z_", 0) != 0;  // reserved for the store's own columns
}

[[noreturn]] void bad(const std::string& why) { throw Exception("NSInvalidArgumentException", "object model: " + why); }

}  // namespace

const AttributeDescription* EntityDescription::attribute(const std::string& attributeName) const {
    for (const auto& a : attributes)
        if (a.name == attributeName) return &a;
    return nullptr;
}

ObjectModel::ObjectModel(std::vector<EntityDescription> entities) : entities_(std::move(entities)) {
    std::set<std::string> names;
    for (const auto& e : entities_) {
        if (!isIdentifier(e.name)) bad("bad entity name \"" + e.name + "\"");
        if (!names.insert(e.name).second) bad("entity \"" + e.name + "\" twice");
        std::set<std::string> attrs;
        for (const auto& a : e.attributes) {
            if (!isIdentifier(a.name)) bad("bad attribute name \"" + a.name + "\" in " + e.name);
            if (!attrs.insert(a.name).second) bad("attribute \"" + a.name + "\" twice in " + e.name);
        }
    }
}

std::optional<AttributeType> ObjectModel::typeNamed(const std::string& name) {
    static const std::pair<const char*, AttributeType> table[] = {
        {"string", AttributeType::String},   {"int16", AttributeType::Integer16}, {"int32", AttributeType::Integer32},
        {"int64", AttributeType::Integer64}, {"bool", AttributeType::Boolean},    {"double", AttributeType::Double},
        {"date", AttributeType::Date},       {"binary", AttributeType::Binary}};
    for (const auto& [n, t] : table)
        if (name == n) return t;
    return std::nullopt;
}

const char* ObjectModel::typeName(AttributeType type) {
    switch (type) {
        case AttributeType::String: return "string";
        case AttributeType::Integer16: return "int16";
        case AttributeType::Integer32: return "int32";
        case AttributeType::Integer64: return "int64";
        case AttributeType::Boolean: return "bool";
        case AttributeType::Double: return "double";
        case AttributeType::Date: return "date";
        case AttributeType::Binary: return "binary";
    }
    return "?";
}

ObjectModel ObjectModel::fromValue(const Value& description) {
    if (!description.is_object() || !description.contains("entities") || !description["entities"].is_array())
        bad("no \"entities\" list");
    std::vector<EntityDescription> entities;
    for (const auto& e : description["entities"]) {
        if (!e.is_object() || !e.contains("name") || !e["name"].is_string()) bad("an entity without a name");
        EntityDescription entity{e["name"].get<std::string>(), {}};
        for (const auto& a : e.value("attributes", Value::array())) {
            if (!a.is_object() || !a.contains("name") || !a["name"].is_string()) bad("an attribute without a name");
            auto type = typeNamed(a.value("type", "string"));
            if (!type) bad("unknown type of " + entity.name + "." + a["name"].get<std::string>());
            entity.attributes.push_back(AttributeDescription{a["name"].get<std::string>(), *type,
                                                             a.value("optional", true), a.value("default", Value())});
        }
        entities.push_back(std::move(entity));
    }
    return ObjectModel(std::move(entities));
}

ObjectModel ObjectModel::load(const std::filesystem::path& path) {
    auto text = Files::readText(path);
    if (!text) bad("cannot read " + path.string());
    Value parsed = Value::parse(*text, nullptr, false);
    if (parsed.is_discarded()) bad(path.string() + " is not JSON");
    return fromValue(parsed);
}

const EntityDescription* ObjectModel::entity(const std::string& name) const {
    for (const auto& e : entities_)
        if (e.name == name) return &e;
    return nullptr;
}

}  // namespace platform::data
