#pragma once
// What the player tests share: waiting for an item to be ready on the media
// timeline, and seeking a player to an exact time.
#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "TelvixLibrary/tests/TelvixTestSupport.h"
#include "platform/device/media/AVPlayer.h"
#include "platform/ui/Driver.h"

namespace telvixtest {

// Until `seconds` past the current time (or the rest of the item) are loaded:
// the segments come in real time, while the tests move the loop clock on at once.
inline bool waitUntilLoaded(const std::shared_ptr<platform::AVPlayerItem>& item, double seconds) {
    return waitFor([&] {
        const auto ranges = item->loadedTimeRanges();
        const double now = item->currentTime().seconds();
        double want = now + seconds;
        if (item->duration().isNumeric()) want = std::min(want, item->duration().seconds());
        return !ranges.empty() && ranges.front().end().seconds() >= want - 1e-3;
    });
}

// The stream's playlist and segments come and decode in real time (the loop
// runs meanwhile); then half a minute ahead is loaded (a live stream's window).
inline void waitUntilReady(const std::function<std::shared_ptr<platform::AVPlayerItem>()>& item) {
    ASSERT_TRUE(waitFor([&] {
        auto i = item();
        return i && i->status() == platform::AVPlayerItemStatusReadyToPlay;
    }));
    ASSERT_TRUE(waitUntilLoaded(item(), item()->duration().isIndefinite() ? 6 : 30));
    platform::Driver::settle();
}

inline void seekAndWait(platform::AVPlayer& player, double seconds) {
    bool done = false;
    player.seekToTime(platform::CMTime::makeWithSeconds(seconds, 1000), [&](bool) { done = true; });
    ASSERT_TRUE(waitFor([&] { return done; }));
}

}  // namespace telvixtest
