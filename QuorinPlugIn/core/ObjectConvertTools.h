#pragma once
// Plain records as dictionary trees and JSON: each record lists the
// properties its own class declares (not those of its base classes), in
// declaration order; a property holding nothing becomes JSON null.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/foundation/Error.h"
#include "platform/foundation/Value.h"

class ObjectProperties;

// A record that ObjectConvertTools can read.
class ObjectConvertible {
public:
    virtual ~ObjectConvertible() = default;
    virtual void declaredProperties(ObjectProperties& out) const = 0;
};

// What a record hands over: one entry per declared property.
class ObjectProperties {
public:
    void add(const std::string& name, const std::string& text) { data_[name] = text; }
    void add(const std::string& name, const char* text) { data_[name] = text ? platform::Value(text) : nullptr; }
    void add(const std::string& name, const std::optional<std::string>& text) {
        data_[name] = text ? platform::Value(*text) : platform::Value(nullptr);
    }
    template <class N>
        requires std::is_arithmetic_v<N>
    void add(const std::string& name, N number) { data_[name] = number; }
    // Texts, numbers, arrays and dictionaries as they are.
    void add(const std::string& name, const platform::Value& value) { data_[name] = value; }
    void add(const std::string& name, const std::shared_ptr<const ObjectConvertible>& object);
    template <class T>
        requires std::is_base_of_v<ObjectConvertible, T>
    void add(const std::string& name, const std::shared_ptr<T>& object) {
        add(name, std::shared_ptr<const ObjectConvertible>(object));
    }
    template <class T>
        requires std::is_base_of_v<ObjectConvertible, T>
    void add(const std::string& name, const std::vector<std::shared_ptr<T>>& objects) {
        platform::Value list = platform::Value::array();
        for (const auto& object : objects) list.push_back(convert(object.get()));
        data_[name] = std::move(list);
    }
    // A property of a kind the tree takes as nothing (a view, an image).
    void addNothing(const std::string& name) { data_[name] = nullptr; }

    platform::Value take() { return std::move(data_); }

private:
    static platform::Value convert(const ObjectConvertible* object);
    platform::Value data_ = platform::Value::object();
};

class ObjectConvertTools {
public:
    static constexpr unsigned kPrettyPrinted = 1;

    static platform::Value getObjectData(const ObjectConvertible& object);
    // Texts, numbers and null as they are; arrays and dictionaries element by element.
    static platform::Value getObjectInternal(const platform::Value& value);
    static platform::Value getObjectInternal(const ObjectConvertible& object) { return getObjectData(object); }
    // JSON bytes, or nothing with `error` set when the tree cannot be
    // written as JSON (a text that is not UTF-8, a number that is not finite).
    static std::optional<platform::Bytes> getJSONOptionsError(const ObjectConvertible& object, unsigned options,
                                                              platform::Error* error = nullptr);
};
