#pragma once
// What the friends layer (first form) stands on: its waiting code
// taken while it is open, a panel with a title and a close button, and
// the close that gives the garden its code (201) back.
#include <string>

#include "engine/2d/Layer.h"

class MainScene;

class GardenPopup : public cocos2d::Layer {
public:
    // Shrinks the layer away, removes its mask and lets the garden wait again.
    virtual void close();
    int waitingCode() const { return waitingCode_; }

protected:
    GardenPopup(int waitingCode, std::string title) : waitingCode_(waitingCode), title_(std::move(title)) {}
    bool init() override;
    // The garden under the layer, if it is one.
    MainScene* garden() const;
    // What the garden does once the layer has gone.
    virtual void afterClose(MainScene*) {}

private:
    int waitingCode_;
    std::string title_;
    bool closing_ = false;
};
