#pragma once
// The reply models of the contacts-sync requests. A model parses itself from
// a reply dictionary; the base parses nothing.
#include <memory>
#include <optional>
#include <vector>

#include "platform/foundation/Value.h"

class CVNetworkDataModel {
public:
    virtual ~CVNetworkDataModel() = default;
    virtual void parse(const platform::Value& /*dictionary*/) {}

    // A new T parsed from the dictionary.
    template <class T>
    static std::shared_ptr<T> objectWithJsonDic(const platform::Value& dictionary) {
        auto object = std::make_shared<T>();
        object->parse(dictionary);
        return object;
    }
    // One T per element; nothing for no list.
    template <class T>
    static std::optional<std::vector<std::shared_ptr<T>>> objectsWithJsonArray(const platform::Value& array) {
        if (!array.is_array()) return std::nullopt;
        std::vector<std::shared_ptr<T>> objects;
        for (const auto& element : array) objects.push_back(objectWithJsonDic<T>(element));
        return objects;
    }
};
