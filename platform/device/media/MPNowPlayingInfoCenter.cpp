/*
 * Keeps one process-wide dictionary behind a mutex: readers get their own copy, and anything that
 * is not an object is stored as null.
 */
#include "platform/device/media/MPNowPlayingInfoCenter.h"

namespace platform {

MPNowPlayingInfoCenter& MPNowPlayingInfoCenter::defaultCenter() {
    static MPNowPlayingInfoCenter center;
    return center;
}

Value MPNowPlayingInfoCenter::nowPlayingInfo() const {
    std::lock_guard lock(mutex_);
    return info_;
}

void MPNowPlayingInfoCenter::setNowPlayingInfo(Value info) {
    std::lock_guard lock(mutex_);
    info_ = info.is_object() ? std::move(info) : Value();
}

}  // namespace platform
