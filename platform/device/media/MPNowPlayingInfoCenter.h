#pragma once
// What the lock screen would show about the media playing: a dictionary
// (MPMediaItemPropertyTitle ...), or nothing.
#include <mutex>

#include "platform/foundation/Value.h"

namespace platform {

inline constexpr const char* MPMediaItemPropertyTitle = "title";
inline constexpr const char* MPMediaItemPropertyArtist = "artist";
inline constexpr const char* MPMediaItemPropertyPlaybackDuration = "playbackDuration";

class MPNowPlayingInfoCenter {
public:
    static MPNowPlayingInfoCenter& defaultCenter();
    Value nowPlayingInfo() const;
    // Null clears it.
    void setNowPlayingInfo(Value info);

private:
    mutable std::mutex mutex_;
    Value info_;
};

}  // namespace platform
