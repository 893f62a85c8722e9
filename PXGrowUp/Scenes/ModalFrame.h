#pragma once
// What the park and settings layers share: the touch listener that takes
// every touch while they are open, the outer frame and inner panel scaled to
// the screen with the title and the close button, and the removal of the
// layer together with the mask the garden made for it.
#include <functional>

#include "engine/base/Types.h"

namespace cocos2d {
class EventListenerTouchOneByOne;
class Layer;
class Node;
class Ref;
class Sprite;
}  // namespace cocos2d

struct ModalFrame {
    cocos2d::Sprite* frame = nullptr;  // "bg.png"
    cocos2d::Sprite* panel = nullptr;  // "didi.png"
    cocos2d::Size frameSize, panelSize;

    static cocos2d::EventListenerTouchOneByOne* swallowAll(cocos2d::Layer* layer);
    // The title stands `titleLift` title heights under the panel's top; the
    // close button `closeOut` of its size beyond the frame's top right corner.
    static ModalFrame build(cocos2d::Layer* layer, const char* title, float titleLift,
                            const std::function<void(cocos2d::Ref*)>& close, float closeOut);
    static void removeWithMask(cocos2d::Layer* layer, cocos2d::EventListenerTouchOneByOne* listener);
    // A menu under the panel's controls, a little larger than the panel, that takes the taps they miss.
    static void absorbTaps(cocos2d::Node* panel);
    // The layer as large as the screen with the panel of `frame` in its middle, absorbing taps
    // (nothing when the frame is missing).
    static cocos2d::Sprite* centredPanel(cocos2d::Layer* layer, const char* frame, int zOrder);
};
