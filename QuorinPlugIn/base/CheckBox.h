#pragma once
// A check box button: its image shows the state, a touch toggles it, and the
// delegate hears every change. Style 1 puts a 15-point image at the right
// edge and no title; style 2 the image at the left and the title after it.
#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/Button.h"

class CheckBox;

class CheckBoxDelegate {
public:
    virtual ~CheckBoxDelegate() = default;
    virtual void didSelectedCheckBoxCheckedIndexed(CheckBox&, bool /*checked*/, std::int32_t /*index*/) {}
};

class CheckBox : public platform::Button {
public:
    static constexpr const char* kNormalImage = "checkbox_normal_.png";
    static constexpr const char* kSelectedImage = "checkbox_selected_.png";

    CheckBox() = default;
    explicit CheckBox(const platform::Rect& frame) : platform::Button(frame) {}
    const char* className() const override { return "CheckBox"; }

    // A new box, set up with index 0.
    static std::shared_ptr<CheckBox> initWithDelegateWithNormalImageAndSelectedImageWithStyle(
        std::weak_ptr<CheckBoxDelegate> delegate, const std::string& normalImage, const std::string& selectedImage,
        std::int32_t style);
    // Images from QuorinLibBundle.bundle; the box toggles itself on touch-up-inside.
    void setDelegateWithNormalImageAndSelectedImageWithStyleAndIndex(std::weak_ptr<CheckBoxDelegate> delegate,
                                                                     const std::string& normalImage,
                                                                     const std::string& selectedImage,
                                                                     std::int32_t style, std::int32_t index);

    // Tells the delegate only when the state changes.
    void setChecked(bool checked);
    bool isChecked() const { return isSelected(); }
    bool checked() const { return checked_; }
    void checkboxBtnChecked();

    std::int32_t index() const { return index_; }
    void setIndex(std::int32_t index) { index_ = index; }
    std::int32_t style() const { return style_; }
    void setStyle(std::int32_t style) { style_ = style, setNeedsLayout(); }
    const std::any& userInfo() const { return userInfo_; }
    void setUserInfo(std::any info) { userInfo_ = std::move(info); }
    void setDelegate(std::weak_ptr<CheckBoxDelegate> delegate) { delegate_ = std::move(delegate); }

    platform::Rect imageRectForContentRect(const platform::Rect& content) const override;
    platform::Rect titleRectForContentRect(const platform::Rect& content) const override;

private:
    std::weak_ptr<CheckBoxDelegate> delegate_;
    bool checked_ = false;
    std::int32_t index_ = 0;
    std::int32_t style_ = 0;
    std::any userInfo_;
    bool wired_ = false;
};
