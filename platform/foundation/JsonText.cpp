/*
 * Walks the whole tree first and serialises it only when every node passes, since dump throws on
 * ill-formed UTF-8.
 */
#include "platform/foundation/JsonText.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/Text.h"
#include "platform/foundation/Value.h"

namespace platform {
namespace {
bool writable(const Value& value) {
    switch (value.type()) {
        case Value::value_t::binary:
        case Value::value_t::discarded:
            return false;
        case Value::value_t::number_float:
            // dump would write NaN or infinity as null, silently losing the value.
            return std::isfinite(value.get<double>());
        case Value::value_t::string:
            return Text::isValidUtf8(value.get_ref<const std::string&>());
        case Value::value_t::array:
            return std::all_of(value.begin(), value.end(), writable);
        case Value::value_t::object:
            // Iterators give the keys too, which must be valid UTF-8 like the values.
            for (auto it = value.begin(); it != value.end(); ++it)
                if (!Text::isValidUtf8(it.key()) || !writable(it.value())) return false;
            return true;
        default:
            return true;
    }
}
}  // namespace

std::optional<std::string> jsonText(const Value& object) {
    // A bare 5 passes writable but is refused here; an empty {} goes through.
    if ((!object.is_object() && !object.is_array()) || !writable(object)) return std::nullopt;
    return object.dump(2);
}

}  // namespace platform
