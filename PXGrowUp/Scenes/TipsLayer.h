#pragma once
// The garden's speech bubble: a nine-slice frame pointed at one corner with
// lines of black text. One bubble at a time: a new one closes the old; it
// closes by itself after 3 s or when any touch ends (the touch still reaches
// what lies under it).
#include <string>
#include <vector>

#include "engine/ui/Scale9Sprite.h"

namespace cocos2d {
class EventListenerTouchOneByOne;
class Event;
class Label;
class Touch;
}  // namespace cocos2d

class TipsLayer : public cocos2d::ui::Scale9Sprite {
public:
    // Corner 1 bottom left (the bubble grows up and right), 2 top left,
    // 3 top right, 4 bottom right. Lifted: a 30-point strip under the text
    // for the caller's own item.
    static TipsLayer* create(const std::vector<std::string>& texts, const cocos2d::Vec2& position, int arrowCorner,
                             int isLifted, int textWidth);
    // Closes the open bubble, if any; always true.
    static bool removeCurrent();
    // The bubble shown now (the scene owns it).
    static TipsLayer* currentTips;

    ~TipsLayer() override;
    bool init() override;
    void layoutText();
    bool onTouchBegan(cocos2d::Touch* touch, cocos2d::Event* event);
    void onTouchMoved(cocos2d::Touch* touch, cocos2d::Event* event);
    void onTouchEnded(cocos2d::Touch* touch, cocos2d::Event* event);

    cocos2d::Label* textLabelForTest() const { return textLabel; }

protected:
    TipsLayer() = default;

    cocos2d::Size tipsSize;
    float fontSize = 28;
    std::vector<std::string> tipsTexts;
    cocos2d::Vec2 tipsPosition;
    int arrowCorner = 1;
    cocos2d::Label* textLabel = nullptr;
    int isLifted = 0;
    int textWidth = 0;
    cocos2d::EventListenerTouchOneByOne* touchListener = nullptr;
};
