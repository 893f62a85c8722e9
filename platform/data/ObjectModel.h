#pragma once
// The entities of an object store and their typed attributes.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

namespace platform::data {

enum class AttributeType { String, Integer16, Integer32, Integer64, Boolean, Double, Date, Binary };

struct AttributeDescription {
    std::string name;
    AttributeType type = AttributeType::String;
    bool optional = true;
    Value defaultValue;  // null: none
};

struct EntityDescription {
    std::string name;
    std::vector<AttributeDescription> attributes;

    const AttributeDescription* attribute(const std::string& attributeName) const;
};

class ObjectModel {
public:
    ObjectModel() = default;
    explicit ObjectModel(std::vector<EntityDescription> entities);

    // A model file: {"entities": [{"name": "LifeAccount", "attributes":
    // [{"name": "itemId", "type": "string"}, {"name": "flag", "type": "int16"}]}]}.
    // Types: string, int16, int32, int64, bool, double, date, binary.
    // Raises Exception "NSInvalidArgumentException" on a malformed model.
    static ObjectModel fromValue(const Value& description);
    static ObjectModel load(const std::filesystem::path& path);

    const std::vector<EntityDescription>& entities() const { return entities_; }
    const EntityDescription* entity(const std::string& name) const;

    static std::optional<AttributeType> typeNamed(const std::string& name);
    static const char* typeName(AttributeType type);

private:
    std::vector<EntityDescription> entities_;
};

}  // namespace platform::data
