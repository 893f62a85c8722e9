#include "features/life-payments/transit-card/BusViewController.h"

#include <algorithm>

#include "app/NSStringUtils.h"
#include "app/UIButtonButtonStyle.h"
#include "app/UIColorExtend.h"
#include "app/UserContext.h"
#include "features/life-home/accounts/LifeAccountTableView.h"
#include "features/life-home/bills/LifeText.h"
#include "features/life-home/bills/LifeViews.h"
#include "features/life-payments/transit-card/BusInfoViewController.h"
#include "features/life-payments/transit-card/LakalaChargeViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"

using namespace platform;
using lifetext::localized;

namespace {

const RegisterViewController<BusViewController> registeredBusViewController(BusViewController::kClassName);

using lifetext::split;

}  // namespace

BusViewController::~BusViewController() { NotificationCenter::defaultCenter().removeObserversOwnedBy(this); }

void BusViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    userContext_ = UserContext::getInstance();
    setTitleString(titleFromLast_ && !titleFromLast_->empty() ? *titleFromLast_ : localized("life_module_gjcz"));
    setLeftButtonHiden(false);
    view()->setBackgroundColor(Color::white());
    loadHistory();
    initViews();
}

void BusViewController::viewWillAppear(bool animated) {
    PelixBaseViewController::viewWillAppear(animated);
    loadHistory();
    if (accountView_) {
        accountView_->setNavController(navigationController());
        accountView_->requestLifeAccountList();
    }
}

void BusViewController::loadHistory() {
    const std::string history = userContext_->busHistory();
    if (history.empty()) return;
    tipsArray_ = split(history, '/');
    resultArray_ = tipsArray_;
}

void BusViewController::initViews() {
    const double W = width(), H = height(), M = margin(), C = contentWidth(), G = buttonMargin(), B = buttonHeight();
    auto weak = weakSelf<BusViewController>();
    headLayout_ = std::make_shared<View>(Rect{0, 0, W, 0});
    headLayout_->setBackgroundColor(Color::white());

    const std::string company = localized("life_company_lumbo");
    const double captionW = std::min(double(NSStringUtils::getLabelWidthForFontSize(company, 12)), W);
    const double controlX = M + captionW + 36, controlW = W - controlX - 24 - 2 * M;
    headLayout_->addSubview(lifeviews::label(Rect{M, 0, captionW, kRowHeight}, localized("life_choose_bus_company"), 12));
    busCompangyLabel_ = lifeviews::label(Rect{controlX, 0, controlW, kRowHeight}, company, 16);
    headLayout_->addSubview(busCompangyLabel_);

    headLayout_->addSubview(lifeviews::label(Rect{M, kRowHeight, 48, kRowHeight}, localized("life_card_number"), 12));
    numberField_ = std::make_shared<TextField>(Rect{M + 48 + 36, kRowHeight, W - (M + 48 + 36) - 24 - 2 * M, kRowHeight});
    numberField_->setFont(Font::systemFontOfSize(16));
    numberField_->setPlaceholder(localized("life_hint_input_bus_card_number"));
    numberField_->setReturnKeyType(ReturnKeyType::Done);
    numberField_->setKeyboardType(KeyboardType::Default);
    numberField_->setDelegate(std::weak_ptr<TextFieldDelegate>(sharedAs<BusViewController>()));
    headLayout_->addSubview(numberField_);

    headLayout_->addSubview(lifeviews::line(Rect{M, kRowHeight, C, 1}));
    headLayout_->addSubview(lifeviews::line(Rect{M, 2 * kRowHeight, C, 1}));

    auto query = std::make_shared<Button>(Rect{G, 2 * kRowHeight + G, W - 2 * G, B});
    UIButtonButtonStyle::setButtonStyleAndTextAndTag(*query, "1", localized("life_btn_query"), kQueryTag);
    query->addTargetActionForControlEvents(weak, &BusViewController::buttonTouch, ControlEventTouchUpInside);
    headLayout_->addSubview(query);
    auto charge = std::make_shared<Button>(Rect{G, query->frame().maxY() + G, W - 2 * G, B});
    UIButtonButtonStyle::setButtonStyleAndTextAndTag(*charge, "1", localized("life_btn_recharge"), kChargeTag);
    charge->addTargetActionForControlEvents(
        [weak](Control&) {
            if (auto self = weak.lock()) self->chargeBtnTouch();
        },
        ControlEventTouchUpInside);
    headLayout_->addSubview(charge);

    auto strip = std::make_shared<View>(Rect{0, charge->frame().maxY() + G, W, 33});
    strip->setBackgroundColor(UIColorExtend::getColor("f5f5f5"));
    strip->addSubview(lifeviews::label(Rect{M, 0, 200, 33}, localized("life_saved_bus_card_number"), 13));
    headLayout_->addSubview(strip);
    headLayout_->setFrame(Rect{0, 0, W, strip->frame().maxY()});

    accountView_ = LifeAccountTableView::make(Rect{0, 0, W, H - 64});
    accountView_->setNavController(navigationController());
    accountView_->setAccountType(std::string("bus"));
    accountView_->setPubArray(std::vector<Pubsys>{});
    accountView_->setTableHeaderView(headLayout_);
    view()->addSubview(accountView_);

    tipsTableview_ = std::make_shared<TableView>(Rect{numberField_->frame().x(), 2 * kRowHeight, numberField_->frame().width(), kTipRowHeight},
                                                 TableViewStyle::Plain);
    tipsTableview_->setHidden(true);
    tipsTableview_->setBackgroundColor(Color::white());
    tipsTableview_->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    tipsTableview_->setShowsVerticalScrollIndicator(false);
    tipsTableview_->layer()->setCornerRadius(4);
    tipsTableview_->layer()->setBorderWidth(1);
    tipsTableview_->layer()->setBorderColor(UIColorExtend::getColor("d2d2d2"));
    auto self = sharedAs<BusViewController>();
    tipsTableview_->setDataSource(std::weak_ptr<TableViewDataSource>(self));
    tipsTableview_->setDelegate(std::weak_ptr<TableViewDelegate>(self));
    view()->addSubview(tipsTableview_);

    lifeviews::addTap(
        *view(),
        [weak] {
            if (auto s = weak.lock()) s->backgroundTap();
        },
        std::weak_ptr<GestureRecognizerDelegate>(self));
}

// ---- the suggestion list ----

void BusViewController::resizeTips() {
    Rect frame = tipsTableview_->frame();
    const std::size_t count = resultArray_.size();
    frame.size.height = count < 4 ? kTipRowHeight * double(count + 1) : 150;
    tipsTableview_->setFrame(frame);
}

void BusViewController::hideTips() {
    if (tipsTableview_) tipsTableview_->setHidden(true);
}

long BusViewController::tableViewNumberOfRowsInSection(TableView&, long) { return long(resultArray_.size()) + 1; }

TableViewCellPtr BusViewController::tableViewCellForRowAtIndexPath(TableView& table, const IndexPath& path) {
    static const std::string kIdentifier = "BusTipCell";
    auto cell = table.dequeueReusableCellWithIdentifier(kIdentifier);
    if (!cell) {
        cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, kIdentifier);
        auto label = std::make_shared<Label>(Rect{0, 0, table.frame().width(), kTipRowHeight});
        label->setTag(1);
        label->setTextAlignment(TextAlignment::Center);
        label->setTextColor(Color::black());
        label->setFont(Font::systemFontOfSize(12));
        cell->contentView()->addSubview(label);
    }
    auto label = std::dynamic_pointer_cast<Label>(cell->contentView()->viewWithTag(1));
    const auto row = std::size_t(path.row);
    if (label) label->setText(row < resultArray_.size() ? resultArray_[row] : localized("life_clear_all_record"));
    return cell;
}

void BusViewController::tableViewDidSelectRowAtIndexPath(TableView&, const IndexPath& path) {
    const auto row = std::size_t(path.row);
    if (row < resultArray_.size()) {
        numberField_->setText(resultArray_[row]);
        hideTips();
        return;
    }
    userContext_->setBusHistory("");
    tipsArray_.clear();
    resultArray_.clear();
    tipsTableview_->reloadData();
    resizeTips();
}

bool BusViewController::textFieldShouldBeginEditing(TextField&) {
    tipsTableview_->reloadData();
    tipsTableview_->setHidden(false);
    resizeTips();
    return true;
}

bool BusViewController::textFieldShouldChangeCharactersInRangeReplacementString(TextField& field, Range,
                                                                                const std::string& replacement) {
    const std::string& current = field.text();
    if (replacement.empty() && current.size() <= 1) {
        resultArray_ = tipsArray_;
    } else {
        std::string text = current;
        if (replacement.empty()) text.pop_back();
        else text += replacement;
        tipsTableview_->setHidden(false);
        resultArray_.clear();
        for (const auto& entry : tipsArray_)
            if (entry.find(text) != std::string::npos) resultArray_.push_back(entry);
    }
    resizeTips();
    tipsTableview_->reloadData();
    return true;
}

bool BusViewController::textFieldShouldReturn(TextField& field) {
    field.resignFirstResponder();
    hideTips();
    return true;
}

void BusViewController::backgroundTap() {
    if (numberField_) numberField_->resignFirstResponder();
    hideTips();
}

bool BusViewController::gestureRecognizerShouldReceiveTouch(GestureRecognizer&, const Touch& touch) {
    // Rows of both tables stay tappable.
    for (auto v = touch.view(); v; v = v->superview())
        if (dynamic_cast<const TableViewCell*>(v.get())) return false;
    return true;
}

// ---- the buttons ----

void BusViewController::buttonTouch(Control&) {
    view()->endEditing(true);
    const std::string number = numberField_->text();
    if (number.empty()) {
        userContext_->showAlertWithStringUIView(localized("life_hint_bus_card_not_empty"), view());
        return;
    }
    numberField_->resignFirstResponder();
    hideTips();
    auto info = std::make_shared<BusInfoViewController>();
    info->setCarNumString(number);
    info->setTitleFromLast(titleFromLast_);
    numberField_->setText("");
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(info, true);
}

void BusViewController::chargeBtnTouch() {
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(std::make_shared<LakalaChargeViewController>(), true);
}
