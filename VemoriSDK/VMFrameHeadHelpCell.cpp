#include "VemoriSDK/VMFrameHeadHelpCell.h"

#include "VemoriSDK/Tools/ResolutionMatchingUtil.h"
#include "VemoriSDK/VMFrameUtil.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

using namespace platform;
using R = ResolutionMatchingUtil;

std::vector<std::string> VMFrameHeadHelpCell::linesForType(int type) {
    if (type == 1) return {"点击底部麦克风，说出以下内容来", "“Nice to meet you”", "“Good morning”"};
    return {"点击底部麦克风，说出以下内容来", "“翻译很高兴认识你”", "“翻译早上好”"};
}

std::string VMFrameHeadHelpCell::phraseForTagType(long tag, int type) {
    if (tag == 1) return type == 1 ? "Nice to meet you" : "很高兴认识你";
    return type == 1 ? "Good morning" : "早上好";
}

std::shared_ptr<VMFrameHeadHelpCell> VMFrameHeadHelpCell::headHelpCellWithTableViewIsStrethType(TableView& table,
                                                                                             bool isStreth, int type) {
    auto cell = std::dynamic_pointer_cast<VMFrameHeadHelpCell>(table.dequeueReusableCellWithIdentifier(kIdentifier));
    if (!cell) cell = std::make_shared<VMFrameHeadHelpCell>();
    cell->build();
    cell->isStreth_ = isStreth;
    cell->type_ = type;
    cell->dataArr_ = linesForType(type);
    if (isStreth) {
        cell->addSomeLabel();
        cell->upBtn_->setImageForState(VMFrameUtil::imageWithName("btn_arrow_down_nor"));
        cell->upBtn_->setImageForState(VMFrameUtil::imageWithName("btn_arrow_down_press"), ControlStateHighlighted);
    } else {
        cell->addOneLabel();
        cell->upBtn_->setImageForState(VMFrameUtil::imageWithName("btn_arrow_up_nor"));
        cell->upBtn_->setImageForState(VMFrameUtil::imageWithName("btn_arrow_up_press"), ControlStateHighlighted);
    }
    return cell;
}

VMFrameHeadHelpCell::VMFrameHeadHelpCell() : TableViewCell(TableViewCellStyle::Subtitle, kIdentifier) {}

// The parts that need the cell's shared owner (weak targets).
void VMFrameHeadHelpCell::build() {
    if (built_) return;
    built_ = true;
    const double W = Screen::mainScreen().bounds().size.width;
    setBackgroundColor(Color::clear());
    bgView_ = std::make_shared<View>(Rect{});
    contentView()->addSubview(bgView_);
    upBtn_ = std::make_shared<Button>(Rect{W - R::autoSizeScaleY(65), R::autoSizeScaleY(15), R::autoSizeScaleX(50),
                                           R::autoSizeScaleY(50)});
    upBtn_->setBackgroundColor(Color::clear());
    upBtn_->setImageForState(VMFrameUtil::imageWithName("btn_arrow_down_nor"));
    upBtn_->setImageForState(VMFrameUtil::imageWithName("btn_arrow_down_press"), ControlStateHighlighted);
    upBtn_->addTargetActionForControlEvents(std::weak_ptr<VMFrameHeadHelpCell>(sharedAs<VMFrameHeadHelpCell>()),
                                            &VMFrameHeadHelpCell::upBtnClicked, ControlEventTouchUpInside);
    contentView()->addSubview(upBtn_);
}

void VMFrameHeadHelpCell::addLine(std::size_t line, double bandTop, double bandHeight, double width) {
    const double h = R::getSizeOfLabelLabelFontBaseWidthBaseHeigh(dataArr_[line], 14, width - R::autoSizeScaleX(40), 0).height;
    auto label = std::make_shared<Label>(Rect{R::autoSizeScaleX(20), bandTop + (bandHeight - h) / 2,
                                              width - R::autoSizeScaleX(line == 0 ? 80 : 40), h});
    label->setText(dataArr_[line]);
    label->setFont(R::autoFontSize(14));
    label->setTextColor(VMFrameUtil::hex2RGB("4b4b4b"));
    label->setNumberOfLines(0);
    bgView_->addSubview(label);
}

// An empty white card of the given height.
void VMFrameHeadHelpCell::resetCard(double height) {
    for (const auto& v : std::vector(bgView_->subviews())) v->removeFromSuperview();
    const double W = Screen::mainScreen().bounds().size.width;
    bgView_->setFrame({R::autoSizeScaleX(10), R::autoSizeScaleY(10), W - R::autoSizeScaleX(20), height});
    bgView_->setBackgroundColor(Color::white());
    bgView_->layer()->setCornerRadius(6);
    bgView_->setClipsToBounds(true);
}

void VMFrameHeadHelpCell::addOneLabel() {
    resetCard(R::autoSizeScaleY(50));
    const double width = bgView_->frame().size.width;
    addLine(0, 0, R::autoSizeScaleY(50), width);
    auto cover = std::make_shared<Button>(bgView_->bounds());
    cover->setBackgroundColor(Color::clear());
    LayoutCheck::allow(cover, LayoutCheck::MayBeBlank, "a touch area over the card's line");  // a touch area over the card's line
    cover->addTargetActionForControlEvents(std::weak_ptr<VMFrameHeadHelpCell>(sharedAs<VMFrameHeadHelpCell>()),
                                           &VMFrameHeadHelpCell::upBtnClicked, ControlEventTouchUpInside);
    bgView_->addSubview(cover);
}

void VMFrameHeadHelpCell::addSomeLabel() {
    resetCard(R::autoSizeScaleY(150));
    const double width = bgView_->frame().size.width, band = bgView_->frame().size.height / 3;
    auto weak = std::weak_ptr<VMFrameHeadHelpCell>(sharedAs<VMFrameHeadHelpCell>());
    for (std::size_t i = 0; i < 3; ++i) {
        addLine(i, band * double(i), band, width);
        auto button = std::make_shared<Button>(Rect{0, band * double(i), width, band});
        button->setBackgroundColor(Color::clear());
        LayoutCheck::allow(button, LayoutCheck::MayBeBlank, "a touch area over the line of its band");  // a touch area over the line of its band
        if (i == 0) {
            button->addTargetActionForControlEvents(weak, &VMFrameHeadHelpCell::upBtnClicked, ControlEventTouchUpInside);
        } else {
            button->setTag(long(i));
            button->addTargetActionForControlEvents(weak, &VMFrameHeadHelpCell::translateBtnClicked, ControlEventTouchUpInside);
        }
        bgView_->addSubview(button);
        if (i < 2) {
            auto line = std::make_shared<View>(Rect{0, band * double(i + 1), width, 0.6});
            line->setBackgroundColor(VMFrameUtil::hex2RGB("e7e7e7"));
            bgView_->addSubview(line);
        }
    }
}

void VMFrameHeadHelpCell::upBtnClicked(Control&) {
    if (auto d = delegate_.lock()) d->upBtnClickedDelegate();
}

void VMFrameHeadHelpCell::translateBtnClicked(Control& sender) {
    if (auto d = delegate_.lock()) d->translateBtnClickedDelegate(phraseForTagType(sender.tag(), type_));
}
