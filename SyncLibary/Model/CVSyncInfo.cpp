#include "SyncLibary/Model/CVSyncInfo.h"

#include <fmt/format.h>

#include "SyncLibary/CVJSON.h"
#include "platform/foundation/BatchAllocator.h"

using platform::Value;

namespace {

std::optional<std::string> idText(const Value& id, bool thirtyTwoBits, bool othersAsText) {
    if (id.is_string()) return id.get<std::string>();
    if (id.is_number()) {
        const long long value = CVJSON::integerValue(id);
        return std::to_string(thirtyTwoBits ? static_cast<long long>(static_cast<std::int32_t>(value)) : value);
    }
    if (othersAsText && !id.is_null()) return id.dump();
    return std::nullopt;
}

}  // namespace

// A sync's changes and its map's entries come by the thousand and go together: made in blocks.
std::shared_ptr<CVSyncInfo> CVSyncInfo::initWithIDSidDateTypeIsSync(const Value& localID, const Value& sourceID,
                                                                   std::optional<platform::Date> date, int type,
                                                                   std::optional<std::string> isSync) {
    auto info = platform::makeBatched<CVSyncInfo>();
    info->localID = idText(localID, true, true);
    info->sourseID = idText(sourceID, false, true);
    info->date = date;
    info->type = type;
    info->isSync = std::move(isSync);
    return info;
}

std::shared_ptr<CVSyncInfo> CVSyncInfo::initWithIDSidVcardItemsType(const Value& localID, const Value& sourceID,
                                                                   std::optional<Value> vcardItems, int type) {
    auto info = platform::makeBatched<CVSyncInfo>();
    info->localID = idText(localID, true, false);
    info->sourseID = idText(sourceID, false, false);
    info->vcardItems = std::move(vcardItems);
    info->type = type;
    return info;
}

std::string CVSyncInfo::description() const {
    return fmt::format("CVSyncInfo --- type: {}, localID: {}, sourceID: {}, date: {}, isSync: {}, vcard: {}", type,
                       localID.value_or("(null)"), sourseID.value_or("(null)"),
                       date ? date->description() : std::string("(null)"), isSync.value_or("(null)"),
                       vcardItems ? vcardItems->dump() : std::string("(null)"));
}
