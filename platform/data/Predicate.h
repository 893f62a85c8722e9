#pragma once
// Filters for fetches, written as the phone's predicate format strings
// ("(dirId == %@) AND (isInfoDeleted == 0)") with %@ arguments, and evaluated
// against an object's attribute values. Values never become query text.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

namespace platform::data {

class Predicate {
public:
    // Reads the attribute `key` of the object under test (null when absent).
    using KeyReader = std::function<Value(const std::string& key)>;

    // Raises Exception "NSInvalidArgumentException" on a malformed format or a
    // count of arguments that does not match the %@ markers.
    static Predicate withFormat(const std::string& format, std::vector<Value> arguments = {});
    static Predicate equals(const std::string& key, Value value);
    static Predicate truePredicate();

    Predicate operator&&(const Predicate& other) const;
    Predicate operator||(const Predicate& other) const;
    Predicate operator!() const;

    bool evaluate(const KeyReader& reader) const;
    std::string description() const;

    struct Node;

private:
    explicit Predicate(std::shared_ptr<const Node> root) : root_(std::move(root)) {}
    std::shared_ptr<const Node> root_;
};

// Orders fetched objects by one attribute; null sorts first ascending.
struct SortDescriptor {
    std::string key;
    bool ascending = true;
};

// How two attribute values compare: numbers numerically (booleans as 0 and 1),
// texts by their UTF-8 bytes, null before everything. 0 when equal.
int compareValues(const Value& a, const Value& b);

}  // namespace platform::data
