/*
 * Plays short effects from fixed files through one helper, which can check the sound switch held
 * in GameData before it plays. Building the singleton loads that switch from UserDefault, so the
 * stored choice is in place before any effect asks for it.
 */
#include "PXGrowUp/Scenes/GameSound.h"

#include "PXGrowUp/GameData.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/base/UserDefault.h"

namespace {

void play(const char* file, bool gated) {
    // The switch is read at each call, so a change takes effect from the next sound.
    if (gated && !GameData::getInstance()->getSoundOn()) return;
    cocos2d::SimpleAudioEngine::getInstance()->playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

}  // namespace

GameSound* GameSound::getInstance() {
    static GameSound sound;
    return &sound;
}

GameSound::GameSound() {
    GameData::getInstance()->setSoundOn(cocos2d::UserDefault::getInstance()->getBoolForKey("sound_key", true));
}

void GameSound::playButton() { play("music/buttonSound.mp3", false); }
void GameSound::playClose() { play("music/closeSound.mp3", true); }
void GameSound::playPest() { play("music/pestSound.mp3", true); }
void GameSound::playSunshine() { play("music/sunshineSound.wav", true); }
void GameSound::playBird() { play("music/birdSound.mp3", true); }
void GameSound::playCoin() { play("music/coin.wav", true); }
