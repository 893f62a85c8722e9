#pragma once
// A labelled list of values of one kind (phone numbers, e-mail addresses,
// addresses...). It is a value: a person hands out copies, and a changed copy
// goes back with ABRecord::setValue. Every entry keeps an identifier that stays
// the same while the entry lives, even when entries before it are removed.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/device/addressbook/ABTypes.h"
#include "platform/foundation/BatchAllocator.h"

namespace platform {

class ABMultiValue {
public:
    // `type` is one of the kABMulti...PropertyType kinds.
    static ABMultiValue createMutable(ABPropertyType type);
    ABMultiValue() = default;

    ABPropertyType getPropertyType() const { return type_; }
    std::size_t getCount() const { return entries_.size(); }
    // Room for `count` entries in all, made at once: a list's entries then take one allocation, not a growth each.
    void reserve(std::size_t count) { entries_.reserve(count); }

    std::optional<ABScalar> copyValueAtIndex(std::size_t index) const;
    std::optional<std::string> copyLabelAtIndex(std::size_t index) const;
    ABMultiValueIdentifier getIdentifierAtIndex(std::size_t index) const;
    // -1 when no entry has this identifier.
    long getIndexForIdentifier(ABMultiValueIdentifier identifier) const;
    std::optional<std::size_t> getFirstIndexOfValue(const ABScalar& value) const;
    std::vector<ABScalar> copyArrayOfAllValues() const;

    // A value of another kind than the multi-value's is refused (false).
    bool addValueAndLabel(const ABScalar& value, const std::string& label,
                          ABMultiValueIdentifier* outIdentifier = nullptr);
    bool insertValueAndLabelAtIndex(const ABScalar& value, const std::string& label, std::size_t index,
                                    ABMultiValueIdentifier* outIdentifier = nullptr);
    // The same, taking the value over instead of copying it.
    bool addValueAndLabel(ABScalar&& value, const std::string& label, ABMultiValueIdentifier* outIdentifier = nullptr);
    // A text added to a multi-value of texts (else false), made in its place: a sync adds thousands.
    bool addTextAndLabel(const std::string& text, const std::string& label);
    bool removeValueAndLabelAtIndex(std::size_t index);
    bool replaceValueAtIndex(const ABScalar& value, std::size_t index);
    bool replaceLabelAtIndex(const std::string& label, std::size_t index);

    bool operator==(const ABMultiValue&) const = default;

    // The stored form (see ABStore); nothing when `json` is not a multi-value.
    Value toJson() const;
    static std::optional<ABMultiValue> fromJson(const Value& json);
    // The same text as toJson().dump(), written without building the tree.
    void appendJson(std::string& out) const;

private:
    struct Entry {
        // A constructor of its own, so that an entry is made in place by
        // emplace_back with every compiler (clang 14 makes no aggregate from
        // parentheses); its label and value are copied or moved into it once.
        template <class Label, class Scalar>
        Entry(ABMultiValueIdentifier identifier, Label&& label, Scalar&& value)
            : identifier(identifier), label(std::forward<Label>(label)), value(std::forward<Scalar>(value)) {}
        ABMultiValueIdentifier identifier;
        std::string label;
        ABScalar value;
        bool operator==(const Entry&) const = default;
    };
    bool accepts(const ABScalar& value) const;

    ABPropertyType type_ = kABInvalidPropertyType;
    // In blocks beside the people (BatchAllocator): else each list of a person's numbers is an allocation.
    std::vector<Entry, BatchAllocator<Entry>> entries_;
    ABMultiValueIdentifier nextIdentifier_ = 0;
};

// The stored form of one scalar: {"t": kind, "v": value}.
Value ABScalarToJson(const ABScalar& value);
std::optional<ABScalar> ABScalarFromJson(const Value& json);
// The same text as ABScalarToJson(value).dump(); a JSON string's text by `appendJsonText`.
void ABScalarAppendJson(std::string& out, const ABScalar& value);
void appendJsonText(std::string& out, const std::string& text);

}  // namespace platform
