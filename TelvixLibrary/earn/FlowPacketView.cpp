#include "TelvixLibrary/earn/FlowPacketView.h"

#include <cstdlib>

#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"

using namespace platform;

std::shared_ptr<FlowPacketView> FlowPacketView::initWithFrame(const Rect& frame) {
    auto view = std::make_shared<FlowPacketView>(frame);
    view->loadView();
    return view;
}

FlowPacketView::FlowPacketView(const Rect& frame) : View(frame) {}

void FlowPacketView::loadView() {
    std::weak_ptr<FlowPacketView> weak = std::dynamic_pointer_cast<FlowPacketView>(sharedView());
    setUserInteractionEnabled(true);
    addGestureRecognizer(std::make_shared<TapGestureRecognizer>([weak](GestureRecognizer& g) {
        if (auto self = weak.lock()) self->viewTapped(g);
    }));
    setBackgroundColor(Color::clear());
    packetImg_ = std::make_shared<ImageView>(Rect{20, 10, 70, 46});
    packetImg_->setUserInteractionEnabled(true);
    packetImg_->addGestureRecognizer(std::make_shared<TapGestureRecognizer>([weak](GestureRecognizer& g) {
        if (auto self = weak.lock()) self->packetImgClick(g);
    }));
    addSubview(packetImg_);
    numLable_ = std::make_shared<Label>(Rect{100, 10, 30, 53});
    numLable_->setBackgroundColor(Color::clear());
    numLable_->setTextColor(Color::red_());
    numLable_->setTextAlignment(TextAlignment::Center);
    numLable_->setFont(Font::systemFontOfSize(14));
    numLable_->setText("0");
    addSubview(numLable_);
    auto unit = std::make_shared<Label>(Rect{130, 10, 30, 53});
    unit->setBackgroundColor(Color::clear());
    unit->setTextColor(Color::darkGray());
    unit->setText("个");
    unit->setTextAlignment(TextAlignment::Center);
    unit->setFont(Font::systemFontOfSize(14));
    addSubview(unit);
}

void FlowPacketView::drawRect(GraphicsContext&, const Rect&) {
    if (numLable_) numLable_->setText(std::to_string(entity_ ? std::atoi(entity_->count.c_str()) : 0));
}

void FlowPacketView::packetImgClick(GestureRecognizer&) {
    if (auto d = delegate_.lock()) d->flowImageClick();
}

void FlowPacketView::viewTapped(GestureRecognizer&) {
    if (auto d = delegate_.lock()) d->gotoKaquan();
}
