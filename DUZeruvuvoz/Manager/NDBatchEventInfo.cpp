/*
 * Builds the trace text of a batch: its transfer IDs, comma-separated in the set's sorted order,
 * then the attachment's own description.
 */
#include "DUZeruvuvoz/Manager/NDBatchEventInfo.h"

#include "FXCore/X/Foundation/FXFormat.h"

std::string NDBatchEventInfo::description() const {
    std::string ids;
    for (const auto& id : transIDs) ids += (ids.empty() ? "" : ",") + id;
    return FXFormat("NDBatchEventInfo<%p>{transIDs:%@, extInfo:%@}", static_cast<const void*>(this), ids,
                    extInfo ? extInfo->description() : std::string("(null)"));
}
