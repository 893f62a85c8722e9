/*
 * Builds the texts of the share records, with the sharees and the shared item nested in the
 * share's own text.
 */
#include "DUZeruvuvoz/Model/ShrInfo.h"

#include "FXCore/X/Foundation/FXFormat.h"

std::string DirFileID::description() const {
    return FXFormat("{objID:%@, objType:%lld, name:%@}", objID, objType, name);
}

std::string ShareeInfo::description() const {
    return FXFormat("{sharee:%@, role:%lld, status:%@, readStus:%lld, oprType:%lld}", sharee, role, status, readStus,
                    oprType);
}

std::string ShrInfo::description() const {
    // An absent list prints as (null) and an empty one as (), so the two stay distinct.
    std::string list = "(null)";
    if (shareeInfoList) {
        list = "(";
        // The separator goes before each entry but the first, so two sharees give ({...}, {...}).
        for (std::size_t i = 0; i < shareeInfoList->size(); ++i)
            list += (i ? ", " : "") + FXDescription(FXWrap((*shareeInfoList)[i]));
        list += ")";
    }
    return FXFormat("sharer:%@, shareeInfoList:%@, shareRscID:%@, shareType:%lld", sharer, list, shareRscID,
                    shareType);
}
