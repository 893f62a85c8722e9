#pragma once
// The game's message dialog, built the same way by every layer: a dim layer
// that swallows touches, the panel with its title, the text and one or two
// buttons ("ensure.png" left, "cancel.png" right when there are two).
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace cocos2d {
class LayerColor;
class Node;
class Ref;
class Sprite;
}  // namespace cocos2d

class PromptDialog {
public:
    struct ButtonSpec {
        std::string frame;  // sprite frame of all three states
        int tag = 0;
    };
    using Handler = std::function<void(cocos2d::Ref* sender)>;
    // A touch that ends on the dim layer (wherever it began), in the dim layer's space.
    using TouchEnded = std::function<void(const cocos2d::Vec2& where)>;

    // The panel with its title, text and buttons; nothing when a frame is missing.
    static cocos2d::Sprite* createPanel(const std::string& text, const std::vector<ButtonSpec>& buttons,
                                        const Handler& handler);
    // The panel in a dim layer added to `parent` with `zOrder` and `tag`.
    static cocos2d::LayerColor* show(cocos2d::Node* parent, int zOrder, int tag, const std::string& text,
                                     const std::vector<ButtonSpec>& buttons, const Handler& handler,
                                     const TouchEnded& touchEnded = nullptr);
    // The network-error form of a panel.
    static void toNetworkError(cocos2d::Sprite* panel);

    static constexpr int kPanelTag = 1;
    static constexpr int kTextTag = 2;
    static constexpr int kTitleTag = 3;
};
