/*
 * Declares a control whose look follows its state: the per-state maps hold what may be shown, and
 * the current values are picked from them with the state of the base control. A change of title,
 * image, inset or state marks the button for layout, and layoutSubviews then moves the chosen
 * values into the subviews. Placement runs from the bounds to the content rectangle and from there
 * to the title and image rectangles, which subclasses can override.
 */
#pragma once
// A button: titles, title colours, images and background images per state,
// content, title and image insets, a title label and image view as subviews.
#include <map>
#include <optional>

#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace platform {

// Only Custom and System are told apart by the code of Button: System gets a smaller blue title
// and a height of at least 30, Custom dims its image while highlighted. The others look like
// Custom without the dimming.
enum class ButtonType { Custom, System, DetailDisclosure, InfoLight, InfoDark, ContactAdd };

class Button : public Control {
public:
    Button();
    explicit Button(const Rect& frame, ButtonType type = ButtonType::Custom);
    static std::shared_ptr<Button> buttonWithType(ButtonType type);
    const char* className() const override { return "Button"; }
    ButtonType buttonType() const { return type_; }

    void setTitleForState(const std::string& title, unsigned state = ControlStateNormal);
    std::optional<std::string> titleForState(unsigned state) const;
    std::string currentTitle() const;
    void setTitleColorForState(const Color& c, unsigned state = ControlStateNormal);
    Color titleColorForState(unsigned state) const;
    Color currentTitleColor() const { return titleColorForState(state()); }
    void setAttributedTitleForState(std::optional<AttributedString> t, unsigned state = ControlStateNormal);
    void setImageForState(ImagePtr image, unsigned state = ControlStateNormal);
    ImagePtr imageForState(unsigned state) const;
    ImagePtr currentImage() const { return imageForState(state()); }
    void setBackgroundImageForState(ImagePtr image, unsigned state = ControlStateNormal);
    ImagePtr backgroundImageForState(unsigned state) const;
    ImagePtr currentBackgroundImage() const { return backgroundImageForState(state()); }

    // The font set on this label decides the measured size of the title. Text, colour and frame
    // are written again at layout while there is a title, so set those through the per-state
    // methods.
    std::shared_ptr<Label> titleLabel() const { return titleLabel_; }
    std::shared_ptr<ImageView> imageView() const { return imageView_; }

    EdgeInsets contentEdgeInsets() const { return contentInsets_; }
    void setContentEdgeInsets(EdgeInsets e) { contentInsets_ = e, setNeedsLayout(); }
    EdgeInsets titleEdgeInsets() const { return titleInsets_; }
    void setTitleEdgeInsets(EdgeInsets e) { titleInsets_ = e, setNeedsLayout(); }
    EdgeInsets imageEdgeInsets() const { return imageInsets_; }
    void setImageEdgeInsets(EdgeInsets e) { imageInsets_ = e, setNeedsLayout(); }
    bool adjustsImageWhenHighlighted() const { return adjustsImageWhenHighlighted_; }
    void setAdjustsImageWhenHighlighted(bool v) { adjustsImageWhenHighlighted_ = v; }
    bool showsTouchWhenHighlighted() const { return showsTouch_; }
    void setShowsTouchWhenHighlighted(bool v) { showsTouch_ = v; }

    Rect contentRectForBounds(const Rect& bounds) const;
    virtual Rect titleRectForContentRect(const Rect& content) const;
    virtual Rect imageRectForContentRect(const Rect& content) const;

    void layoutSubviews() override;
    Size sizeThatFits(Size size) const override;
    Size intrinsicContentSize() const override { return sizeThatFits({}); }
    std::string outlineText() const override { return currentTitle(); }
    std::string outlineState() const override;

protected:
    // Layout is enough here, because layoutSubviews picks titles, colours and images anew by
    // state.
    void stateDidChange() override { setNeedsLayout(); }

private:
    template <class T>
    static const T* lookup(const std::map<unsigned, T>& m, unsigned state);
    void update();
    Size titleSize() const;

    ButtonType type_ = ButtonType::Custom;
    // Keyed by state mask. A missing key means falling back to another state, not showing nothing.
    std::map<unsigned, std::string> titles_;
    std::map<unsigned, AttributedString> attributedTitles_;
    std::map<unsigned, Color> titleColors_;
    std::map<unsigned, ImagePtr> images_, backgrounds_;
    // Made once in the constructor and kept while detached, so a font set on the label survives a
    // spell without a title.
    std::shared_ptr<Label> titleLabel_;
    std::shared_ptr<ImageView> imageView_;
    std::shared_ptr<ImageView> backgroundView_;
    EdgeInsets contentInsets_, titleInsets_, imageInsets_;
    bool adjustsImageWhenHighlighted_ = true;
    bool showsTouch_ = false;
};

}  // namespace platform
