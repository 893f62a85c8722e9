#pragma once
// The JSON-to-record mapper: a record names its text members, each under the
// reply member of the same name and marked required or optional. A text
// stays as it is and a number becomes its decimal text; a required member
// that is missing, null or of another kind fails the element.
#include <optional>
#include <string>
#include <vector>

#include "TelvixLibrary/models/JSONModelKey.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/Value.h"

inline constexpr const char* kJSONModelErrorDomain = "JSONModelErrorDomain";

// A member as a text: texts as they are, numbers in decimal; nothing otherwise.
std::optional<std::string> JSONModelText(const platform::Value& value);

template <class Record>
class JSONModel {
public:
    static std::optional<Record> fromDictionary(const platform::Value& dictionary, platform::Error* error = nullptr) {
        if (!dictionary.is_object()) return fail(error, "the element is not a dictionary");
        Record record;
        for (const auto& key : Record::jsonKeys()) {
            auto it = dictionary.find(key.name);
            auto text = it == dictionary.end() ? std::nullopt : JSONModelText(*it);
            if (text) record.*key.member = *text;
            else if (!key.optional) return fail(error, std::string("the required member \"") + key.name + "\" is missing");
        }
        return record;
    }

    // One record for each element that maps; the first failure, if any, goes to `error`.
    static std::vector<Record> arrayOfModelsFromDictionaries(const platform::Value& array,
                                                             platform::Error* error = nullptr) {
        std::vector<Record> records;
        if (!array.is_array()) {
            fail(error, "the rows are not an array");
            return records;
        }
        bool failed = false;
        for (const auto& element : array) {
            platform::Error why;
            if (auto record = fromDictionary(element, &why)) records.push_back(std::move(*record));
            else if (!failed) {
                failed = true;
                if (error) *error = why;
            }
        }
        return records;
    }

private:
    static std::optional<Record> fail(platform::Error* error, std::string message) {
        if (error) *error = platform::Error{kJSONModelErrorDomain, 1, std::move(message)};
        return std::nullopt;
    }
};
