#pragma once
// Holds menu items and takes touches for them: the item under a finger that
// goes down is selected, follows the finger, and is activated when the finger
// lifts over it. The menu swallows the touches it takes.
#include <vector>

#include "engine/2d/Layer.h"

namespace cocos2d {

class EventListenerTouchOneByOne;
class MenuItem;

class Menu : public Layer {
public:
    // The list ends at the first null.
    template <class... More>
    static Menu* create(MenuItem* first, More... more) {
        return createWithArray(std::vector<MenuItem*>{first, static_cast<MenuItem*>(more)...});
    }
    static Menu* create() { return createWithArray({}); }
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    static Menu* createWithItem(MenuItem* item) { return createWithArray({item}); }
    bool initWithArray(const std::vector<MenuItem*>& items);
    ~Menu() override;

    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    void alignItemsVertically() { alignItemsVerticallyWithPadding(5); }
    void alignItemsVerticallyWithPadding(float padding);
    void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(5); }
    void alignItemsHorizontallyWithPadding(float padding);
    MenuItem* getSelectedItem() const { return selectedItem_; }
    void onExit() override;
    void cleanup() override;
    const char* getClassName() const override { return "Menu"; }

    Menu() = default;

private:
    bool touchBegan(Touch* touch);
    void touchMoved(Touch* touch);
    void touchEnded();
    void touchCancelled();
    MenuItem* itemForTouch(Touch* touch);
    void listen();

    EventListenerTouchOneByOne* listener_ = nullptr;
    MenuItem* selectedItem_ = nullptr;
    bool tracking_ = false;
    bool enabled_ = true;
};

}  // namespace cocos2d
