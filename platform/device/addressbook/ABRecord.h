#pragma once
// A record of the address book: a person, a group or a source. A record is
// made on its own (ABPerson::create) or read through a handle (ABAddressBook);
// changes stay with the handle until it saves them.
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/device/addressbook/ABMultiValue.h"
#include "platform/foundation/Error.h"

namespace platform {

class ABAddressBook;

// The value of one property: a single value or a multi-value.
using ABValue = std::variant<ABScalar, ABMultiValue>;

// A record's values. A person holds a handful of them: one vector, not a tree
// node for each value (a sync makes and saves thousands of people at once).
// Values are kept in the order they were first set, found by a scan, and
// walked in the order of their ids by forEachInIdOrder.
class ABPropertyValues {
public:
    using Entry = std::pair<ABPropertyID, ABValue>;
    const ABValue* find(ABPropertyID property) const;
    ABValue* find(ABPropertyID property);
    void set(ABPropertyID property, ABValue&& value);
    bool erase(ABPropertyID property);
    void clear() { entries_.clear(); }
    void reserve(std::size_t count) { entries_.reserve(count); }
    std::size_t size() const { return entries_.size(); }

    template <class F>
    void forEachInIdOrder(F&& f) const {
        // Few values: their places sorted by insertion, on the stack.
        constexpr std::size_t kInline = 32;
        const Entry* inlined[kInline];
        std::vector<const Entry*> spilled;
        const Entry** order = inlined;
        if (entries_.size() > kInline) {
            spilled.resize(entries_.size());
            order = spilled.data();
        }
        std::size_t n = 0;
        for (const Entry& e : entries_) {
            std::size_t at = n++;
            for (; at > 0 && order[at - 1]->first > e.first; --at) order[at] = order[at - 1];
            order[at] = &e;
        }
        for (std::size_t i = 0; i < n; ++i) f(order[i]->first, order[i]->second);
    }

private:
    std::vector<Entry> entries_;
};

class ABRecord : public std::enable_shared_from_this<ABRecord> {
public:
    virtual ~ABRecord() = default;
    ABRecord(const ABRecord&) = delete;
    ABRecord& operator=(const ABRecord&) = delete;

    // kABRecordInvalidID until the record has been saved.
    ABRecordID getRecordID() const { return id_; }
    ABRecordType getRecordType() const { return type_; }

    std::optional<ABValue> copyValue(ABPropertyID property) const;
    // Refused (false, with an error) when the value's kind is not the
    // property's or the property cannot be written.
    bool setValue(ABPropertyID property, const ABValue& value, Error* error = nullptr);
    bool setValue(ABPropertyID property, ABValue&& value, Error* error = nullptr);
    bool removeValue(ABPropertyID property, Error* error = nullptr);
    // The name a list shows for the record; nothing when it has none.
    virtual std::optional<std::string> copyCompositeName() const = 0;

    // Typed reads: nothing when the property is unset or of another kind.
    std::optional<std::string> copyString(ABPropertyID property) const;
    std::optional<Date> copyDate(ABPropertyID property) const;
    std::optional<std::int64_t> copyInteger(ABPropertyID property) const;
    std::optional<ABMultiValue> copyMultiValue(ABPropertyID property) const;

    // The handle the record belongs to, if any.
    std::shared_ptr<ABAddressBook> addressBook() const { return book_.lock(); }

protected:
    explicit ABRecord(ABRecordType type) : type_(type) {}
    virtual ABPropertyType typeOfProperty(ABPropertyID property) const = 0;
    virtual bool isWritable(ABPropertyID /*property*/) const { return true; }
    // Tells the handle the record has unsaved changes.
    void markChanged();

private:
    friend class ABAddressBook;
    template <class T>
    std::optional<T> copyScalar(ABPropertyID property) const;

    ABRecordType type_;
    ABRecordID id_ = kABRecordInvalidID;
    ABPropertyValues values_;
    std::weak_ptr<ABAddressBook> book_;
    bool changed_ = false;
};

}  // namespace platform
