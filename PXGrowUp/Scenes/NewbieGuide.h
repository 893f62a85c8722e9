#pragma once
// The first-run guide: the screen dimmed except one hole, a bubble with a
// short text beside it, and the next hole and text at every tap; after the
// last step the next tap removes it. The friend guide is its one-step form
// over the first row of the address-book tab.
#include <string>
#include <vector>

#include "engine/2d/Layer.h"

namespace cocos2d {
class Event;
class Label;
class LayerColor;
class Sprite;
class Touch;
namespace ui {
class Scale9Sprite;
}
}  // namespace cocos2d

struct GuideStep {
    cocos2d::Rect rect;  // the hole, origin at its lower left
    std::string text;
    cocos2d::Vec2 bubblePosition;
    int kind = 1;  // 1..4: the bubble's pointed corner
};

class NewbieGuide : public cocos2d::Layer {
public:
    static NewbieGuide* create();
    static NewbieGuide* createFriendGuide(float panelHeight);
    ~NewbieGuide() override;
    void onEnter() override;
    bool init() override;
    bool initFriendGuide();

    bool onTouchBegan(cocos2d::Touch* touch, cocos2d::Event* event) override;
    void onTouchMoved(cocos2d::Touch* touch, cocos2d::Event* event) override;
    void onTouchEnded(cocos2d::Touch* touch, cocos2d::Event* event) override;

    int stepIndexForTest() const { return stepIndex; }
    cocos2d::Rect holeForTest() const;
    std::string textForTest() const;
    cocos2d::ui::Scale9Sprite* bubbleForTest() const { return bubble; }
    cocos2d::Label* labelForTest() const { return bubbleLabel; }

protected:
    NewbieGuide() = default;
    void showStep(const GuideStep& step);
    // The dim layer with its hole, and the touch listener.
    void dimWithHole();
    // The bubble of a kind holding `text`, at `position`.
    void placeBubble(int kind, const std::string& text, const cocos2d::Vec2& position);

    float panelHeight = 0;
    float fontSize = 33;
    cocos2d::Size visibleSize;
    std::vector<GuideStep> steps;
    int stepIndex = 0;
    cocos2d::Sprite* hole = nullptr;
    cocos2d::LayerColor* dimLayer = nullptr;
    cocos2d::Label* bubbleLabel = nullptr;
    cocos2d::ui::Scale9Sprite* bubble = nullptr;
};
