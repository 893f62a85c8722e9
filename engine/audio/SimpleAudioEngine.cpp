/*
 * Keeps the record of sound in memory: names preloaded, names played, ids of looping effects and
 * the current music, all under one mutex. Calls that preload or start something check the file
 * first, before taking the lock, and a missing one changes nothing but the log. Stopping and
 * unloading skip that check.
 */
#include "engine/audio/SimpleAudioEngine.h"

#include "engine/base/EngineLog.h"
#include "engine/platform/FileUtils.h"

namespace cocos2d {

namespace {
bool exists(const char* file) {
    if (file && FileUtils::getInstance()->isFileExist(file)) return true;
    engineLog(std::string("no such sound: ") + (file ? file : "(null)"));
    return false;
}
}  // namespace

SimpleAudioEngine* SimpleAudioEngine::getInstance() {
    static auto* engine = new SimpleAudioEngine();  // lives for the process
    return engine;
}

void SimpleAudioEngine::preloadEffect(const char* file) {
    if (!exists(file)) return;
    std::lock_guard lock(mutex_);
    preloaded_.insert(file);
}

void SimpleAudioEngine::unloadEffect(const char* file) {
    std::lock_guard lock(mutex_);
    if (file) preloaded_.erase(file);
}

bool SimpleAudioEngine::isPreloaded(const char* file) const {
    std::lock_guard lock(mutex_);
    return file && preloaded_.count(file);
}

unsigned int SimpleAudioEngine::playEffect(const char* file, bool loop, float, float, float) {
    if (!exists(file)) return 0;
    std::lock_guard lock(mutex_);
    played_.push_back(file);
    engineLog(std::string("sound effect: ") + file);
    // Ids start at 1, which leaves 0 free to mean failure. After a one-shot and then a loop, the
    // ids are 1 and 2 and playing_ holds just 2, so stopEffect(1) erases nothing.
    unsigned int id = nextId_++;
    if (loop) playing_.insert(id);  // a one-shot effect is over at once here
    return id;
}

void SimpleAudioEngine::stopEffect(unsigned int soundId) {
    std::lock_guard lock(mutex_);
    playing_.erase(soundId);
}

void SimpleAudioEngine::stopAllEffects() {
    std::lock_guard lock(mutex_);
    playing_.clear();
}

// Records nothing: its one effect here is the log line for a missing file.
void SimpleAudioEngine::preloadBackgroundMusic(const char* file) { exists(file); }

void SimpleAudioEngine::playBackgroundMusic(const char* file, bool) {
    if (!exists(file)) return;
    std::lock_guard lock(mutex_);
    music_ = file;
}

void SimpleAudioEngine::stopBackgroundMusic(bool) {
    std::lock_guard lock(mutex_);
    // An empty name is what marks music as not playing.
    music_.clear();
}

bool SimpleAudioEngine::isBackgroundMusicPlaying() const {
    std::lock_guard lock(mutex_);
    return !music_.empty();
}

std::vector<std::string> SimpleAudioEngine::playedEffects() const {
    std::lock_guard lock(mutex_);
    return played_;
}

std::size_t SimpleAudioEngine::playingEffectCount() const {
    std::lock_guard lock(mutex_);
    return playing_.size();
}

// nextId_ carries on, so an id from before a reset does not match an effect started after it.
void SimpleAudioEngine::reset() {
    std::lock_guard lock(mutex_);
    preloaded_.clear();
    played_.clear();
    playing_.clear();
    music_.clear();
}

}  // namespace cocos2d
