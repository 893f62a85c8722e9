/*
 * Builds a message and a reload button as one block, centred in the covered area, and puts them on
 * top of the given view. showIn() first clears an earlier notice through hideIn(), then lays out,
 * stores the label and the retry, and adds the notice to the view. The button's action takes the
 * notice down and runs the stored retry.
 */
#include "app/widgets/LoadFailureView.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Notices.h"
#include "platform/ui/TextLayout.h"

using namespace platform;

std::shared_ptr<LoadFailureView> LoadFailureView::showIn(const std::shared_ptr<View>& in, const std::string& text,
                                                         std::function<void()> retry, Rect area) {
    hideIn(in);
    if (area.size.width <= 0 || area.size.height <= 0) area = in->bounds();
    auto notice = std::make_shared<LoadFailureView>(area);
    notice->setBackgroundColor(in->backgroundColor().value_or(Color::white()));
    constexpr double kInset = 20, kGap = 12, kButtonWidth = 120, kButtonHeight = 34;
    const Font font = Font::systemFontOfSize(15);
    const double textWidth = area.width() - 2 * kInset;
    const double textHeight = std::ceil(TextLayout::sizeWithFontConstrainedToSize(text, font, {textWidth, 0}).height);
    // In an area 400 high with a text of 36, top is (400 - 36 - 12 - 34) / 2 = 159 and the button
    // ends at 241, leaving 159 below. A text too tall for the area starts at 0 instead of above
    // it.
    const double top = std::max(0.0, (area.height() - textHeight - kGap - kButtonHeight) / 2);
    auto label = std::make_shared<Label>(Rect{kInset, top, textWidth, textHeight});
    label->setFont(font);
    label->setNumberOfLines(0);
    label->setTextAlignment(TextAlignment::Center);
    label->setTextColor(Color::rgb(117, 117, 117));
    label->setText(text);
    notice->addSubview(label);
    auto button = Button::buttonWithType(ButtonType::Custom);
    button->setFrame({(area.width() - kButtonWidth) / 2, label->frame().maxY() + kGap, kButtonWidth, kButtonHeight});
    // A blue deep enough for its white 15-point title (4.8:1).
    button->setBackgroundColor(Color::rgb(2, 119, 189));
    button->layer()->setCornerRadius(4);
    button->setTitleColorForState(Color::white());
    button->titleLabel()->setFont(Font::systemFontOfSize(15));
    button->setTitleForState(kReloadTitle);
    std::weak_ptr<LoadFailureView> weak = notice;
    button->addTargetActionForControlEvents([weak](Control&) {
        auto self = weak.lock();
        if (!self) return;
        // The retry is taken out and the notice removed before it runs, so a retry that fails at
        // once can show a new notice on a view already cleared of this one. An empty retry leaves
        // the button as a plain close.
        auto again = std::move(self->retry_);
        self->removeFromSuperview();
        if (again) again();
    }, ControlEventTouchUpInside);
    notice->addSubview(button);
    notice->label_ = label;
    notice->retry_ = std::move(retry);
    in->addSubview(notice);
    Notices::told(text);
    return notice;
}

void LoadFailureView::hideIn(const std::shared_ptr<View>& in) {
    if (!in) return;
    // Found first and removed after the loop, so that the list of subviews does not change while
    // it is walked.
    std::shared_ptr<View> shown;
    for (const auto& sub : in->subviews())
        if (dynamic_cast<const LoadFailureView*>(sub.get())) shown = sub;
    if (shown) shown->removeFromSuperview();
}

// Needs a notice made by showIn(); the constructor alone leaves label_ null.
const std::string& LoadFailureView::text() const { return label_->text(); }
