/*
 * Builds the check square and the wrapping title side by side and fits the box's height to the
 * title. create() makes the box and then calls build(), which adds both buttons and binds the
 * square's touch to toggle(). From then on checked_ is the state, and the tick's visibility
 * follows it.
 */
#include "app/widgets/NoticeCheckBox.h"

#include <algorithm>

#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/ui/TextLayout.h"

using namespace platform;

namespace {
// Splits a 0xRRGGBB number into its channels: 0x0091ea gives 0, 145, 234.
Color hex(unsigned rgb) { return Color::rgb((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff); }
}  // namespace

NoticeCheckBox::NoticeCheckBox(const Rect& frame) : View(frame) {}

std::shared_ptr<NoticeCheckBox> NoticeCheckBox::create(const Rect& frame, const std::string& title) {
    auto box = std::make_shared<NoticeCheckBox>(frame);
    // Not done in the constructor, because build() calls sharedAs(), which needs the box to be
    // owned by a shared_ptr already.
    box->build(title);
    return box;
}

void NoticeCheckBox::build(const std::string& title) {
    checkButton_ = std::make_shared<Button>(Rect{0, 0, 30, 30});
    auto square = std::make_shared<View>(Rect{8, 8, 14, 14});
    square->layer()->setBorderWidth(1);
    square->layer()->setBorderColor(hex(0xd5d5d5));
    // The square lies on top of the button, so it must let touches through for the button to
    // receive them.
    square->setUserInteractionEnabled(false);
    tick_ = std::make_shared<ImageView>(Rect{0, 0, 14, 14});
    tick_->setImage(Image::named("勾"));
    // Matches checked_, which starts as false.
    tick_->setHidden(true);
    square->addSubview(tick_);
    checkButton_->addSubview(square);
    // Its picture is the bordered square (and the tick in it).
    LayoutCheck::allow(checkButton_, LayoutCheck::MayBeBlank, "its picture is the bordered square and the tick in it, views of their own");
    checkButton_->setAccessibilityLabel(title + "-check");
    checkButton_->addTargetActionForControlEvents(std::weak_ptr<NoticeCheckBox>(sharedAs<NoticeCheckBox>()),
                                                  &NoticeCheckBox::toggle, ControlEventTouchUpInside);
    addSubview(checkButton_);

    // The first 30 points belong to the check button; a frame narrower than that gives the title
    // no width instead of a negative one.
    const double labelWidth = std::max(0.0, frame().size.width - 30);
    const Font font = Font::systemFontOfSize(12);
    const double textHeight = TextLayout::sizeWithFontConstrainedToSize(title, font, {labelWidth, 0}).height;
    // At least as tall as the check button: a title 15 high gives 30, one 45 high gives 45.
    const double height = std::max(30.0, textHeight);
    labelButton_ = std::make_shared<Button>(Rect{30, 0, labelWidth, height});
    labelButton_->setTitleForState(title);
    labelButton_->setTitleColorForState(hex(0x0091ea));
    labelButton_->titleLabel()->setFont(font);
    labelButton_->titleLabel()->setNumberOfLines(0);
    labelButton_->titleLabel()->setLineBreakMode(LineBreakMode::WordWrapping);
    labelButton_->setContentHorizontalAlignment(ControlContentHorizontalAlignment::Left);
    addSubview(labelButton_);
    // The height passed by the caller is replaced here, so an owner placing something below the
    // box should read its frame after create().
    Rect f = frame();
    f.size.height = height;
    setFrame(f);
}

void NoticeCheckBox::toggle(Control&) {
    checked_ = !checked_;
    tick_->setHidden(!checked_);
    // Told last, so a delegate that reads isCheck() gets the new state and the tick already agrees
    // with it.
    if (auto d = delegate_.lock()) d->onNoticeCheckBoxCheckChanged(*this);
}
