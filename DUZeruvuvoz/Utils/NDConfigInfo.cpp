#include "DUZeruvuvoz/Utils/NDConfigInfo.h"

#include "DUZeruvuvoz/Utils/NDUtils.h"

NDConfigInfo::Text NDConfigInfo::getStrNdUserRootid() {
    if (strNdUserRootid_ && !strNdUserRootid_->empty()) return strNdUserRootid_;
    auto found = NDUtils::queryFolderPresetCatalogID(std::string(kNDPresetRootID));
    if (found && !found->empty()) strNdUserRootid_ = found;
    return strNdUserRootid_;
}

std::shared_ptr<NDConfigInfo> NDConfigInfo::copy() {
    auto other = std::make_shared<NDConfigInfo>();
    static_cast<NDConfigSettings&>(*other) = *this;
    other->setStrNdUserRootid(getStrNdUserRootid());
    return other;
}
