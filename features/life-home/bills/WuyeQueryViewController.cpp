#include "features/life-home/bills/WuyeQueryViewController.h"

#include "app/NSStringUtils.h"
#include "app/UIButtonButtonStyle.h"
#include "app/UIColorExtend.h"
#include "features/life-home/bills/LifeText.h"
#include "features/life-home/bills/LifeViews.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewAnimation.h"

using namespace platform;
using lifetext::localized;

namespace {

const RegisterViewController<WuyeQueryViewController> registeredWuyeQueryViewController(
    WuyeQueryViewController::kClassName);

constexpr long kCityNameTag = 1;

using lifeviews::label;

}  // namespace

void WuyeQueryViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    cityArray_.clear();
    for (const auto& key : Settings::shared().value("life.cities")) cityArray_.push_back(localized(key.get<std::string>()));
    accountArray_ = Value::array();
    setTitleString(titleFromLast_ && !titleFromLast_->empty() ? *titleFromLast_ : "物业费");
    setLeftButtonHiden(false);
    setSoundButtonTitle("");
    lifeviews::imageRightButton(*this, "2_记录");
    initViews();
}

void WuyeQueryViewController::initViews() {
    const double W = width(), M = margin(), C = contentWidth(), G = buttonMargin();
    auto weak = weakSelf<WuyeQueryViewController>();
    auto form = std::make_shared<View>(Rect{0, 0, W, 0});
    form->setBackgroundColor(Color::white());
    const double valueX = M + 48 + 36;
    double y = 0;
    auto separator = [&](double at) {
        form->addSubview(lifeviews::line(Rect{M, at, C, 1}));
    };
    auto chooserRow = [&](const std::string& caption, long tag, std::shared_ptr<Label>& value, const std::string& text) {
        form->addSubview(label(Rect{M, y, 48, kRowHeight}, caption, 12, "313131"));
        value = label(Rect{valueX, y, W - valueX - M - 24, kRowHeight}, text, 16, "313131");
        form->addSubview(value);
        auto arrow = std::make_shared<ImageView>(Rect{W - M - 24, y + (kRowHeight - 24) / 2, 24, 24});
        arrow->setImage(Image::named("5_进入按钮"));
        form->addSubview(arrow);
        // A touch area over the value and its arrow, which carry what it does.
        auto button = std::make_shared<Button>(Rect{valueX, y, W - valueX - M, kRowHeight});
        LayoutCheck::allow(button, LayoutCheck::MayBeBlank, "a touch area over the value and its arrow, which carry what it does");
        button->setTag(tag);
        button->addTargetActionForControlEvents(weak, &WuyeQueryViewController::buttonTouch, ControlEventTouchUpInside);
        form->addSubview(button);
        y += kRowHeight;
        separator(y - 1);
    };
    chooserRow(localized("life_city"), kCityTag, cityNameLabel_, cityArray_.empty() ? "" : cityArray_[0]);
    chooserRow("片区名称", kPlaceTag, pianquNameLabel_, "");
    chooserRow("楼盘名称", kPlaceTag, loupanNameLabel_, "");

    form->addSubview(label(Rect{M, y, 48, kRowHeight}, "房号", 12, "313131"));
    const double available = W - valueX - M;
    const struct {
        const char* suffix;
        double width;
    } parts[] = {{"栋", 16}, {"单元", 32}, {"室", 16}};
    double x = valueX;
    roomFields_.clear();
    for (const auto& part : parts) {
        const double fieldW = (available - 64) / 3;
        auto field = std::make_shared<TextField>(Rect{x, y, fieldW, kRowHeight});
        field->setKeyboardType(KeyboardType::NumberPad);
        field->setTextAlignment(TextAlignment::Center);
        field->setTextColor(UIColorExtend::getColor("313131"));
        field->setFont(Font::systemFontOfSize(16));
        form->addSubview(field);
        roomFields_.push_back(field);
        form->addSubview(label(Rect{x + fieldW, y, part.width, kRowHeight}, part.suffix, 16, "757575"));
        x += fieldW + part.width;
    }
    y += kRowHeight;
    separator(y - 1);

    auto query = std::make_shared<Button>(Rect{G, y + G, W - 2 * G, buttonHeight()});
    UIButtonButtonStyle::setButtonStyleAndTextAndTag(*query, "1", localized("life_btn_query"), kQueryTag);
    query->addTargetActionForControlEvents(weak, &WuyeQueryViewController::buttonTouch, ControlEventTouchUpInside);
    form->addSubview(query);
    y += G + buttonHeight() + G;
    auto band = std::make_shared<View>(Rect{0, y, W, 40});
    band->setBackgroundColor(UIColorExtend::getColor("f5f5f5"));
    band->layer()->setBorderWidth(0.5);
    band->layer()->setBorderColor(UIColorExtend::getColor("d5d5d5"));
    band->addSubview(label(Rect{M, 0, 150, 40}, "我的物业", 12, "313131"));
    form->addSubview(band);
    y += 40;
    form->setFrame(Rect{0, 0, W, y});

    auto self = sharedAs<WuyeQueryViewController>();
    accountTableview_ = std::make_shared<TableView>(Rect{0, 0, W, double(height() - 64)}, TableViewStyle::Plain);
    accountTableview_->setDataSource(std::weak_ptr<TableViewDataSource>(self));
    accountTableview_->setDelegate(std::weak_ptr<TableViewDelegate>(self));
    accountTableview_->setTableFooterView(std::make_shared<View>(Rect{}));
    accountTableview_->setTableHeaderView(form);
    auto press = std::make_shared<LongPressGestureRecognizer>();
    press->setMinimumPressDuration(1);
    press->addAction([weak](GestureRecognizer& g) {
        auto me = weak.lock();
        if (me) (void)me->accountTableview_->indexPathForRowAtPoint(g.locationInView(me->accountTableview_.get()));
    });
    accountTableview_->addGestureRecognizer(press);
    view()->addSubview(accountTableview_);

    cityTableview_ = std::make_shared<TableView>(Rect{W - (M + 24 + M) - 100, kRowHeight / 2 - 12, 100, 0}, TableViewStyle::Plain);
    cityTableview_->setBackgroundColor(Color::white());
    cityTableview_->layer()->setCornerRadius(4);
    cityTableview_->layer()->setBorderWidth(1);
    cityTableview_->layer()->setBorderColor(UIColorExtend::getColor("d2d2d2"));
    cityTableview_->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    cityTableview_->setShowsVerticalScrollIndicator(false);
    cityTableview_->setDataSource(std::weak_ptr<TableViewDataSource>(self));
    cityTableview_->setDelegate(std::weak_ptr<TableViewDelegate>(self));
    cityTableview_->setHidden(true);
    form->addSubview(cityTableview_);
}

void WuyeQueryViewController::buttonTouch(Control& sender) {
    for (const auto& field : roomFields_) field->resignFirstResponder();
    if (sender.tag() != kCityTag) return;
    Rect f = cityTableview_->frame();
    f.size.height = 0;
    cityTableview_->setFrame(f);
    cityTableview_->setHidden(false);
    auto list = cityTableview_;
    ViewAnimation::animate(0.4, 0, AnimationOptionNone, [list] {
        Rect to = list->frame();
        to.size.height = kCityListHeight;
        list->setFrame(to);
    }, nullptr);
    cityTableview_->reloadData();
}

long WuyeQueryViewController::tableViewNumberOfRowsInSection(TableView& table, long) {
    return &table == cityTableview_.get() ? long(cityArray_.size()) : long(accountArray_.size());
}

double WuyeQueryViewController::tableViewHeightForRowAtIndexPath(TableView& table, const IndexPath&) {
    return &table == cityTableview_.get() ? kCityRowHeight : kRowHeight;
}

TableViewCellPtr WuyeQueryViewController::tableViewCellForRowAtIndexPath(TableView& table, const IndexPath& path) {
    if (&table != cityTableview_.get()) return std::make_shared<TableViewCell>(TableViewCellStyle::Default, "property");
    auto cell = table.dequeueReusableCellWithIdentifier("city");
    if (!cell) {
        cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, "city");
        auto name = label(Rect{0, 0, 100, kCityRowHeight}, "", 12, "313131");
        name->setTag(kCityNameTag);
        name->setTextAlignment(TextAlignment::Center);
        cell->contentView()->addSubview(name);
        auto line = std::make_shared<View>(Rect{15, 39, 70, 1});
        line->setBackgroundColor(UIColorExtend::getColor("d2d2d2"));
        cell->contentView()->addSubview(line);
    }
    auto name = std::dynamic_pointer_cast<Label>(cell->contentView()->viewWithTag(kCityNameTag));
    const std::string& city = cityArray_[std::size_t(path.row)];
    name->setText(city);
    name->setTextColor(UIColorExtend::getColor(city == cityNameLabel_->text() ? "0091ea" : "313131"));
    return cell;
}

void WuyeQueryViewController::tableViewDidSelectRowAtIndexPath(TableView& table, const IndexPath& path) {
    table.deselectRowAtIndexPathAnimated(path, false);
}
