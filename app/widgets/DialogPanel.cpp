/*
 * Stacks views in a fixed-width white panel, with y_ as the running bottom edge and, in the end,
 * the panel's height. Content goes in first through add() and addText(), then addButtons() closes
 * the foot, and present() sizes and shows the result. The builder can be a local variable: the
 * cover owns the panel, and the builder refers to the cover, which must outlive it.
 */
#include "app/widgets/DialogPanel.h"

#include <algorithm>

#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Window.h"

using namespace platform;

DialogPanel::DialogPanel(View& cover, const std::string& title) : cover_(cover) {
    // Loops over a copy because removal changes the cover's own list. Emptying it lets the same
    // dialog be built again.
    for (const auto& sub : std::vector(cover_.subviews())) sub->removeFromSuperview();
    cover_.setBackgroundColor(Color{0, 0, 0, 0.4});
    panel_ = std::make_shared<View>(Rect{0, 0, kWidth, 0});
    panel_->setBackgroundColor(Color::white());
    panel_->layer()->setCornerRadius(6);
    panel_->setClipsToBounds(true);
    cover_.addSubview(panel_);
    auto label = std::make_shared<Label>(Rect{15, 18, kWidth - 30, 22});
    label->setText(title);
    label->setFont(Font::boldSystemFontOfSize(17));
    label->setTextAlignment(TextAlignment::Center);
    panel_->addSubview(label);
    // The bottom of the title label: 18 + 22.
    y_ = 40;
}

void DialogPanel::add(const std::shared_ptr<View>& view, double gap) {
    Rect frame = view->frame();
    // Just the vertical position is replaced; x, width and height stay as the caller set them. At
    // y_ 40, a 36-point view with gap 8 lands at 48 and moves y_ to 84.
    frame.origin.y = y_ + gap;
    view->setFrame(frame);
    panel_->addSubview(view);
    y_ = frame.origin.y + frame.size.height;
}

std::shared_ptr<Label> DialogPanel::addText(const std::string& text, TextAlignment alignment) {
    if (text.empty()) return nullptr;
    auto label = std::make_shared<Label>(Rect{15, 0, kWidth - 30, 0});
    label->setText(text);
    label->setFont(Font::systemFontOfSize(14));
    label->setNumberOfLines(0);
    label->setTextAlignment(alignment);
    // The label starts with height 0, and add() advances by the frame's height, so the wrapped
    // text is measured first.
    const Size fits = label->sizeThatFits({kWidth - 30, 1000});
    label->setFrame({15, 0, kWidth - 30, fits.height});
    add(label, 10);
    return label;
}

void DialogPanel::addButtons(const std::string& cancel, const std::string& confirm, std::function<void(long)> tapped,
                             const char* confirmColour) {
    y_ += 18;
    auto line = std::make_shared<View>(Rect{0, y_, kWidth, 0.5});
    line->setBackgroundColor(Color::fromHex("d2d2d2"));
    panel_->addSubview(line);
    const std::string titles[] = {cancel, confirm};
    // One button spans 270 points, two get 135 each. The loop index is also the index passed to
    // the callback.
    const long count = confirm.empty() ? 1 : 2;
    for (long i = 0; i < count; ++i) {
        auto button = std::make_shared<Button>(Rect{i * kWidth / count, y_ + 0.5, kWidth / count, 44});
        button->setTitleForState(titles[i]);
        button->setTitleColorForState(i == 0 ? Color::fromHex("757575").value() : Color::fromHex(confirmColour).value());
        button->addTargetActionForControlEvents([tapped, i](Control&) { tapped(i); }, ControlEventTouchUpInside);
        panel_->addSubview(button);
    }
    y_ += 44.5;
}

void DialogPanel::present(bool aboveKeyboard) {
    auto window = Application::sharedApplication().keyWindow();
    // Without a key window nothing is shown, and the cover keeps its old frame.
    if (!window) return;
    fitTo(window->bounds(), aboveKeyboard);
    window->addSubview(cover_.sharedView());
}

void DialogPanel::fitTo(const Rect& bounds, bool aboveKeyboard) {
    cover_.setFrame(bounds);
    // Sits 40 points above centre: height 568 and a 200-point panel give 144. Above the keyboard
    // the limit is 568 - 216 - 10 - 200 = 142, so 142 is used; for tall panels the minimum of 20
    // wins, even if the foot then reaches under the keyboard.
    double top = (bounds.size.height - y_) / 2 - 40;
    // A panel that takes typing stays clear of the keyboard.
    if (aboveKeyboard) top = std::max(20.0, std::min(top, bounds.size.height - kKeyboardHeight - 10 - y_));
    panel_->setFrame({(bounds.size.width - kWidth) / 2, top, kWidth, y_});
}
