/*
 * Runs a petrol card top-up from the choice of company to the record of the payment. The product
 * list builds the form; the card number is then checked with the server, and a card of status "0"
 * may go on to an order. The order's two ids start the payment and name it afterwards, and a
 * successful payment saves the card, sends the finish notice and opens the record.
 * selectedCompany_, carNum_, cardStatus_ and selectedProductBtn_ carry the choices between these
 * steps, so changing the company or card clears the status before a new check.
 */
#include "features/life-payments/petrol/PetrolChargeViewController.h"

#include "app/LifeAccount.h"
#include "app/MyAlertManager.h"
#include "app/NSStringUtils.h"
#include "app/UIButtonButtonStyle.h"
#include "app/UIColorExtend.h"
#include "app/UserContext.h"
#include "shell/AppManager.h"
#include "app/transport/PostUtil.h"
#include "shell/MyWebViewController.h"
#include "features/life-home/accounts/LifeAccountManager.h"
#include "features/life-home/accounts/LifePaymentRecord.h"
#include "features/life-home/bills/LifeText.h"
#include "features/life-home/bills/LifeViews.h"
#include "features/life-payments/petrol/PetrolProductButton.h"
#include "features/life-payments/records/PetrolChargeRecordDetailViewController.h"
#include "features/life-payments/records/ShenghuoRecordNewViewController.h"
#include "messages/life/ChargePetrolCardAccount.pb.h"
#include "messages/life/ChargePetrolFinishNotice.pb.h"
#include "messages/life/GetPetrolCardInfo.pb.h"
#include "messages/life/GetPetrolProductInfo.pb.h"
#include "messages/reply/PortReply.h"
#include "platform/foundation/Settings.h"
#include "platform/net/HttpTask.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TapGestureRecognizer.h"

using namespace platform;
using lifetext::localized;

namespace {

const RegisterViewController<PetrolChargeViewController> registeredPetrolChargeViewController(
    PetrolChargeViewController::kClassName);

using lifeviews::label;

std::shared_ptr<View> rule(double y, double w) { return lifeviews::line(Rect{0, y, w, 0.5}); }

// An empty text passes too, so the callers test the length first.
bool noneButDigits(const std::string& s) { return s.find_first_not_of("0123456789") == std::string::npos; }

// The underline runs under the title alone: the help link's button is wider
// than its two characters, and a rule across the whole button ran on into the
// card link beside it, so that the two read as one link.
void underlinedLink(Button& link, const std::string& title, int tag) {
    const Color blue = UIColorExtend::getColor("0091ea");
    TextAttributes a;
    a.font = Font::systemFontOfSize(12);
    a.foregroundColor = blue;
    a.underlineStyle = UnderlineStyle::Single;
    link.setTitleForState(title, ControlStateNormal);
    link.setTitleColorForState(blue, ControlStateNormal);
    link.setAttributedTitleForState(AttributedString(title, a), ControlStateNormal);
    link.titleLabel()->setFont(Font::systemFontOfSize(12));
    link.setTag(tag);
}

}  // namespace

PetrolChargeViewController::PetrolChargeViewController()
    // The card number's row bottom just clears the keyboard.
    : keyboard_(this, [this](double k) { return double(height()) - kRowHeight - k; }) {}

// A card check still running is cancelled with its handlers, so it does not outlive the screen
// that asked for it.
PetrolChargeViewController::~PetrolChargeViewController() {
    NotificationCenter::defaultCenter().removeObserversOwnedBy(this);
    if (cardInfoRequest_) cardInfoRequest_->clearHandlersAndCancel();
}

// The length rules, the comparison with carNum_ and the request all take the number from here,
// trimmed of what the field's display pattern may add. Before the form is built it is empty.
std::string PetrolChargeViewController::cardNumber() const {
    return numberField_ ? NSStringUtils::trimAll(numberField_->text()) : std::string();
}

// ---- load and the product list ----

void PetrolChargeViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    userContext_ = UserContext::getInstance();
    // A title handed over by the previous screen wins over the general one.
    setTitleString(!NSStringUtils::isEmpty(titleFromLast_) ? *titleFromLast_ : localized("title_petrol_charge"));
    setSoundButtonTitle("");
    lifeviews::imageRightButton(*this, "ic_life_order");
    const double W = width() - 2 * kMargin;
    contentWidth_ = W;
    scrollView_ = std::make_shared<ScrollView>(Rect{0, 0, double(width()), double(height() - 64)});
    view()->addSubview(scrollView_);
    contentView_ = std::make_shared<View>(Rect{kMargin, 0, W, double(height() - 64)});
    scrollView_->addSubview(contentView_);
    // A tap on the background ends editing and closes the menu. This screen is also the
    // recogniser's delegate, so that taps on the menu's rows can be left to the menu.
    lifeviews::addTap(
        *view(),
        [weak = weakSelf<PetrolChargeViewController>()] {
            if (auto self = weak.lock()) self->backgroundTap();
        },
        std::weak_ptr<GestureRecognizerDelegate>(sharedAs<PetrolChargeViewController>()));
    lifeRecord_ = std::make_shared<LifePaymentRecord>();
    // The form is not built here but when the product list has come, since it needs a company to
    // show.
    requestProductList();
}

void PetrolChargeViewController::viewWillAppear(bool animated) {
    PelixBaseViewController::viewWillAppear(animated);
    // Runs between appearing and disappearing, so a keyboard raised on a screen pushed over this
    // one does not move this form.
    keyboard_.start(view());
}

void PetrolChargeViewController::viewWillDisappear(bool animated) {
    keyboard_.stop();
    PelixBaseViewController::viewWillDisappear(animated);
}

void PetrolChargeViewController::requestProductList() {
    alertManager()->showLoadingMessageOnView("", view());
    auto request = GetPetrolProductInfo::builder().setCellphone(userContext_->userTelNumber()).setAccessToken(userContext_->userToken()).build();
    PostUtil::create()->newMsgTypeContentCallBack(kProductType, request->data(), [weak = weakSelf<PetrolChargeViewController>()](const Value* reply, const std::string& code) {
        auto self = weak.lock();
        if (!self) return;
        self->alertManager()->hideLoadingView();
        // No reply from the network and a reply that reports failure both leave the error view,
        // but with different messages.
        if (code != "1") {
            self->showErrorMessageView(true);
            MyAlertManager::showAlertMessage(localized("network_fail"));
            return;
        }
        if (!lifetext::succeeded(reply, code)) {
            MyAlertManager::showAlertMessage(localized("fetch_data_failed"));
            self->showErrorMessageView(true);
            return;
        }
        const auto content = messages::readPortReply<GetPetrolProductInfo::Reply>(reply).content;
        // The new list replaces the old one, so asking again does not double the companies.
        self->petroCompanyInfoList_.clear();
        self->buttonDesc_ = content.buttondesc();
        for (const auto& item : content.itemListList()) {
            PetroCompanyInfo company;
            company.updateWidthDict(item);
            self->petroCompanyInfoList_.push_back(company);
        }
        if (self->petroCompanyInfoList_.empty()) {
            self->showEmptyMessageView(true);
            return;
        }
        // The first company is chosen beforehand. It must be set before the form is built, because
        // the form reads its name and products without a check.
        self->selectedCompany_ = self->petroCompanyInfoList_.front();
        self->initContentViews();
    });
}

// ---- the form ----

void PetrolChargeViewController::initContentViews() {
    // A later product list must not lay a second form over the first one.
    if (formBuilt_) return;
    formBuilt_ = true;
    const double W = contentWidth_, B = contentWidth();
    auto weak = weakSelf<PetrolChargeViewController>();
    // Sends the button's taps to buttonTouch, which tells the buttons apart by tag, so a button
    // passed here needs its tag set.
    auto tapped = [&](const std::shared_ptr<Button>& b) {
        b->addTargetActionForControlEvents(weak, &PetrolChargeViewController::buttonTouch, ControlEventTouchUpInside);
    };

    companyRow_ = std::make_shared<View>(Rect{0, 0, W, kRowHeight});
    companyRow_->addSubview(label(Rect{0, 0, 50, kRowHeight}, localized("label_company"), 12));
    // From 86, a width of W - 110 ends at W - 24, just where the arrow starts.
    petrolCoName_ = label(Rect{86, 0, W - 110, kRowHeight}, selectedCompany_->companyName.value_or(""), 16);
    companyRow_->addSubview(petrolCoName_);
    auto arrow = std::make_shared<ImageView>(Rect{W - 24, 23, 24, 24});
    arrow->setImage(Image::named("5_进入按钮"));
    companyRow_->addSubview(arrow);
    auto companyButton = std::make_shared<Button>(Rect{86, 0, W - 86, kRowHeight});
    LayoutCheck::allow(companyButton, LayoutCheck::MayBeBlank, "the touch area over the company's name and its arrow");  // the touch area over the name and its arrow
    companyButton->setTag(kCompanyTag);
    tapped(companyButton);
    companyRow_->addSubview(companyButton);
    companyRow_->addSubview(rule(69.5, W));
    contentView_->addSubview(companyRow_);

    auto numberRow = std::make_shared<View>(Rect{0, kRowHeight, W, kRowHeight});
    // Caption, field and saved-card button keep above the owner's line at 50;
    // the field runs from its caption to the saved-card button, so that a whole
    // formatted number shows.
    const double ownerY = 50, savedX = B - 30;
    numberRow->addSubview(label(Rect{0, 0, 50, ownerY}, localized("label_petro_card_num"), 12));
    // Starts 6 after the 50-wide caption and stops 4 before the saved-card button.
    numberField_ = std::make_shared<TextField>(Rect{56, 0, savedX - 4 - 56, ownerY});
    numberField_->setDigitPattern(std::string(kCardNumFormat));
    numberField_->setPlaceholder(localized("msg_input_petrol_card_num"));
    numberField_->setFont(Font::systemFontOfSize(16));
    numberField_->setKeyboardType(KeyboardType::NumberPad);
    numberField_->setReturnKeyType(ReturnKeyType::Done);
    numberField_->setAutocorrectionType(TextAutocorrectionType::No);
    numberField_->setAutocapitalizationType(TextAutocapitalizationType::None);
    numberField_->setClearButtonMode(TextFieldViewMode::WhileEditing);
    numberField_->setDelegate(std::weak_ptr<TextFieldDelegate>(sharedAs<PetrolChargeViewController>()));
    // A number pad has no return key, so this bar above the keyboard offers the button that ends
    // typing.
    auto bar = std::make_shared<View>(Rect{0, 0, double(width()), 44});
    bar->setBackgroundColor(UIColorExtend::getColor("f5f5f5"));
    auto done = std::make_shared<Button>(Rect{double(width()) - 80, 0, 80, 44});
    done->setTitleForState(localized("confirm"));
    done->setTitleColorForState(UIColorExtend::getColor("0091ea"));
    done->addTargetActionForControlEvents(
        [weak](Control&) {
            if (auto self = weak.lock()) self->doneWithNumberPad();
        },
        ControlEventTouchUpInside);
    bar->addSubview(done);
    numberField_->setInputAccessoryView(bar);
    numberRow->addSubview(numberField_);
    auto saved = std::make_shared<Button>(Rect{savedX, 0, 30, ownerY});
    saved->setImageForState(Image::named("ic_life_account"));
    saved->setTag(kSavedCardTag);
    saved->setAccessibilityLabel("ic_life_account");
    tapped(saved);
    numberRow->addSubview(saved);
    // Filled by the card check: the holder's name for a usable card, the reason in another colour
    // for one that is not.
    cardOwnerLabel_ = label(Rect{0, ownerY, W, 20}, "", 12);
    cardOwnerLabel_->setTextAlignment(TextAlignment::Right);
    cardOwnerLabel_->setUserInteractionEnabled(false);
    numberRow->addSubview(cardOwnerLabel_);
    numberRow->addSubview(rule(69.5, W));
    contentView_->addSubview(numberRow);

    chargeInputLabel_ = label(Rect{0, 140, 50, 40}, localized("label_charge_amount"), 12);
    contentView_->addSubview(chargeInputLabel_);

    chargeGroupView_ = std::make_shared<View>(Rect{0, 0, B, 0});
    chargeGroupView_->addSubview(label(Rect{0, 5, 15, 20}, "*", 12));
    chargeGroupView_->addSubview(label(Rect{15, 5, W, 20}, localized("label_invoice_not_provide"), 12));
    chargeGroupView_->addSubview(label(Rect{0, 28, 15, 30}, "*", 12, "fb6f5e"));
    auto process = label(Rect{15, 28, W, 30}, localized("label_charge_process_hint"), 12, "fb6f5e");
    // Zero means no limit on lines, so a long hint wraps within its 30 points of height.
    process->setNumberOfLines(0);
    chargeGroupView_->addSubview(process);
    chargeBtn_ = std::make_shared<Button>(Rect{22, 78, W - 44, buttonHeight()});
    UIButtonButtonStyle::setButtonStyleAndTextAndTag(*chargeBtn_, "1", localized("charge"), kChargeTag);
    tapped(chargeBtn_);
    chargeGroupView_->addSubview(chargeBtn_);
    // The button starts at 78 and has 35 of free space below it. The y of 0 is provisional:
    // createPetrolProductGridView moves the group under the grid.
    chargeGroupView_->setFrame(Rect{0, 0, B, 78 + buttonHeight() + 35});
    contentView_->addSubview(chargeGroupView_);

    bottomView_ = std::make_shared<View>(Rect{0, 0, B, 65});
    // The two links meet in the middle: help ends at W / 2, where the buy-card link begins.
    auto help = std::make_shared<Button>(Rect{W / 2 - 60, 0, 60, 30});
    underlinedLink(*help, localized("msg_see_help"), kHelpTag);
    tapped(help);
    bottomView_->addSubview(help);
    // The product reply may bring its own text for this link; the local one stands in when that is
    // empty.
    if (buttonDesc_.empty()) buttonDesc_ = localized("msg_i_want_buy_card");
    // Measured at size 12, the size underlinedLink sets; change both together or the title no
    // longer fits its button.
    buyCardButton_ = std::make_shared<Button>(Rect{W / 2, 0, NSStringUtils::getLabelWidthForFontSize(buttonDesc_, 12), 30});
    underlinedLink(*buyCardButton_, buttonDesc_, kBuyCardTag);
    tapped(buyCardButton_);
    bottomView_->addSubview(buyCardButton_);
    for (const auto& link : {help, buyCardButton_})
        LayoutCheck::allow(link, LayoutCheck::ColoursGiven,
                           "both links: title colour \"0091ea\" with a single underline over the whole title, font 12, "
                           "no background, on the screen's white");
    contentView_->addSubview(bottomView_);
    // Comes last, because it restyles the charge button and places the group and the links made
    // above.
    createPetrolProductGridView();
}

// Builds the product grid of the chosen company and lays out again what stands below it. It runs
// once with the form and again on a change of company, and it preselects the first product.
void PetrolChargeViewController::createPetrolProductGridView() {
    const double W = contentWidth_, B = contentWidth();
    // The old choice belongs to the former company. Without the reset, a company with no products
    // would leave that product ready to be ordered.
    selectedProductBtn_.reset();
    productButtons_.clear();
    if (petrolProductGridView_) petrolProductGridView_->removeFromSuperview();
    // Three columns with two gaps of 22 fill the width. With W = 344, c is 100 and d is 60, so the
    // fifth product (i = 4) stands in column 1 of row 1, at x = 122 and y = 80.
    const double c = (W - 44) / 3, d = 0.6 * c;
    petrolProductGridView_ = std::make_shared<View>(Rect{0, 180, W, 0});
    auto line = rule(d, W);
    petrolProductGridView_->addSubview(line);
    const auto& products = selectedCompany_->productList;
    auto weak = weakSelf<PetrolChargeViewController>();
    for (std::size_t i = 0; i < products.size(); ++i) {
        auto button = std::make_shared<PetrolProductButton>(
            Rect{(c + 22) * double(i % 3), (d + 20) * double(i / 3), c, d});
        button->updatePetrolProduct(products[i]);
        button->setTag(long(i));
        if (i == 0) {
            button->onSelectStateChanged(true);
            selectedProductBtn_ = button;
        }
        button->addTargetActionForControlEvents(weak, &PetrolChargeViewController::productButtonTouched, ControlEventTouchUpInside);
        petrolProductGridView_->addSubview(button);
        productButtons_.push_back(button);
        // The line moves down with each button and ends 30 below the last row: with d = 60 and
        // five products it lies at 80 + 60 + 30 = 170, and the grid is 170.5 high. Without
        // products it stays at d.
        line->setFrame(Rect{0, button->frame().y() + d + 30, W, 0.5});
    }
    petrolProductGridView_->setFrame(Rect{0, 180, W, line->frame().y() + 0.5});
    contentView_->addSubview(petrolProductGridView_);

    // Charging is offered for an open company that has a product. Otherwise the button takes style
    // "5" and shows the company's own status text, or the maintenance text if there is none. The
    // tag is the same in both cases.
    if (selectedCompany_->isOpen() && !products.empty()) {
        UIButtonButtonStyle::setButtonStyleAndTextAndTag(*chargeBtn_, "1", localized("charge"), kChargeTag);
    } else {
        const std::string desc = selectedCompany_->statusdesc.value_or("");
        UIButtonButtonStyle::setButtonStyleAndTextAndTag(*chargeBtn_, "5", desc.empty() ? localized("life_btn_maintaining") : desc, kChargeTag);
    }
    const double gridBottom = 180 + petrolProductGridView_->frame().height();
    Rect group = chargeGroupView_->frame();
    group.origin.y = gridBottom;
    chargeGroupView_->setFrame(group);
    double bottomY = gridBottom + group.height() + buttonMargin();
    // The links sit at the bottom of the visible area unless the form reaches further. At a height
    // of 667 the floor is 538: a bottomY of 500 becomes 538, while 600 stays and the content
    // scrolls to 665.
    const double floor = double(height() - 64) - 65;
    if (bottomY < floor) bottomY = floor;
    bottomView_->setFrame(Rect{0, bottomY, double(width()), 65});
    contentView_->setFrame(Rect{kMargin, 0, B, bottomY + 65});
    scrollView_->setContentSize(Size{double(width()), bottomY + 65});
}

// Works like a radio group: tapping the chosen product again does not unselect it. The loop finds
// the shared pointer that belongs to the sender, which arrives as a plain reference.
void PetrolChargeViewController::productButtonTouched(Control& sender) {
    if (&sender == selectedProductBtn_.get()) return;
    for (const auto& button : productButtons_) {
        if (button.get() != &sender) continue;
        if (selectedProductBtn_) selectedProductBtn_->onSelectStateChanged(false);
        button->onSelectStateChanged(true);
        selectedProductBtn_ = button;
    }
}

// ---- the buttons ----

void PetrolChargeViewController::endNumberEditing() {
    if (numberField_ && numberField_->isFirstResponder()) numberField_->resignFirstResponder();
}

void PetrolChargeViewController::closeMenu() {
    if (dropDownMenu_) dropDownMenu_->dismiss();
    dropDownMenu_.reset();
}

void PetrolChargeViewController::buttonTouch(Control& sender) {
    // Leaving the field starts a quiet card check through textFieldDidEndEditing, which drops the
    // status of a changed number before the charge case below reads it.
    endNumberEditing();
    switch (sender.tag()) {
        case kCompanyTag: {
            // A second tap on the company row leaves the open menu as it is.
            if (dropDownMenu_ && dropDownMenu_->superview() && dropDownMenu_->tag() == kCompanyTag) return;
            closeMenu();
            // With a single company there is nothing to choose.
            if (petroCompanyInfoList_.size() < 2) return;
            const Rect name = petrolCoName_->frame();
            // Covers the right half of the name, from the middle of the row downwards, at 40 per
            // company: three companies make it 120 high.
            dropDownMenu_ = PXDropDownMenu::make(Rect{name.x() + name.width() / 2, companyRow_->frame().y() + kRowHeight / 2,
                                                      name.width() / 2, 40 * double(petroCompanyInfoList_.size())});
            dropDownMenu_->setTag(kCompanyTag);
            auto self = sharedAs<PetrolChargeViewController>();
            // The data source must be set before reloadData, which fills the rows from it.
            dropDownMenu_->setMenuDataSource(std::weak_ptr<PXDropDownMenuDataSource>(self));
            dropDownMenu_->setMenuDelegate(std::weak_ptr<PXDropDownMenuDelegate>(self));
            dropDownMenu_->reloadData();
            contentView_->addSubview(dropDownMenu_);
            return;
        }
        case kSavedCardTag: {
            auto picker = std::make_shared<LifeAccountPicker>();
            picker->setAccountType(std::string("petrol"));
            picker->setDelegate(std::weak_ptr<LifeAccountPickerDelegate>(sharedAs<PetrolChargeViewController>()));
            if (auto nav = navigationController()) nav->pushViewControllerAnimated(picker, true);
            return;
        }
        case kChargeTag:
            // A card already found good goes straight to the order. Otherwise it is checked with
            // prompt set, and a good answer then continues to the order by itself.
            if (cardStatus_ == std::optional<std::string>("0")) startChargeCard();
            else requestCardInfo(true);
            return;
        case kHelpTag: openPage(localized("msg_see_help"), "life.web_host", "/app/oilCard/index.html"); return;
        case kBuyCardTag: openPage(localized("msg_i_want_buy_card"), "life.petrol_activity_host", "/Activity_JiaYouKa"); return;
        default: return;
    }
}

void PetrolChargeViewController::openPage(const std::string& title, const std::string& hostSetting, const std::string& path) {
    // Only the configured hosts, over HTTPS.
    auto web = std::make_shared<MyWebViewController>();
    web->setExchangeJsonString(toJsonWithTitleAndUrl(title, "https://" + Settings::shared().string(hostSetting) + path));
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(web, true);
}

void PetrolChargeViewController::rightButtonTouch(Control&) {
    auto records = std::make_shared<ShenghuoRecordNewViewController>();
    records->setShenghuoType("petrol");
    records->setHidesBottomBarWhenPushed(true);
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(records, true);
}

long PetrolChargeViewController::dropDownMenuNumberOfRows(PXDropDownMenu& menu) {
    return menu.tag() == kCompanyTag ? long(petroCompanyInfoList_.size()) : 0;
}

std::string PetrolChargeViewController::dropDownMenuTitleForRowAtIndexPath(PXDropDownMenu& menu, const IndexPath& path) {
    // The cast turns a negative row into a huge number, so this one comparison refuses rows on
    // both sides of the range.
    if (menu.tag() != kCompanyTag || std::size_t(path.row) >= petroCompanyInfoList_.size()) return "";
    return petroCompanyInfoList_[std::size_t(path.row)].companyName.value_or("");
}

// Changes the choice and the shown name, nothing more; the callers rebuild the grid and clear the
// card's state themselves.
void PetrolChargeViewController::selectCompany(const PetroCompanyInfo& company) {
    selectedCompany_ = company;
    petrolCoName_->setText(company.companyName.value_or(""));
}

void PetrolChargeViewController::clearCardState() {
    cardStatus_.reset();
    cardStatusDes_.reset();
}

void PetrolChargeViewController::dropDownMenuDidSelectRowAtIndexPath(PXDropDownMenu& menu, const IndexPath& path) {
    if (menu.tag() != kCompanyTag || std::size_t(path.row) >= petroCompanyInfoList_.size()) return;
    const PetroCompanyInfo& company = petroCompanyInfoList_[std::size_t(path.row)];
    // Choosing the same company again keeps the selected product and the finished card check.
    if (company.companyId == selectedCompany_->companyId) return;
    selectCompany(company);
    createPetrolProductGridView();
    // The number in the field stays, but its check was made for the former company. Forgetting
    // number and status keeps requestCardInfo from taking the card as already checked.
    carNum_.clear();
    cardOwnerLabel_->setText("");
    clearCardState();
    requestCardInfo(false);
}

void PetrolChargeViewController::lifeAccountPickerDidFinishPick(LifeAccountPicker&, const std::shared_ptr<LifeAccount>& account) {
    if (!account || !numberField_) return;
    numberField_->setText(account->accountId());
    // A saved card brings its company along. If the list has that company it is selected before
    // the check, because the request sends the selected company's id.
    if (std::optional<std::string>(account->pubsysId()) != selectedCompany_->companyId) {
        for (const auto& company : petroCompanyInfoList_)
            if (company.companyId == std::optional<std::string>(account->pubsysId())) {
                selectCompany(company);
                break;
            }
        createPetrolProductGridView();
    }
    // The number was set by code and not typed, so the old status is dropped and the check started
    // here rather than on leaving the field.
    clearCardState();
    requestCardInfo(false);
}

// ---- keyboard and taps ----

void PetrolChargeViewController::doneWithNumberPad() { endNumberEditing(); }

bool PetrolChargeViewController::textFieldShouldReturn(TextField& field) {
    field.resignFirstResponder();
    return true;
}

void PetrolChargeViewController::textFieldDidBeginEditing(TextField&) {
    // The number is about to change, so the answer for the old one is no longer wanted; leaving
    // the field starts a new check.
    if (cardInfoRequest_ && !cardInfoRequest_->isFinished()) {
        cardInfoRequest_->clearHandlersAndCancel();
        // A cancelled check hears nothing: it must not stay running or loading.
        checkingCard_ = false;
        alertManager()->hideLoadingView();
    }
}

// The check starts as soon as the field is left. It is quiet: a malformed number clears the
// holder's line without a message.
void PetrolChargeViewController::textFieldDidEndEditing(TextField&) { requestCardInfo(false); }

void PetrolChargeViewController::backgroundTap() {
    endNumberEditing();
    closeMenu();
}

// Climbs from the touched view through its parents. A touch on a label inside a menu row reaches
// the cell on the way and is refused here, so the row gets it instead of the background tap.
bool PetrolChargeViewController::gestureRecognizerShouldReceiveTouch(GestureRecognizer&, const Touch& touch) {
    for (auto v = touch.view(); v; v = v->superview())
        if (dynamic_cast<const TableViewCell*>(v.get())) return false;
    return true;
}

// ---- the card check ----

std::optional<std::string> PetrolChargeViewController::cardNumberRefusal(const std::string& companyId, const std::string& number) {
    // What is returned is the key of a message, to be localized by the caller; no value means that
    // the number is accepted.
    if (number.empty()) return std::string("msg_input_petrol_card_num");
    // Company "1" takes 19 digits beginning with 100011, company "2" takes 16 beginning with 9. A
    // 16-digit number under company "1" is told about its length, as that is tested before the
    // format. For other ids it is enough that the number is not empty.
    if (companyId == "1") {
        if (number.size() != 19) return std::string("msg_input_19_card_num");
        // Searching backwards from position 0 can match only at the start, so this tests the
        // prefix.
        if (!noneButDigits(number) || number.rfind("100011", 0) != 0) return std::string("msg_card_num_wrong_format");
    } else if (companyId == "2") {
        if (number.size() != 16) return std::string("msg_input_16_card_num");
        if (!noneButDigits(number) || number[0] != '9') return std::string("msg_card_num_wrong_format");
    }
    return std::nullopt;
}

// No value is the good case. Without a chosen company the id is empty, and then only an empty
// number is refused.
std::optional<std::string> PetrolChargeViewController::checkCardNumIsInValid() const {
    return cardNumberRefusal(selectedCompany_ ? selectedCompany_->companyId.value_or("") : "", cardNumber());
}

// prompt is true when the charge button asked: a refused number is then explained, and a good card
// goes on to the order. Checks started by leaving the field or by a new company or card pass
// false.
void PetrolChargeViewController::requestCardInfo(bool prompt) {
    // One check at a time. The flag has to be lowered on each way out, here, in takeCardReply and
    // when editing cancels the request, or later checks would return at this line.
    if (checkingCard_ || !selectedCompany_) return;
    checkingCard_ = true;
    const std::string number = cardNumber();
    if (auto refusal = checkCardNumIsInValid()) {
        checkingCard_ = false;
        if (prompt) MyAlertManager::showAlertMessage(localized(*refusal));
        cardOwnerLabel_->setText("");
        clearCardState();
        return;
    }
    // The same number with a known status is not asked again; for status "1" the stored
    // explanation is repeated if the user asked.
    if (number == carNum_ && cardStatus_) {
        if (prompt && cardStatus_ == std::optional<std::string>("1")) MyAlertManager::showAlertMessage(cardStatusDes_.value_or(""));
        checkingCard_ = false;
        return;
    }
    clearCardState();
    if (cardInfoRequest_ && !cardInfoRequest_->isFinished()) cardInfoRequest_->clearHandlersAndCancel();
    // From here on the reply and the order use this copy, so they speak of the number that was
    // checked and not of what the field holds later.
    carNum_ = number;
    cardOwnerLabel_->setText("");
    alertManager()->showLoadingMessageOnView(localized("msg_checking_card"), view());
    auto request = GetPetrolCardInfo::builder()
                       .setCellphone(userContext_->userTelNumber())
                       .setAccessToken(userContext_->userToken())
                       .setPubsysId(selectedCompany_->companyId.value_or(""))
                       .setAccount(number)
                       .build();
    cardInfoRequest_ = PostUtil::create()->newMsgTypeContentCallBack(
        kCardType, request->data(), [weak = weakSelf<PetrolChargeViewController>(), prompt](const Value* reply, const std::string& code) {
            if (auto self = weak.lock()) self->takeCardReply(reply, code, prompt);
        });
}

// Sorts the answer into four cases: a card with a status, a refusal with the server's message, an
// answer without content, and a network failure. The last three show a message even for a quiet
// check.
void PetrolChargeViewController::takeCardReply(const Value* reply, const std::string& code, bool prompt) {
    alertManager()->hideLoadingView();
    // Read before the success test, because the refusal branch needs the message in the head.
    const auto card = messages::readPortReply<GetPetrolCardInfo::Reply>(reply);
    if (lifetext::succeeded(reply, code)) {
        cardStatus_ = lifetext::ifGiven(card.content.hasStatus(), card.content.status());
        cardStatusDes_ = lifetext::ifGiven(card.content.hasStatusdesc(), card.content.statusdesc());
        const std::string& name = card.content.name();
        // Prepared for an unusable card as well, but saved only after a successful payment.
        lifeAccount_ = LifeAccount::createEntity();
        lifeAccount_->setPubsysId(selectedCompany_->companyId.value_or(""));
        lifeAccount_->setType("petrol");
        lifeAccount_->setPubsysName(selectedCompany_->companyName.value_or(""));
        lifeAccount_->setAccountId(carNum_);
        lifeAccount_->setAccountName(name);
        if (cardStatus_ == std::optional<std::string>("0")) {
            cardOwnerLabel_->setText(name);
            cardOwnerLabel_->setTextColor(UIColorExtend::getColor("313131"));
            // This branch returns early, so it lowers the flag itself instead of reaching the last
            // line.
            checkingCard_ = false;
            if (prompt) startChargeCard();
            return;
        }
        const std::string desc = cardStatusDes_.value_or("");
        // The name "A" with the description "B" shows as "A-B"; without a name the description
        // stands alone.
        cardOwnerLabel_->setText(name.empty() ? desc : name + "-" + desc);
        cardOwnerLabel_->setTextColor(UIColorExtend::getColor("fb6f5e"));
        if (prompt) MyAlertManager::showAlertMessage(desc);
    } else if (code == "1" && reply) {
        // The server's own words are preferred; the general text is for a refusal that gives none.
        const std::string& message = card.head.resultMsg();
        MyAlertManager::showAlertMessage(message.empty() ? localized("msg_card_check_failed") : message);
    } else if (code == "1") {
        MyAlertManager::showAlertMessage(localized("msg_card_check_failed"));
    } else {
        MyAlertManager::showAlertMessage(localized("network_fail"));
    }
    checkingCard_ = false;
}

// ---- order, payment and finish ----

void PetrolChargeViewController::startChargeCard() {
    // There is no selected product when the company's product list is empty, and then no order is
    // sent.
    if (!selectedProductBtn_ || !selectedCompany_) return;
    const PetroProduct& product = selectedProductBtn_->product();
    // The record is filled while the choices are at hand; its snid follows in chargeFinish, once
    // the order and payment are through.
    lifeRecord_->pubsysId = selectedCompany_->companyId;
    lifeRecord_->account = carNum_;
    lifeRecord_->accountName = selectedCompany_->companyName;
    lifeRecord_->payment = product.finaprice;
    lifeRecord_->productName = product.mename;
    // This message covers the window, not just this screen's view, while the order is made.
    alertManager()->showWindowLoadingMessage(localized("msg_generating_order"));
    auto request = ChargePetrolCardAccount::builder()
                       .setCellphone(userContext_->userTelNumber())
                       .setAccessToken(userContext_->userToken())
                       .setPubsysId(selectedCompany_->companyId.value_or(""))
                       .setAccount(carNum_)
                       .setProdid(product.proid.value_or(""))
                       .build();
    PostUtil::create()->newMsgTypeContentCallBack(kOrderType, request->data(), [weak = weakSelf<PetrolChargeViewController>()](const Value* reply, const std::string& code) {
        if (auto self = weak.lock()) self->takeOrderReply(reply, code);
    });
}

void PetrolChargeViewController::takeOrderReply(const Value* reply, const std::string& code) {
    alertManager()->hideLoadingView();
    if (code != "1") {
        MyAlertManager::showAlertMessage(localized("network_fail"));
        return;
    }
    if (lifetext::succeeded(reply, code)) {
        const auto order = messages::readPortReply<ChargePetrolCardAccount::Reply>(reply).content;
        sessionId_ = order.sessionId();
        sequenceId_ = order.snId();
        // Both ids are needed: sessionId_ starts the payment, and sequenceId_ names the order in
        // the finish notice and the record.
        if (!sessionId_.empty() && !sequenceId_.empty()) {
            zendalPay();
            return;
        }
    }
    // Reached by a refused order and also by a successful reply that lacks one of the ids.
    MyAlertManager::showAlertMessage(localized("msg_generate_order_failed"));
}

void PetrolChargeViewController::zendalPay() { AppManager::defaultManager()->InitQuorinLibAndController(sessionId_, sharedAs<ViewController>()); }

void PetrolChargeViewController::QuorinInterfaceDidFinishWithData(const std::shared_ptr<ViewController>&, const Value* data) {
    // A missing result counts as the user's cancelling and is told apart from a failed payment;
    // the card is not saved in either case.
    if (!data) {
        MyAlertManager::showAlertMessage(localized("operation_cancel"));
        return;
    }
    // Only a result that says so is a payment; an error or the bare return data is not.
    if (!data->is_object() || data->contains("Error") || !data->contains("Success")) {
        // A result holding both "Success" and "Error" ends here too, as does one that is not an
        // object.
        MyAlertManager::showAlertMessage(localized("msg_pay_failed"));
        return;
    }
    // Saved after the payment, so a card that was merely checked does not join the list offered by
    // the picker. The account is null if no check has succeeded yet.
    if (lifeAccount_) LifeAccountManager::defaultManager()->saveLifeAccount(*lifeAccount_);
    chargeFinish();
}

// Tells the server that the order named by sequenceId_ is finished, then opens its record once the
// answer, good or bad, has come.
void PetrolChargeViewController::chargeFinish() {
    alertManager()->showLoadingMessageOnView(localized("msg_check_pay_status"), view());
    auto request = ChargePetrolFinishNotice::builder()
                       .setCellphone(userContext_->userTelNumber())
                       .setAccessToken(userContext_->userToken())
                       .setPubsysId(selectedCompany_ ? selectedCompany_->companyId.value_or("") : "")
                       .setSnId(sequenceId_)
                       .build();
    PostUtil::create()->newMsgTypeContentCallBack(kFinishType, request->data(), [weak = weakSelf<PetrolChargeViewController>()](const Value*, const std::string&) {
        auto self = weak.lock();
        if (!self) return;
        // The record opens whatever the notice's outcome.
        self->alertManager()->hideLoadingView();
        // The order's number is added before the record is handed to the detail screen.
        self->lifeRecord_->snid = self->sequenceId_;
        auto detail = std::make_shared<PetrolChargeRecordDetailViewController>();
        detail->setLifeRecord(self->lifeRecord_);
        if (auto nav = self->navigationController()) nav->pushViewControllerAnimated(detail, true);
    });
}
