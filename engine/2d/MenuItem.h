#pragma once
// What a menu holds: an item calls back with itself when activated. Sprite
// items show their selected picture while pressed and their disabled one
// when off; image items take files (or nothing: an invisible tap area of a
// given content size); label items grow a little while pressed.
// (The item kinds share this header, as small siblings of one family.)
#include <functional>
#include <string>

#include "engine/2d/Node.h"

namespace cocos2d {

class Label;
class Sprite;

using ccMenuCallback = std::function<void(Ref*)>;

class MenuItem : public Node {
public:
    static MenuItem* create(const ccMenuCallback& callback = nullptr);
    bool initWithCallback(const ccMenuCallback& callback);
    virtual void activate();
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }
    void setCallback(const ccMenuCallback& callback) { callback_ = callback; }
    // The item's own rectangle in its parent's space.
    Rect rect() const { return getBoundingBox(); }
    const char* getClassName() const override { return "MenuItem"; }
    bool isOutlineTouchable() const override { return enabled_; }

    MenuItem();

protected:
    ccMenuCallback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, const ccMenuCallback& callback) {
        return create(normal, selected, nullptr, callback);
    }
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr,
                                  const ccMenuCallback& callback = nullptr);
    ~MenuItemSprite() override;
    bool initWithNormalSprite(Node* normal, Node* selected, Node* disabled, const ccMenuCallback& callback);

    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return selectedImage_; }
    Node* getDisabledImage() const { return disabled_; }
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    const char* getClassName() const override { return "MenuItemSprite"; }

    MenuItemSprite() = default;

protected:
    void updateImagesVisibility();

private:
    void replaceImage(Node*& slot, Node* image, int tag);
    Node* normal_ = nullptr;
    Node* selectedImage_ = nullptr;
    Node* disabled_ = nullptr;
};

class MenuItemImage : public MenuItemSprite {
public:
    // No pictures: give it a content size to make a tap area.
    static MenuItemImage* create();
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const ccMenuCallback& callback) {
        return create(normal, selected, "", callback);
    }
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled = "", const ccMenuCallback& callback = nullptr);
    bool initWithNormalImage(const std::string& normal, const std::string& selected, const std::string& disabled,
                             const ccMenuCallback& callback);
    void setNormalSpriteFrame(class SpriteFrame* frame);
    void setSelectedSpriteFrame(class SpriteFrame* frame);
    void setDisabledSpriteFrame(class SpriteFrame* frame);
    const char* getClassName() const override { return "MenuItemImage"; }

    MenuItemImage() = default;
};

class MenuItemLabel : public MenuItem {
public:
    static MenuItemLabel* create(Node* label, const ccMenuCallback& callback = nullptr);
    ~MenuItemLabel() override;
    bool initWithLabel(Node* label, const ccMenuCallback& callback);
    void setLabel(Node* label);
    Node* getLabel() const { return label_; }
    void setString(const std::string& text);
    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    void setDisabledColor(const Color3B& color) { disabledColor_ = color; }
    const char* getClassName() const override { return "MenuItemLabel"; }
    std::string getOutlineText() const override;

    MenuItemLabel() = default;

private:
    Node* label_ = nullptr;
    float originalScale_ = 1;
    Color3B colorBackup_;
    Color3B disabledColor_{126, 126, 126};
};

}  // namespace cocos2d
