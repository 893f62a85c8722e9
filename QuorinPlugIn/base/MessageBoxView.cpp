#include "QuorinPlugIn/base/MessageBoxView.h"

#include <chrono>

#include "platform/foundation/Dispatch.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/ViewAnimation.h"

using namespace std::chrono_literals;

std::shared_ptr<MessageBoxView> MessageBoxView::Instance() {
    static const auto box = std::make_shared<MessageBoxView>();
    return box;
}

MessageBoxView::MessageBoxView() {
    setBackgroundColor(platform::Color(0, 0, 0, 0.75));
    layer()->setCornerRadius(6);
    setAlpha(0);
    setUserInteractionEnabled(false);
    label_ = std::make_shared<platform::Label>();
    label_->setTextColor(platform::Color(1, 1, 1, 1));
    label_->setFont(platform::Font::systemFontOfSize(15));
    label_->setNumberOfLines(0);
    label_->setTextAlignment(platform::TextAlignment::Center);
    addSubview(label_);
}

std::string MessageBoxView::text() const { return label_->text(); }

void MessageBoxView::ShowCompletion(const std::string& text, std::function<void()> completion) {
    const auto screen = platform::Screen::mainScreen().bounds();
    const double width = screen.size.width - 120;
    const double height =
        platform::TextLayout::sizeWithFontConstrainedToSize(text, label_->font(), {width, 0}).height;
    setFrame({{(screen.size.width - width - 36) / 2, (screen.size.height - height - 36) / 2}, {width + 36, height + 36}});
    label_->setFrame({{18, 18}, {width, height}});
    label_->setText(text);
    if (auto parent = superview()) parent->bringSubviewToFront(sharedView());
    showing_ = true;
    const unsigned long mine = ++shown_;
    auto self = std::static_pointer_cast<MessageBoxView>(sharedView());
    platform::ViewAnimation::animate(0.5, 0, 0, [self] { self->setAlpha(1); }, {});
    platform::Dispatch::main().after(2500ms, [self, mine, completion] {
        if (self->shown_ != mine) return;
        platform::ViewAnimation::animate(0.5, 0, 0, [self] { self->setAlpha(0); }, {});
        platform::Dispatch::main().after(500ms, [self, mine, completion] {
            if (self->shown_ == mine) self->showing_ = false;
            if (completion) completion();
        });
    });
}
