#pragma once
// A record of the address book: a person, a group or a source. A record is
// made on its own (ABPerson::create) or read through a handle (ABAddressBook);
// changes stay with the handle until it saves them.
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

#include "platform/device/addressbook/ABMultiValue.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/InlineVector.h"

namespace platform {

class ABAddressBook;

// The value of one property: a single value or a multi-value.
using ABValue = std::variant<ABScalar, ABMultiValue>;

// A record's values. A person holds a handful of them: one vector, not a tree
// node for each value (a sync makes and saves thousands of people at once),
// and the first eight inside the record, not in an allocation of their own
// (a person's names, numbers, addresses and its two dates mostly fit).
// Values are kept in the order they were first set, found by a scan, and
// walked in the order of their ids by forEachInIdOrder.
class ABPropertyValues {
public:
    using Entry = std::pair<ABPropertyID, ABValue>;
    const ABValue* find(ABPropertyID property) const;
    ABValue* find(ABPropertyID property);
    void set(ABPropertyID property, ABValue&& value) { emplace(property, std::move(value)); }
    // The value made in its place from `args` (as ABValue's constructor takes them), not moved there.
    template <class... Args>
    void emplace(ABPropertyID property, Args&&... args) {
        if (ABValue* known = find(property))
            *known = ABValue(std::forward<Args>(args)...);
        else
            entries_.emplace_back(std::piecewise_construct, std::forward_as_tuple(property),
                                  std::forward_as_tuple(std::forward<Args>(args)...));
    }
    bool erase(ABPropertyID property);
    void clear() { entries_.clear(); }
    void reserve(std::size_t count) { entries_.reserve(count); }
    static constexpr std::size_t kInline = 8;
    std::size_t size() const { return entries_.size(); }

    template <class F>
    void forEachInIdOrder(F&& f) const {
        // Few values: their places sorted by insertion, on the stack.
        constexpr std::size_t kOnStack = 32;
        const Entry* inlined[kOnStack];
        std::vector<const Entry*> spilled;
        const Entry** order = inlined;
        if (entries_.size() > kOnStack) {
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
    InlineVector<Entry, kInline> entries_;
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
    // The same, the value taken into the record as it is (a sync sets thousands of them).
    bool setValue(ABPropertyID property, ABScalar&& value, Error* error = nullptr);
    bool setValue(ABPropertyID property, ABMultiValue&& value, Error* error = nullptr);
    // A text value, copied once into its place.
    bool setText(ABPropertyID property, const std::string& text, Error* error = nullptr);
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
    // Whether a value of `kind` may be set there; else false, with the error.
    bool takes(ABPropertyID property, ABPropertyType kind, Error* error) const;

    ABRecordType type_;
    ABRecordID id_ = kABRecordInvalidID;
    ABPropertyValues values_;
    std::weak_ptr<ABAddressBook> book_;
    bool changed_ = false;
    bool queued_ = false;  // in its handle's list of people to write (ABAddressBook::changedPeople_)
};

}  // namespace platform
