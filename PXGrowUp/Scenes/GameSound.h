#pragma once
// The game's sound effects. The first use reads the sound switch from the
// key-value store ("sound_key", on by default); the button sound plays
// whatever the switch says.
class GameSound {
public:
    static GameSound* getInstance();

    void playButton();
    void playClose();
    void playPest();
    void playSunshine();
    void playBird();
    void playCoin();

private:
    GameSound();
};
