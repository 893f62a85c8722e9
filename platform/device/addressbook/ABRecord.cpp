#include "platform/device/addressbook/ABRecord.h"

#include "platform/device/addressbook/ABAddressBook.h"

namespace platform {

namespace {

ABPropertyType kindOf(const ABValue& value) {
    if (const auto* m = std::get_if<ABMultiValue>(&value)) return m->getPropertyType();
    return ABScalarType(std::get<ABScalar>(value));
}

void fail(Error* error, std::string message) {
    if (error) *error = Error{ABAddressBookErrorDomain, kABOperationNotPermittedByStoreError, std::move(message)};
}

}  // namespace

std::optional<ABValue> ABRecord::copyValue(ABPropertyID property) const {
    auto it = values_.find(property);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

bool ABRecord::setValue(ABPropertyID property, const ABValue& value, Error* error) {
    return setValue(property, ABValue(value), error);
}

bool ABRecord::setValue(ABPropertyID property, ABValue&& value, Error* error) {
    const ABPropertyType expected = typeOfProperty(property);
    if (expected == kABInvalidPropertyType || !isWritable(property)) {
        fail(error, "property " + std::to_string(property) + " cannot be set");
        return false;
    }
    if (kindOf(value) != expected) {
        fail(error, "property " + std::to_string(property) + " takes another kind of value");
        return false;
    }
    values_.insert_or_assign(property, std::move(value));
    markChanged();
    return true;
}

bool ABRecord::removeValue(ABPropertyID property, Error* error) {
    if (typeOfProperty(property) == kABInvalidPropertyType || !isWritable(property)) {
        fail(error, "property " + std::to_string(property) + " cannot be removed");
        return false;
    }
    if (values_.erase(property)) markChanged();
    return true;
}

template <class T>
std::optional<T> ABRecord::copyScalar(ABPropertyID property) const {
    auto it = values_.find(property);
    if (it == values_.end()) return std::nullopt;
    const auto* s = std::get_if<ABScalar>(&it->second);
    if (!s || !std::holds_alternative<T>(*s)) return std::nullopt;
    return std::get<T>(*s);
}

std::optional<std::string> ABRecord::copyString(ABPropertyID property) const { return copyScalar<std::string>(property); }
std::optional<Date> ABRecord::copyDate(ABPropertyID property) const { return copyScalar<Date>(property); }
std::optional<std::int64_t> ABRecord::copyInteger(ABPropertyID property) const {
    return copyScalar<std::int64_t>(property);
}

std::optional<ABMultiValue> ABRecord::copyMultiValue(ABPropertyID property) const {
    auto v = copyValue(property);
    if (!v) return std::nullopt;
    if (const auto* m = std::get_if<ABMultiValue>(&*v)) return *m;
    return std::nullopt;
}

void ABRecord::markChanged() {
    changed_ = true;
    if (auto book = book_.lock()) book->recordChanged(*this);
}

}  // namespace platform
