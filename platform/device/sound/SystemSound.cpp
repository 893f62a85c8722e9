#include "platform/device/sound/SystemSound.h"

#include <map>
#include <mutex>

#include "platform/foundation/Log.h"

namespace platform {

namespace {
struct Registry {
    std::mutex mutex;
    std::map<SystemSound::SoundID, std::filesystem::path> sounds;
    SystemSound::SoundID next = 1;
    std::vector<std::filesystem::path> played;
};
Registry& registry() {
    static Registry r;
    return r;
}
}  // namespace

std::optional<SystemSound::SoundID> SystemSound::createSystemSoundID(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    SoundID id = r.next++;
    r.sounds[id] = file;
    return id;
}

void SystemSound::playSystemSound(SoundID id) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.sounds.find(id);
    if (it == r.sounds.end()) return;
    r.played.push_back(it->second);
    Log::system().info("system sound: {}", it->second.filename().string());
}

void SystemSound::disposeSystemSoundID(SoundID id) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    r.sounds.erase(id);
}

std::vector<std::filesystem::path> SystemSound::playedSounds() {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    return r.played;
}

void SystemSound::resetPlayedSounds() {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    r.played.clear();
}

}  // namespace platform
