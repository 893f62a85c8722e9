/*
 * Writes objects and arrays as JSON text through PostUtil; null and bare values give nullopt.
 */
#include "PXGrowUp/JSON_chengzhang.h"

#include "app/transport/PostUtil.h"
#include "platform/foundation/Value.h"

std::optional<std::string> JSON_chengzhang::toJson(const platform::Value* object) {
    if (!object || !(object->is_object() || object->is_array())) return std::nullopt;
    return PostUtil::toJson(*object);
}
