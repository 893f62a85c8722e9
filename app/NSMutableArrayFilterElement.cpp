/*
 * Removes duplicates from a JSON array by passing its underlying vector, uncopied, to the template
 * overload.
 */
#include "app/NSMutableArrayFilterElement.h"

#include "platform/foundation/Value.h"

platform::Value& NSMutableArrayFilterElement::filterTheSameElement(platform::Value& list) {
    if (!list.is_array()) return list;
    auto& elements = list.get_ref<platform::Value::array_t&>();
    filterTheSameElement(elements);
    return list;
}
