#include "VemoriSDK/VMFrameMessageCell.h"

#include "VemoriSDK/Tools/ResolutionMatchingUtil.h"
#include "VemoriSDK/VMFrameUtil.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

using namespace platform;
using R = ResolutionMatchingUtil;

std::shared_ptr<VMFrameMessageCell> VMFrameMessageCell::messageCellWithTableView(TableView& table) {
    if (auto reused = std::dynamic_pointer_cast<VMFrameMessageCell>(table.dequeueReusableCellWithIdentifier(kIdentifier)))
        return reused;
    return std::make_shared<VMFrameMessageCell>();
}

VMFrameMessageCell::VMFrameMessageCell() : TableViewCell(TableViewCellStyle::Subtitle, kIdentifier) {
    const double W = Screen::mainScreen().bounds().size.width;
    setBackgroundColor(Color::clear());
    bgView_ = std::make_shared<View>(Rect{R::autoSizeScaleX(10), R::autoSizeScaleY(15), W - R::autoSizeScaleX(20),
                                         contentView()->bounds().size.height - R::autoSizeScaleY(15)});
    bgView_->setBackgroundColor(Color::white());
    bgView_->layer()->setCornerRadius(6);
    bgView_->setClipsToBounds(true);
    contentView()->addSubview(bgView_);
    contextLabel_ = std::make_shared<Label>(Rect{R::autoSizeScaleX(20), R::autoSizeScaleY(15),
                                                 bgView_->frame().size.width - R::autoSizeScaleX(40), 0});
    contextLabel_->setTextColor(VMFrameUtil::hex2RGB("4b4b4b"));
    contextLabel_->setFont(R::autoFontSize(14));
    contextLabel_->setNumberOfLines(0);
    bgView_->addSubview(contextLabel_);
}

void VMFrameMessageCell::setCellData(const std::shared_ptr<VMFrameTransDataObject>& entry) {
    cellData_ = entry;
    const double W = Screen::mainScreen().bounds().size.width;
    bgView_->setFrame({R::autoSizeScaleX(10), R::autoSizeScaleY(10), W - R::autoSizeScaleX(20),
                       entry->cellHeight - R::autoSizeScaleY(10)});
    contextLabel_->setFrame({R::autoSizeScaleX(20), R::autoSizeScaleY(15),
                             bgView_->frame().size.width - R::autoSizeScaleX(40), entry->labelSize.height});
    contextLabel_->setText(entry->content);
    bgView_->setBackgroundColor(entry->type == 0 ? VMFrameUtil::hex2RGB("fbf3e6") : Color::white());
}
