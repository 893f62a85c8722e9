#pragma once
// Sound effects and background music of the game. There is no speaker here:
// what plays is logged and listed, so tests and the simulated phone can see
// what would have sounded. Files resolve as every game file does.
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace cocos2d {

class SimpleAudioEngine {
public:
    static SimpleAudioEngine* getInstance();

    void preloadEffect(const char* file);
    void unloadEffect(const char* file);
    // An id of the playing effect; 0 when the file is missing.
    unsigned int playEffect(const char* file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                            float gain = 1.0f);
    void stopEffect(unsigned int soundId);
    void stopAllEffects();
    void pauseAllEffects() {}
    void resumeAllEffects() {}
    float getEffectsVolume() const { return effectsVolume_; }
    void setEffectsVolume(float volume) { effectsVolume_ = volume; }

    void preloadBackgroundMusic(const char* file);
    void playBackgroundMusic(const char* file, bool loop = false);
    void stopBackgroundMusic(bool releaseData = false);
    bool isBackgroundMusicPlaying() const;

    // Every effect played so far (the names as given), in order.
    std::vector<std::string> playedEffects() const;
    // Effects started and not stopped (looping ones play until stopped).
    std::size_t playingEffectCount() const;
    bool isPreloaded(const char* file) const;
    void reset();

private:
    SimpleAudioEngine() = default;
    mutable std::mutex mutex_;
    std::set<std::string> preloaded_;
    std::vector<std::string> played_;
    std::set<unsigned int> playing_;
    unsigned int nextId_ = 1;
    std::string music_;
    float effectsVolume_ = 1;
};

}  // namespace cocos2d
