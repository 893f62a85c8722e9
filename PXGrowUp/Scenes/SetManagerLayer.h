#pragma once
// The game's settings: a scrolling page with the sound-effects switch
// ("sound_key"), a button that replays the first-run guide and the rules
// picture. It closes itself back into the garden.
#include "engine/2d/Layer.h"

namespace cocos2d {
class EventListenerTouchOneByOne;
class LayerColor;
class MenuItemSprite;
class Sprite;
namespace extension {
class ScrollView;
}
}  // namespace cocos2d

class SetManagerLayer : public cocos2d::Layer {
public:
    CREATE_FUNC(SetManagerLayer);
    void onEnter() override;
    bool init() override;

    void clickSound(cocos2d::Ref* sender);
    void clickGuide(cocos2d::Ref* sender);
    void clickClose(cocos2d::Ref* sender);

    bool soundShownForTest() const { return m_bYinxiao; }
    cocos2d::extension::ScrollView* scrollViewForTest() const { return scrollView; }

protected:
    SetManagerLayer();
    void createContent();
    void closeAction();
    void removeSelf();

    bool m_bYinxiao = true;
    cocos2d::Size visibleSize;
    cocos2d::Sprite* frame = nullptr;
    cocos2d::Sprite* panel = nullptr;
    cocos2d::Size frameSize, panelSize;
    cocos2d::extension::ScrollView* scrollView = nullptr;
    cocos2d::LayerColor* container = nullptr;
    float containerHeight = 0;
    cocos2d::MenuItemSprite* soundSwitch = nullptr;
    cocos2d::Size trackSize;
    cocos2d::Sprite* knobOn = nullptr;   // "yx1.png"
    cocos2d::Sprite* knobOff = nullptr;  // "yx2.png"
    cocos2d::EventListenerTouchOneByOne* touchListener = nullptr;
};
