/*
 * Holds one volume for the whole process behind a mutex, starting from the settings.
 */
#include "platform/device/media/SystemVolume.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Value.h"

namespace platform {

SystemVolume& SystemVolume::shared() {
    static SystemVolume volume;
    return volume;
}

SystemVolume::SystemVolume() : volume_(std::clamp(Settings::shared().real("media.output_volume"), 0.0, 1.0)) {}

double SystemVolume::outputVolume() const {
    std::lock_guard lock(mutex_);
    return volume_;
}

void SystemVolume::setOutputVolume(double volume) {
    if (std::isnan(volume)) return;
    volume = std::clamp(volume, 0.0, 1.0);
    {
        std::lock_guard lock(mutex_);
        // An unchanged value posts nothing, which ends the round trip between slider and volume.
        if (volume == volume_) return;
        volume_ = volume;
    }
    // Posted after the lock is released, as observers may call outputVolume(), which takes the
    // same mutex.
    NotificationCenter::defaultCenter().post(SystemVolumeDidChangeNotification, this, Value{{"volume", volume}});
}

}  // namespace platform
