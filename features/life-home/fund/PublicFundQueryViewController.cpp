/*
 * Builds the form as the header of the saved-accounts table, so form and list scroll together, and
 * fills it from the server's list of centres. viewDidLoad creates the widgets first and then sends
 * the request, whose reply stores cityArray_ and selects entry 0. The drop-down menu changes that
 * choice through chooseCentre, and the query button leads through the authorisation notice to
 * openResults. cityIndex_ ties these steps together: it is -1 until a list has arrived and
 * afterwards points into cityArray_. Changes to the hint text have to be followed by updateLayout,
 * because the header's height depends on it.
 */
#include "features/life-home/fund/PublicFundQueryViewController.h"

#include "app/NSStringUtils.h"
#include "app/UIButtonButtonStyle.h"
#include "app/UIColorExtend.h"
#include "app/MyAlertManager.h"
#include "app/UserContext.h"
#include "app/transport/PostUtil.h"
#include "features/life-home/accounts/LifeAccountTableView.h"
#include "features/life-home/bills/LifeText.h"
#include "features/life-home/bills/Pubsys.h"
#include "features/life-home/bills/LifeViews.h"
#include "features/life-home/fund/PublicFundResultViewController.h"
#include "messages/life/QueryAccumulationFundCityinfoList.pb.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"

using namespace platform;
using lifetext::localized;

namespace {
// Constructed during static initialisation, which registers the class under kClassName without a
// call from elsewhere.
const RegisterViewController<PublicFundQueryViewController> registeredPublicFundQueryViewController(
    PublicFundQueryViewController::kClassName);
}  // namespace

// The notice is held by shared pointer and can outlive this screen, so its delegate is cleared
// here. authorizeView_ is null if the notice was never needed.
PublicFundQueryViewController::~PublicFundQueryViewController() {
    if (authorizeView_) authorizeView_->setDelegate({});
}

void PublicFundQueryViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    setTitleString(localized("public_fund_query_title"));
    setLeftButtonHiden(false);
    // Back to "no centre chosen" before the request goes out; buttonTouch and openResults both
    // refuse to go on while the index is -1.
    cityIndex_ = -1;
    cityArray_.clear();
    initViews();
    // Comes after initViews because the reply handler writes to the buttons, the hint and the
    // account table without null checks.
    queryAccumulationFundCityinfoList();
}

void PublicFundQueryViewController::viewWillAppear(bool animated) {
    PelixBaseViewController::viewWillAppear(animated);
    // The table exists only once initViews has run, hence the check. The accounts are requested on
    // each appearance because the results screen saves an account after a successful query, so the
    // list may have changed by the time the user comes back.
    if (accountTableView_) {
        accountTableView_->setNavController(navigationController());
        accountTableView_->requestLifeAccountList();
    }
}

// Builds the row with the caption and the centre button. headLayout_ must already exist, since the
// finished row is added to it at the end.
void PublicFundQueryViewController::initCityLayout() {
    const double W = width(), M = margin(), C = contentWidth();
    leftLabelWidth_ = NSStringUtils::getLabelWidthForFontSize(localized("public_fund_query_pay_company"), float(labelFontSize_));
    // The button takes what the caption leaves over: with a content width of 345 and a caption of
    // 60, it is 345 - 60 - 36 = 249 wide.
    rightLabelWidth_ = C - leftLabelWidth_ - 36;
    cityRow_ = std::make_shared<View>(Rect{0, 0, W, kCityRowHeight});
    cityRow_->addSubview(lifeviews::label(Rect{M, 0, leftLabelWidth_, labelHeight_}, localized("life_city"), labelFontSize_));
    citySelectBtn_ = std::make_shared<Button>(Rect{W - M - rightLabelWidth_, 0, rightLabelWidth_, kCityRowHeight});
    // showDataPicker copies this tag to the menu, and the menu callbacks check it to know that the
    // rows are centres.
    citySelectBtn_->setTag(kCityTag);
    citySelectBtn_->setTitleForState("");
    citySelectBtn_->setTitleColorForState(UIColorExtend::getColor("313131"));
    citySelectBtn_->titleLabel()->setFont(Font::systemFontOfSize(16));
    citySelectBtn_->setContentHorizontalAlignment(ControlContentHorizontalAlignment::Left);
    // Sits at the button's right edge, centred in height: (70 - 24) / 2 = 23 from the top.
    auto arrow = std::make_shared<ImageView>(Rect{rightLabelWidth_ - 24, (kCityRowHeight - 24) / 2, 24, 24});
    arrow->setImage(Image::named("5_进入按钮"));
    citySelectBtn_->addSubview(arrow);
    citySelectBtn_->addTargetActionForControlEvents(weakSelf<PublicFundQueryViewController>(),
                                                    &PublicFundQueryViewController::showDataPicker, ControlEventTouchUpInside);
    cityRow_->addSubview(citySelectBtn_);
    auto line = std::make_shared<View>(Rect{M, kCityRowHeight - 0.5, C, 0.5});
    line->setBackgroundColor(UIColorExtend::getColor("d5d5d5"));
    cityRow_->addSubview(line);
    headLayout_->addSubview(cityRow_);
}

// Creates the table, then the header and its parts. Several frames start with a y or height of 0
// because updateLayout places them at the end; it touches the button, hint, band and table, so it
// can't be called before they exist.
void PublicFundQueryViewController::initViews() {
    const double W = width(), M = margin(), G = buttonMargin();
    accountTableView_ = LifeAccountTableView::make(Rect{0, 0, W, double(height() - 64)});
    accountTableView_->setAccountType(std::string(kAccountType));
    accountTableView_->setNavController(navigationController());
    view()->addSubview(accountTableView_);

    headLayout_ = std::make_shared<View>(Rect{0, 0, W, 0});
    headLayout_->setBackgroundColor(Color::white());
    initCityLayout();

    nextButton_ = std::make_shared<Button>(Rect{G, 0, W - 2 * G, buttonHeight()});
    UIButtonButtonStyle::setButtonStyleAndTextAndTag(*nextButton_, "1", "免输入一键查询", kQueryTag);
    nextButton_->titleLabel()->setNumberOfLines(0);
    nextButton_->addTargetActionForControlEvents(weakSelf<PublicFundQueryViewController>(),
                                                 &PublicFundQueryViewController::buttonTouch, ControlEventTouchUpInside);
    headLayout_->addSubview(nextButton_);

    hintLabel_ = lifeviews::label(Rect{M, 0, W - 2 * M, 0}, "", 12, "757575");
    hintLabel_->setNumberOfLines(0);
    headLayout_->addSubview(hintLabel_);

    band_ = std::make_shared<View>(Rect{0, 0, W, 33});
    band_->setBackgroundColor(UIColorExtend::getColor("f5f5f5"));
    band_->addSubview(lifeviews::label(Rect{M, 0, W - 2 * M, 33}, localized("public_fund_query_account"), 13));
    headLayout_->addSubview(band_);
    updateLayout();

    // One tap recogniser covers the whole view to close an open menu. The lambda holds a weak
    // reference, so the view doesn't keep its own controller alive, and the delegate passed along
    // lets gestureRecognizerShouldReceiveTouch turn touches away.
    lifeviews::addTap(
        *view(),
        [weak = weakSelf<PublicFundQueryViewController>()] {
            if (auto self = weak.lock()) self->backgroundTap();
        },
        std::weak_ptr<GestureRecognizerDelegate>(sharedAs<PublicFundQueryViewController>()));
}

// Stacks the header from top to bottom and adds up y on the way. With a button margin of 10, a
// button 40 high and a hint 30 high, the button is at 80, the hint at 135 and the band at 175, and
// the header is 208 high. An empty hint takes no height, which moves the band up to 145.
void PublicFundQueryViewController::updateLayout() {
    const double W = width(), M = margin(), G = buttonMargin();
    double y = kCityRowHeight + G;
    nextButton_->setFrame(Rect{G, y, W - 2 * G, buttonHeight()});
    y += buttonHeight() + 15;
    const double hintH = hintLabel_->text().empty() ? 0 : hintLabel_->sizeThatFits({W - 2 * M, 10000}).height;
    hintLabel_->setFrame(Rect{M, y, W - 2 * M, hintH});
    y += hintH + G;
    band_->setFrame(Rect{0, y, W, 33});
    headLayout_->setFrame(Rect{0, 0, W, y + 33});
    // Installed again so that the table takes the form's new height.
    accountTableView_->setTableHeaderView(headLayout_);
}

void PublicFundQueryViewController::queryAccumulationFundCityinfoList() {
    alertManager()->showLoadingMessageOnView("", view());
    auto user = UserContext::getInstance();
    const Bytes request = QueryAccumulationFundCityinfoList::builder()
                              .setCellphone(user->userTelNumber())
                              .setAccessToken(user->userToken())
                              .setType(kAccountType)
                              .build()
                              ->data();
    auto weak = weakSelf<PublicFundQueryViewController>();
    PostUtil::create()->newMsgTypeContentCallBack(kCentreListType, request, [weak](const Value* reply, const std::string& code) {
        // The reply can arrive after the user has left; the weak pointer is then empty and nothing
        // is touched.
        auto self = weak.lock();
        if (!self) return;
        self->alertManager()->hideLoadingView();
        const auto content = lifetext::succeededContent<QueryAccumulationFundCityinfoList::Reply>(reply, code);
        // A failed reply and an empty list end the same way: the query button is disabled and
        // cityIndex_ keeps its value.
        if (!content) {
            self->nextButton_->setEnabled(false);
            return;
        }
        self->cityArray_.assign(content->itemListList().begin(), content->itemListList().end());
        if (self->cityArray_.empty()) {
            self->nextButton_->setEnabled(false);
            return;
        }
        self->nextButton_->setEnabled(true);
        // An open menu takes its row count and titles from cityArray_, which has just been
        // replaced, so it has to read them again.
        if (self->dropDownMenu_ && self->dropDownMenu_->superview()) self->dropDownMenu_->reloadData();
        // Refers into cityArray_, so the vector must not be changed while this reference is in use
        // below.
        const Centre& first = self->cityArray_[0];
        self->citySelectBtn_->setTitleForState(first.pubsysName());
        self->cityIndex_ = 0;
        std::vector<Pubsys> centres;
        for (const Centre& centre : self->cityArray_) centres.push_back(Pubsys::of(centre));
        // The account table gets the centres before its reload, so that the reload can already
        // work with them.
        self->accountTableView_->setPubArray(std::move(centres));
        self->accountTableView_->reloadData();
        self->hintLabel_->setText(first.remark());
        // A centre with status "1" puts its own statusdesc on the button. Otherwise the caption
        // from initViews stays until the user picks a centre.
        if (first.hasStatus() && first.status() == "1")
            UIButtonButtonStyle::setButtonStyleAndTextAndTag(*self->nextButton_, "5", first.statusdesc(), kQueryTag);
        self->updateLayout();
    });
}

void PublicFundQueryViewController::showDataPicker(Control& sender) {
    // A second tap on the centre button leaves the menu that is already open as it is.
    if (dropDownMenu_ && dropDownMenu_->superview() && dropDownMenu_->tag() == sender.tag()) return;
    closeMenu();
    // With no centre or just one there is nothing to choose, so no menu opens.
    if (cityArray_.size() < 2) return;
    const Rect f = citySelectBtn_->frame();
    // The row sits inside a scrolling table header while the menu is added to the screen's view,
    // so the point is converted between the two. The menu starts at the button's middle and is
    // half as wide, which makes the right edges meet: a button from 100 to 300 gives a menu from
    // 200 to 300.
    const Point at = cityRow_->convertPointToView({f.center().x, kCityRowHeight / 2}, view().get());
    dropDownMenu_ = PXDropDownMenu::make(Rect{at.x, at.y, f.width() / 2, double(cityArray_.size()) * PXDropDownMenu::kRowHeight});
    dropDownMenu_->setTag(sender.tag());
    auto self = sharedAs<PublicFundQueryViewController>();
    dropDownMenu_->setMenuDataSource(std::weak_ptr<PXDropDownMenuDataSource>(self));
    dropDownMenu_->setMenuDelegate(std::weak_ptr<PXDropDownMenuDelegate>(self));
    view()->addSubview(dropDownMenu_);
    // Last, because the menu needs its data source to answer for the rows.
    dropDownMenu_->reloadData();
}

std::string PublicFundQueryViewController::dropDownMenuTitleForRowAtIndexPath(PXDropDownMenu& menu, const IndexPath& path) {
    // A foreign tag or a row outside the list gives an empty title instead of an out-of-range
    // access.
    if (menu.tag() != kCityTag || path.row < 0 || path.row >= long(cityArray_.size())) return {};
    return cityArray_[std::size_t(path.row)].pubsysName();
}

void PublicFundQueryViewController::dropDownMenuDidSelectRowAtIndexPath(PXDropDownMenu& menu, const IndexPath& path) {
    if (menu.tag() == kCityTag) chooseCentre(path.row);
    closeMenu();
}

// Makes a row of the list the current centre and brings button caption, hint and layout in line
// with it. An index outside the list changes nothing.
void PublicFundQueryViewController::chooseCentre(long index) {
    if (index < 0 || index >= long(cityArray_.size())) return;
    const Centre& entry = cityArray_[std::size_t(index)];
    citySelectBtn_->setTitleForState(entry.pubsysName());
    cityIndex_ = index;
    if (entry.hasStatus() && entry.status() == "1")
        UIButtonButtonStyle::setButtonStyleAndTextAndTag(*nextButton_, "5", entry.statusdesc(), kQueryTag);
    else
        UIButtonButtonStyle::setButtonStyleAndTextAndTag(*nextButton_, "1", localized("life_btn_query"), kQueryTag);
    hintLabel_->setText(entry.remark());
    updateLayout();
}

// Resetting the pointer after dismissal keeps the rule that a null dropDownMenu_ means no menu;
// calling it with none open does nothing.
void PublicFundQueryViewController::closeMenu() {
    if (dropDownMenu_) dropDownMenu_->dismiss();
    dropDownMenu_.reset();
}

void PublicFundQueryViewController::buttonTouch(Control& sender) {
    closeMenu();
    // Without a list from the server there is no centre to query, and the tap only closes the
    // menu.
    if (sender.tag() == kQueryTag && cityIndex_ != -1 && !cityArray_.empty()) showAuthorizeView();
}

// Shows the notice only while the stored setting is "yes"; with another value the results open
// directly.
void PublicFundQueryViewController::showAuthorizeView() {
    if (UserContext::getInstance()->publicFundAuthShow() != "yes") {
        openResults();
        return;
    }
    authorizeView_ = std::make_shared<NoticeAlertView>("授权", localized("public_fund_authori_alert_content"));
    authorizeView_->setCancelButtonConfirmButton(localized("dialog_cancel"), localized("public_fund_authori_alert_confirm_btn"));
    authorizeView_->setDelegate(std::weak_ptr<NoticeAlertViewDelegate>(sharedAs<PublicFundQueryViewController>()));
    authorizeView_->show();
}

void PublicFundQueryViewController::onNoticeAlertViewClickAtButtonIndex(NoticeAlertView&, long index) {
    // Index 1 is the confirming button. Another index leaves the setting at "yes", so the notice
    // appears again at the next query.
    if (index != 1) return;
    // Stored before the results open, so later queries skip the notice.
    UserContext::getInstance()->setPublicFundAuthShow(std::string("no"));
    openResults();
}

void PublicFundQueryViewController::openResults() {
    if (cityIndex_ < 0 || cityIndex_ >= long(cityArray_.size())) return;
    const Centre& entry = cityArray_[std::size_t(cityIndex_)];
    auto results = std::make_shared<PublicFundResultViewController>();
    // The results screen reads exactly these two keys in its viewDidLoad. If the conversion to
    // JSON gives nothing, an empty string is passed.
    results->setExchangeJsonString(toJson(Value{{"pubsysId", entry.pubsysId()}, {"pubsysName", entry.pubsysName()}}).value_or(""));
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(results, true);
}

bool PublicFundQueryViewController::gestureRecognizerShouldReceiveTouch(GestureRecognizer&, const Touch& touch) {
    // Saved accounts and the list's rows take their own taps.
    for (auto v = touch.view(); v; v = v->superview())
        if (dynamic_cast<const TableViewCell*>(v.get())) return false;
    return true;
}

void PublicFundQueryViewController::backgroundTap() { closeMenu(); }
