/*
 * Turns a record into a value tree by having it list its properties into a collector, and writes
 * that tree as JSON. Nested records take the same path through convert, so the records must not
 * refer back to one another in a circle, or the recursion would not end.
 */
#include "QuorinPlugIn/core/ObjectConvertTools.h"

#include <cmath>

void ObjectProperties::add(const std::string& name, const std::shared_ptr<const ObjectConvertible>& object) {
    // A missing object is stored as null, so its name still appears in the tree. Adding a name
    // again replaces the earlier value.
    data_[name] = convert(object.get());
}

platform::Value ObjectProperties::convert(const ObjectConvertible* object) {
    if (!object) return nullptr;
    return ObjectConvertTools::getObjectData(*object);
}

platform::Value ObjectConvertTools::getObjectData(const ObjectConvertible& object) {
    ObjectProperties properties;
    object.declaredProperties(properties);
    return properties.take();
}

platform::Value ObjectConvertTools::getObjectInternal(const platform::Value& value) {
    if (value.is_array()) {
        platform::Value out = platform::Value::array();
        for (const auto& element : value) out.push_back(getObjectInternal(element));
        return out;
    }
    if (value.is_object()) {
        platform::Value out = platform::Value::object();
        for (auto it = value.begin(); it != value.end(); ++it) out[it.key()] = getObjectInternal(it.value());
        return out;
    }
    return value;
}

namespace {

// Searches arrays and dictionaries at any depth; a single NaN or infinity refuses the whole tree
// before writing starts.
bool finiteThroughout(const platform::Value& value) {
    if (value.is_number_float()) return std::isfinite(value.get<double>());
    if (value.is_structured())
        for (const auto& element : value)
            if (!finiteThroughout(element)) return false;
    return true;
}

}  // namespace

std::optional<platform::Bytes> ObjectConvertTools::getJSONOptionsError(const ObjectConvertible& object,
                                                                       unsigned options, platform::Error* error) {
    platform::Value tree = getObjectData(object);
    auto fail = [&](const std::string& why) -> std::optional<platform::Bytes> {
        // The caller may pass no error object and rely on the empty result alone.
        if (error) *error = platform::Error{"NSCocoaErrorDomain", 3851, why};
        return std::nullopt;
    };
    if (!finiteThroughout(tree)) return fail("Invalid number value (NaN or infinity) in JSON write");
    try {
        // Only the kPrettyPrinted bit is looked at, giving an indent of two. An exception while
        // writing becomes the same kind of error, with its own text.
        std::string text = (options & kPrettyPrinted) ? tree.dump(2) : tree.dump();
        return platform::toBytes(text);
    } catch (const std::exception& e) {
        return fail(e.what());
    }
}
