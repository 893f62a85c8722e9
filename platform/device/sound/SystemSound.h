#pragma once
// Short system sounds played from files. There is no speaker here: a played
// sound is logged and listed, so that the simulated phone and tests can see
// what would have sounded. Safe from any thread.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace platform {

class SystemSound {
public:
    using SoundID = std::uint32_t;

    // Registers a sound file; nothing when the file is not there.
    static std::optional<SoundID> createSystemSoundID(const std::filesystem::path& file);
    // Starts the sound and returns at once; an unknown id plays nothing.
    static void playSystemSound(SoundID id);
    static void disposeSystemSoundID(SoundID id);

    // Every file played so far, in order.
    static std::vector<std::filesystem::path> playedSounds();
    static void resetPlayedSounds();
};

}  // namespace platform
