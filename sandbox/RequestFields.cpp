#include "sandbox/RequestFields.h"

#include "platform/foundation/Value.h"

namespace sandbox {

RequestFields::RequestFields() : RequestFields(platform::Value::object()) {}

RequestFields::RequestFields(platform::Value fields)
    : fields_(std::make_shared<const platform::Value>(std::move(fields))) {}

const platform::Value& RequestFields::operator[](const std::string& name) const {
    static const platform::Value none;
    if (!fields_->is_object()) return none;
    const auto it = fields_->find(name);
    return it == fields_->end() ? none : *it;
}

std::optional<std::string> RequestFields::field(const std::string& name) const {
    const auto& v = (*this)[name];
    if (!v.is_string()) return std::nullopt;
    return v.get<std::string>();
}

std::optional<double> RequestFields::number(const std::string& name) const {
    const auto& v = (*this)[name];
    if (!v.is_number()) return std::nullopt;
    return v.get<double>();
}

bool RequestFields::has(const std::string& name) const { return fields_->is_object() && fields_->contains(name); }

std::size_t RequestFields::size() const { return fields_->size(); }

std::string RequestFields::dump() const { return fields_->dump(); }

}  // namespace sandbox
