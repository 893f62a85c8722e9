/*
 * Keeps titles, colours and images in maps keyed by a mask of control state bits and shows the
 * entries that match the current state. Most setters change a map and ask for layout and drawing;
 * layoutSubviews later reads the maps through lookup and attaches, fills or removes the subviews.
 * The image and title rectangles are worked out separately from the same block width, so a change
 * to one calculation has to be made in the other.
 */
#include "platform/ui/Button.h"

#include <cmath>

namespace platform {

Button::Button() : Button(Rect{}) {}

// The label and image views are made here but not attached; layoutSubviews adds them once there is
// something to show. Both branches store a normal title colour, so titleColorForState finds an
// entry even when the caller sets none.
Button::Button(const Rect& frame, ButtonType type) : Control(frame), type_(type) {
    titleLabel_ = std::make_shared<Label>();
    titleLabel_->setFont(Font::systemFontOfSize(type == ButtonType::System ? 15 : 18));
    titleLabel_->setTextAlignment(TextAlignment::Center);
    imageView_ = std::make_shared<ImageView>();
    imageView_->setContentMode(ContentMode::Center);
    backgroundView_ = std::make_shared<ImageView>();
    if (type == ButtonType::System) {
        titleColors_[ControlStateNormal] = Color::systemBlue();
        titleColors_[ControlStateHighlighted] = Color::systemBlue().withAlpha(0.2);
        titleColors_[ControlStateDisabled] = Color::gray().withAlpha(0.6);
    } else {
        titleColors_[ControlStateNormal] = Color::white();
    }
}

std::shared_ptr<Button> Button::buttonWithType(ButtonType type) { return std::make_shared<Button>(Rect{}, type); }

// Returns a pointer into the map, so it is good only until that entry is erased. For a button both
// selected and highlighted, with entries for selected and normal only, the exact mask misses and
// the selected entry wins.
template <class T>
const T* Button::lookup(const std::map<unsigned, T>& m, unsigned state) {
    // The exact state first, then its parts, then normal.
    unsigned order[5] = {state, state & ControlStateDisabled, state & ControlStateSelected,
                         state & ControlStateHighlighted, ControlStateNormal};
    for (int i = 0; i < 5; ++i) {
        // A part whose bit is not set comes out as the normal state. Trying it here would return
        // the normal entry before the remaining parts had their turn.
        if (i > 0 && i < 4 && order[i] == ControlStateNormal) continue;
        auto it = m.find(order[i]);
        if (it != m.end()) return &it->second;
    }
    return nullptr;
}

void Button::setTitleForState(const std::string& title, unsigned state) {
    // An empty title is stored, not erased, so it stops the fallback to the normal title for that
    // state.
    titles_[state] = title;
    update();
}

std::optional<std::string> Button::titleForState(unsigned state) const {
    if (auto* t = lookup(titles_, state)) return *t;
    return std::nullopt;
}

// An attributed title found at any step of the fallback beats a plain one: an attributed normal
// title hides a plain title set for exactly the highlighted state.
std::string Button::currentTitle() const {
    if (auto* a = lookup(attributedTitles_, state())) return a->string();
    return titleForState(state()).value_or("");
}

void Button::setTitleColorForState(const Color& c, unsigned state) {
    titleColors_[state] = c;
    update();
}

Color Button::titleColorForState(unsigned state) const {
    if (auto* c = lookup(titleColors_, state)) return *c;
    return Color::white();
}

void Button::setAttributedTitleForState(std::optional<AttributedString> t, unsigned state) {
    if (t) attributedTitles_[state] = *t;
    else attributedTitles_.erase(state);
    update();
}

void Button::setImageForState(ImagePtr image, unsigned state) {
    if (image) images_[state] = image;
    else images_.erase(state);
    update();
}

ImagePtr Button::imageForState(unsigned state) const {
    if (auto* i = lookup(images_, state)) return *i;
    return nullptr;
}

void Button::setBackgroundImageForState(ImagePtr image, unsigned state) {
    if (image) backgrounds_[state] = image;
    else backgrounds_.erase(state);
    update();
}

ImagePtr Button::backgroundImageForState(unsigned state) const {
    if (auto* i = lookup(backgrounds_, state)) return *i;
    return nullptr;
}

void Button::update() {
    setNeedsLayout();
    setNeedsDisplay();
}

// Measures the title of the current state, so the result can change with the state. A temporary
// label measures an attributed title and leaves the real label untouched; a plain title is rounded
// up, 41.2 to 42.
Size Button::titleSize() const {
    if (auto* a = lookup(attributedTitles_, state())) {
        Label probe;
        probe.setFont(titleLabel_->font());
        probe.setAttributedText(*a);
        return probe.sizeThatFits({});
    }
    std::string t = currentTitle();
    if (t.empty()) return {0, 0};
    Size s = TextLayout::sizeWithFont(t, titleLabel_->font());
    return {std::ceil(s.width), std::ceil(s.height)};
}

Rect Button::contentRectForBounds(const Rect& b) const { return b.inset(contentInsets_); }

Rect Button::imageRectForContentRect(const Rect& content) const {
    ImagePtr img = currentImage();
    if (!img) return {content.center(), {0, 0}};
    Size is = img->size();
    // An image wider than the content is cut to it first; the title gets what is left.
    double w = std::min(is.width, content.width()), h = std::min(is.height, content.height());
    // Image and title are placed as one block. In a content width of 100, an image of 20 and a
    // title of 50 make 70, so centring starts the image at 15; an image of 80 leaves the title 20
    // and the block fills the 100.
    double total = w + std::min(titleSize().width, std::max(0.0, content.width() - w));
    double x;
    switch (contentHorizontalAlignment()) {
        case ControlContentHorizontalAlignment::Left: x = content.x(); break;
        case ControlContentHorizontalAlignment::Right: x = content.maxX() - total; break;
        default: x = content.x() + (content.width() - total) / 2;
    }
    if (contentHorizontalAlignment() == ControlContentHorizontalAlignment::Fill) x = content.x(), w = content.width();
    double y = content.y() + (content.height() - h) / 2;
    if (contentVerticalAlignment() == ControlContentVerticalAlignment::Top) y = content.y();
    if (contentVerticalAlignment() == ControlContentVerticalAlignment::Bottom) y = content.maxY() - h;
    return Rect{x, y, w, h}.inset(imageInsets_);
}

Rect Button::titleRectForContentRect(const Rect& content) const {
    Size ts = titleSize();
    ImagePtr img = currentImage();
    double iw = img ? std::min(img->size().width, content.width()) : 0;
    double total = iw + (img ? std::min(ts.width, std::max(0.0, content.width() - iw)) : ts.width);
    double x;
    switch (contentHorizontalAlignment()) {
        case ControlContentHorizontalAlignment::Left: x = content.x() + iw; break;
        case ControlContentHorizontalAlignment::Right: x = content.maxX() - ts.width; break;
        // The same block as in imageRectForContentRect, entered after the image: 15 plus 20 puts
        // the title at 35.
        default: x = content.x() + (content.width() - total) / 2 + iw;
    }
    double w = std::min(ts.width, std::max(0.0, content.maxX() - x));
    double y = content.y() + (content.height() - ts.height) / 2;
    if (contentVerticalAlignment() == ControlContentVerticalAlignment::Top) y = content.y();
    if (contentVerticalAlignment() == ControlContentVerticalAlignment::Bottom) y = content.maxY() - ts.height;
    Rect r = Rect{x, y, w, ts.height}.inset(titleInsets_);
    // An inset moves the title; it cuts the title only where the content ends.
    double room = std::max(0.0, content.maxX() - r.x());
    // With content from 0 to 100 and a lone title of 50, a left inset of 10 gives x 35 and width
    // 40; the room to the right is 65, so the width goes back to 50.
    if (r.width() < ts.width && r.width() < room) r.size.width = std::min(ts.width, room);
    return r;
}

void Button::layoutSubviews() {
    Rect b = bounds();
    ImagePtr bg = currentBackgroundImage();
    if (bg) {
        if (backgroundView_->superview().get() != this) insertSubviewAtIndex(backgroundView_, 0);
        backgroundView_->setImage(bg);
        backgroundView_->setFrame(b);
    } else if (backgroundView_->superview()) {
        backgroundView_->removeFromSuperview();
    }
    Rect content = contentRectForBounds(b);
    ImagePtr img = currentImage();
    if (img) {
        if (imageView_->superview().get() != this) addSubview(imageView_);
        imageView_->setImage(img);
        imageView_->setFrame(imageRectForContentRect(content));
        // The alpha is set to 1 as well as to 0.7, so the dimming ends when the highlight does.
        imageView_->setAlpha(isHighlighted() && adjustsImageWhenHighlighted_ && type_ == ButtonType::Custom ? 0.7 : 1);
    } else if (imageView_->superview()) {
        imageView_->removeFromSuperview();
    }
    std::string title = currentTitle();
    if (!title.empty()) {
        if (titleLabel_->superview().get() != this) addSubview(titleLabel_);
        if (auto* a = lookup(attributedTitles_, state())) titleLabel_->setAttributedText(*a);
        else titleLabel_->setText(title);
        titleLabel_->setTextColor(currentTitleColor());
        titleLabel_->setFrame(titleRectForContentRect(content));
    } else if (titleLabel_->superview()) {
        titleLabel_->removeFromSuperview();
    }
}

// Ignores the size offered and adds title and image side by side with the content insets; title
// and image insets do not count. A title of 50, an image of 20 and content insets of 10 left and
// right give a width of 90.
Size Button::sizeThatFits(Size) const {
    Size ts = titleSize();
    ImagePtr img = currentImage();
    Size is = img ? img->size() : Size{0, 0};
    double w = ts.width + is.width + contentInsets_.left + contentInsets_.right;
    double h = std::max(ts.height, is.height) + contentInsets_.top + contentInsets_.bottom;
    if (ImagePtr bg = currentBackgroundImage()) w = std::max(w, bg->size().width), h = std::max(h, bg->size().height);
    if (type_ == ButtonType::System) h = std::max(h, 30.0);
    return {w, h};
}

std::string Button::outlineState() const {
    std::string s = Control::outlineState();
    if (isHighlighted()) s += s.empty() ? "highlighted" : " highlighted";
    return s;
}

}  // namespace platform
