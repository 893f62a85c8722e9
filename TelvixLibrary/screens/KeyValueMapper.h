#pragma once
// Fills a record's text properties from a dictionary by name: each property
// takes the member of its key (texts as they are, numbers as their decimal
// text); a missing member, or a dictionary that is none, leaves it empty.
#include <string>
#include <vector>

#include "TelvixLibrary/models/JSONModel.h"
#include "platform/foundation/Value.h"

template <class Record>
struct KeyValueProperty {
    const char* key;
    std::string Record::*member;
};

class KeyValueMapper {
public:
    template <class Record>
    static Record modelWithDictionary(const platform::Value& dictionary,
                                      const std::vector<KeyValueProperty<Record>>& properties) {
        Record record;
        if (!dictionary.is_object()) return record;
        for (const auto& property : properties) {
            auto it = dictionary.find(property.key);
            if (it == dictionary.end()) continue;
            if (auto text = JSONModelText(*it)) record.*property.member = *text;
        }
        return record;
    }
};
