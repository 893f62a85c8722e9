// Predicate formats: the parser's own error or a predicate that can be
// described and evaluated.
#include <vector>

#include "FuzzSupport.h"
#include "platform/data/Predicate.h"
#include "platform/foundation/Exception.h"
#include "platform/foundation/Value.h"

using platform::Value;
using platform::data::Predicate;

// Parses the input as a predicate format with growing argument lists, then describes and evaluates
// it and its negation against one fixed record.
PELIX_FUZZ_SET_UP

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string format(pelix_fuzz::text(data, size));
    static const Value record = {{"dirId", "7"}, {"isInfoDeleted", false}, {"level", 3}, {"name", "Zhang San"}};
    // A key the record lacks reads as a null value; indexing the constant record without the check
    // would not be valid.
    auto read = [](const std::string& key) { return record.contains(key) ? record[key] : Value(); };
    const std::vector<Value> arguments = {"7", Value::array({"1", "7"}), 3, "name", nullptr};
    // Passes the first n arguments, 0 to 5. A format needing two meets too few, enough and too
    // many.
    for (std::size_t n = 0; n <= arguments.size(); ++n) {
        try {
            auto p = Predicate::withFormat(format, {arguments.begin(), arguments.begin() + long(n)});
            p.description();
            p.evaluate(read);
            (!p).evaluate(read);
        } catch (const platform::Exception&) {
        }
    }
    return 0;
}
