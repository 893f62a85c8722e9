#include "DUZeruvuvoz/Utils/NDConfigInfo.h"

#include "DUZeruvuvoz/Utils/NDUtils.h"
#include "DUZeruvuvoz/Utils/NDUtilsHelper.h"

NDConfigInfo::Text NDConfigInfo::getStrNdUserRootid() {
    auto& lock = NDUtilsHelper::defaultHelper().presetLock();
    {
        std::lock_guard guard(lock);
        if (strNdUserRootid_ && !strNdUserRootid_->empty()) return strNdUserRootid_;
    }
    // The lookup takes the lock itself.
    auto found = NDUtils::queryFolderPresetCatalogID(std::string(kNDPresetRootID));
    std::lock_guard guard(lock);
    if (found && !found->empty() && (!strNdUserRootid_ || strNdUserRootid_->empty())) strNdUserRootid_ = found;
    return strNdUserRootid_;
}

void NDConfigInfo::setStrNdUserRootid(Text rootID) {
    std::lock_guard guard(NDUtilsHelper::defaultHelper().presetLock());
    strNdUserRootid_ = std::move(rootID);
}

std::shared_ptr<NDConfigInfo> NDConfigInfo::copy() {
    auto other = std::make_shared<NDConfigInfo>();
    static_cast<NDConfigSettings&>(*other) = *this;
    other->setStrNdUserRootid(getStrNdUserRootid());
    return other;
}
