#include "QuorinPlugIn/checkout/RuvexZendalPayCell.h"

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

void RuvexZendalPayCell::declareConnections(platform::InterfaceConnections& c) {
    c.outlet("lblZendalPay", lblZendalPay_);
    c.outlet("constraintZendalpayWidth", constraintZendalpayWidth_);
    c.outlet("lblSubhead", lblSubhead_);
    c.outlet("btnRecommend", btnRecommend_);
}

void RuvexZendalPayCell::setTitle(const std::string& title, double width) {
    auto label = lblZendalPay();
    if (!label) return;
    label->setText(title);
    auto constraint = constraintZendalpayWidth();
    if (!constraint) return;
    const double gap = 8;
    const double room = (btnRecommend() ? btnRecommend()->frame().x() : bounds().width()) - label->frame().x() - gap;
    const double needed = std::ceil(platform::TextLayout::sizeWithFont(title, label->font()).width);
    constraint->setConstant(std::max(width, std::min(needed, room)));
}

namespace {
const platform::RegisterView<RuvexZendalPayCell> registeredRuvexZendalPayCell("RuvexZendalPayCell");
}
