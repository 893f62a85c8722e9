/*
 * Checks, keeps and hands out a record's property values. A setter first has the property and the
 * value's kind checked against what the derived class allows, then writes into values_ and calls
 * markChanged, which tells the owning handle. A refused call leaves both the values and the
 * changed state as they were. The typed reads give copies, so a caller's edits reach the record
 * only through a setter.
 */
#include "platform/device/addressbook/ABRecord.h"

#include "platform/device/addressbook/ABAddressBook.h"

namespace platform {

namespace {

ABPropertyType kindOf(const ABValue& value) {
    if (const auto* m = std::get_if<ABMultiValue>(&value)) return m->getPropertyType();
    return ABScalarType(std::get<ABScalar>(value));
}

// The refusals here share one error code and differ only in their message; a caller that passes no
// error learns of them from the false result alone.
void fail(Error* error, std::string message) {
    if (error) *error = Error{ABAddressBookErrorDomain, kABOperationNotPermittedByStoreError, std::move(message)};
}

}  // namespace

ABValue* ABPropertyValues::find(ABPropertyID property) {
    for (Entry& e : entries_)
        if (e.first == property) return &e.second;
    return nullptr;
}

const ABValue* ABPropertyValues::find(ABPropertyID property) const {
    // The cast lets both forms share one scan: the other find changes nothing, and the pointer
    // goes out const again.
    return const_cast<ABPropertyValues*>(this)->find(property);
}

bool ABPropertyValues::erase(ABPropertyID property) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
        if (it->first == property) {
            // An id is held at most once, since emplace replaces a known one, so the search can
            // end here.
            entries_.erase(it);
            return true;
        }
    return false;
}

std::optional<ABValue> ABRecord::copyValue(ABPropertyID property) const {
    if (const ABValue* value = values_.find(property)) return *value;
    return std::nullopt;
}

bool ABRecord::setValue(ABPropertyID property, const ABValue& value, Error* error) {
    // The copy is made before the check, so a refused value is copied too.
    return setValue(property, ABValue(value), error);
}

bool ABRecord::takes(ABPropertyID property, ABPropertyType kind, Error* error) const {
    const ABPropertyType expected = typeOfProperty(property);
    // An ABSource, for instance, gives its name property a type but is not writable, so it is
    // refused here before the kind is compared.
    if (expected == kABInvalidPropertyType || !isWritable(property)) {
        fail(error, "property " + std::to_string(property) + " cannot be set");
        return false;
    }
    if (kind != expected) {
        fail(error, "property " + std::to_string(property) + " takes another kind of value");
        return false;
    }
    return true;
}

bool ABRecord::setValue(ABPropertyID property, ABValue&& value, Error* error) {
    if (!takes(property, kindOf(value), error)) return false;
    values_.set(property, std::move(value));
    markChanged();
    return true;
}

bool ABRecord::setValue(ABPropertyID property, ABScalar&& value, Error* error) {
    if (!takes(property, ABScalarType(value), error)) return false;
    // Index 0 is ABScalar within ABValue. A new property is built in place at the end; a known one
    // keeps its position and gets the new value.
    values_.emplace(property, std::in_place_index<0>, std::move(value));
    markChanged();
    return true;
}

bool ABRecord::setValue(ABPropertyID property, ABMultiValue&& value, Error* error) {
    if (!takes(property, value.getPropertyType(), error)) return false;
    values_.emplace(property, std::in_place_index<1>, std::move(value));
    markChanged();
    return true;
}

bool ABRecord::setText(ABPropertyID property, const std::string& text, Error* error) {
    if (!takes(property, kABStringPropertyType, error)) return false;
    // The outer index picks ABScalar, the inner one is handed on to pick the text within it.
    values_.emplace(property, std::in_place_index<0>, std::in_place_index<0>, text);
    markChanged();
    return true;
}

bool ABRecord::removeValue(ABPropertyID property, Error* error) {
    if (typeOfProperty(property) == kABInvalidPropertyType || !isWritable(property)) {
        fail(error, "property " + std::to_string(property) + " cannot be removed");
        return false;
    }
    // Removing an unset property succeeds, but the record is not marked and its handle is not
    // told.
    if (values_.erase(property)) markChanged();
    return true;
}

template <class T>
std::optional<T> ABRecord::copyScalar(ABPropertyID property) const {
    const ABValue* value = values_.find(property);
    if (!value) return std::nullopt;
    const auto* s = std::get_if<ABScalar>(value);
    // Both levels are tested before std::get, which throws on the wrong alternative.
    if (!s || !std::holds_alternative<T>(*s)) return std::nullopt;
    return std::get<T>(*s);
}

std::optional<std::string> ABRecord::copyString(ABPropertyID property) const { return copyScalar<std::string>(property); }
std::optional<Date> ABRecord::copyDate(ABPropertyID property) const { return copyScalar<Date>(property); }
std::optional<std::int64_t> ABRecord::copyInteger(ABPropertyID property) const {
    return copyScalar<std::int64_t>(property);
}

std::optional<ABMultiValue> ABRecord::copyMultiValue(ABPropertyID property) const {
    const ABValue* value = values_.find(property);
    if (!value) return std::nullopt;
    if (const auto* m = std::get_if<ABMultiValue>(value)) return *m;
    return std::nullopt;
}

void ABRecord::markChanged() {
    changed_ = true;
    // A record without a handle, or one that outlives it, only keeps the flag.
    if (auto book = book_.lock()) book->recordChanged(*this);
}

}  // namespace platform
