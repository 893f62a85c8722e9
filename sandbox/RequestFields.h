#pragma once
// What a stand-in decoded of a request, kept as it came: a test that checks
// only fields reads them by name as text or number without the JSON library;
// one that compares structures reads the whole value (and includes
// platform/foundation/Value.h for it).
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/ValueForward.h"

namespace sandbox {

class RequestFields {
public:
    RequestFields();  // none: an empty object
    RequestFields(platform::Value fields);  // implicit: a stand-in records the value it decoded

    // The field's text; none when it is absent or not a text.
    std::optional<std::string> field(const std::string& name) const;
    // The field's number; none when it is absent or not a number.
    std::optional<double> number(const std::string& name) const;
    bool has(const std::string& name) const;
    // How many fields (the elements, when the request is no object).
    std::size_t size() const;
    std::string dump() const;

    const platform::Value& all() const { return *fields_; }
    // A field's value; null when it is absent.
    const platform::Value& operator[](const std::string& name) const;

private:
    std::shared_ptr<const platform::Value> fields_;  // shared: records are copied out to every reader
};

}  // namespace sandbox
