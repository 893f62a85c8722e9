#pragma once
// What the player tests share: waiting for an item to be ready on the media
// timeline, and seeking a player to an exact time.
#include <chrono>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "TelvixLibrary/tests/TelvixTestSupport.h"
#include "platform/device/media/AVPlayer.h"
#include "platform/ui/Driver.h"

namespace telvixtest {

// The asset's request is real (loop in real time); buffering runs on the loop clock.
inline void waitUntilReady(const std::function<std::shared_ptr<platform::AVPlayerItem>()>& item) {
    using namespace std::chrono_literals;
    ASSERT_TRUE(waitFor([&] {
        auto i = item();
        return i && i->asset()->status() == platform::AVURLAsset::LoadStatus::Loaded;
    }));
    for (int i = 0; i < 40 && item()->status() != platform::AVPlayerItemStatusReadyToPlay; ++i)
        platform::RunLoop::main().advanceClock(250ms);
    ASSERT_EQ(item()->status(), platform::AVPlayerItemStatusReadyToPlay);
    platform::Driver::settle();
}

inline void seekAndWait(platform::AVPlayer& player, double seconds) {
    bool done = false;
    player.seekToTime(platform::CMTime::makeWithSeconds(seconds, 1000), [&](bool) { done = true; });
    ASSERT_TRUE(waitFor([&] { return done; }));
}

}  // namespace telvixtest
