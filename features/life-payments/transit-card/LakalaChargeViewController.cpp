/*
 * Runs the screen that tops up the transit card in a band. Scanning, connecting and opening a
 * channel lead to reloadCardInfo, which fills eCardInfo_, the value the buttons test for a card. A
 * charge first looks for an unfinished order, otherwise orders and takes payment; then it prepares
 * the load, fetches MAC2, credits the card and confirms or revokes. Blocking reader and chip calls
 * run on the global queue and their results come back to the main queue, where a weak reference
 * tells whether the screen still exists.
 */
#include "features/life-payments/transit-card/LakalaChargeViewController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/MyAlertManager.h"
#include "app/NSStringUtils.h"
#include "app/UIButtonButtonStyle.h"
#include "app/UIColorExtend.h"
#include "app/UserContext.h"
#include "shell/AppManager.h"
#include "features/life-home/bills/LifeText.h"
#include "features/life-home/bills/LifeViews.h"
#include "features/life-home/bills/PayLimitHint.h"
#include "features/life-payments/transit-card/CardCompanyClient.h"
#include "features/life-payments/transit-card/ECardCommands.h"
#include "features/life-payments/transit-card/ECardText.h"
#include "features/life-payments/transit-card/LakalaPayRecordsViewController.h"
#include "platform/device/cardreader/SEChannel.h"
#include "platform/device/cardreader/SEReader.h"
#include "platform/device/cardreader/SESession.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Application.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "platform/ui/kit/RadioButton.h"

using namespace platform;
using lifetext::localized;

namespace {

const RegisterViewController<LakalaChargeViewController> registeredLakalaChargeViewController(
    LakalaChargeViewController::kClassName);

// The first two are in yuan and the load limit in fen, so 100000 there is the same 1000 yuan.
constexpr long kMinAmount = 5, kMaxCardYuan = 1000;
constexpr long long kMaxLoadFen = 100000;

// The value is passed as a double, so spec must be a floating-point format, "%.0f" for whole
// figures. The first place from the list that occurs is replaced: "Pay %@ yuan" with 50 becomes
// "Pay 50 yuan". A text without a place gets the figure at its end.
std::string formatted(const std::string& key, const char* spec, double value) {
    // The key's text carries one "%@" or "%d"/"%.2f"-style place for the figure.
    std::string text = localized(key);
    char figure[64];
    std::snprintf(figure, sizeof figure, spec, value);
    for (const char* place : {"%@", "%.2f", "%d", "%ld", "%f"}) {
        const auto at = text.find(place);
        if (at != std::string::npos) return text.replace(at, std::string(place).size(), figure);
    }
    return text + figure;
}

std::string balanceText(double yuan) { return formatted("band_card_balance", "%.2f", yuan); }

// The empty test is needed because find_first_not_of also finds nothing in empty text.
bool nonEmptyDigits(const std::string& s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos; }
bool allHex(const std::string& s) { return !s.empty() && s.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos; }

// A channel's transmit as the chip commands take it.
ECardCommands::Transmit transmitOn(std::shared_ptr<SEChannel> channel) {
    // The function shares ownership of the channel, so a command sequence on another thread keeps
    // its own channel even when channel_ is replaced meanwhile.
    return [channel](const Bytes& command) -> std::optional<Bytes> {
        // Tested before each command; a closed channel looks to ECardCommands like a card that
        // gave no answer.
        if (!channel || channel->isClosed()) return std::nullopt;
        return channel->transmit(command);
    };
}

std::string textOf(const Value& json, const char* key) { return lifetext::textOrEmpty(json, key); }

}  // namespace

LakalaChargeViewController::LakalaChargeViewController()
    // The charge button stays 5 points above the keyboard.
    : keyboard_(this, [this](double k) {
          // Gives the room left between the first button, with its gap, and the keyboard. A 600
          // point view with the group at 250, a 216 point keyboard and a 44 point button leaves
          // 600 - 250 - 216 - 44 - 5 = 85. The views do not exist yet when this function is made,
          // hence the null checks.
          const double h = view() ? view()->frame().height() : 0;
          const double top = payGroupView_ ? payGroupView_->frame().y() : 0;
          return h - top - k - buttonHeight() - 5;
      }) {}

LakalaChargeViewController::~LakalaChargeViewController() {
    NotificationCenter::defaultCenter().removeObserversOwnedBy(this);
    // Drops a scan timer that is still waiting; scanDevices registers it under this object for
    // that purpose.
    RunLoop::main().cancelPerformRequests(this);
}

// ---- appearing ----

void LakalaChargeViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    initViews();
    setTitleString(localized("band_charge_title"));
    setAutomaticallyAdjustsScrollViewInsets(false);
    userContext_ = UserContext::getInstance();
    reader_ = &CardReader::shared();
    // The shared reader gets a weak reference and so does not keep the screen alive. This cannot
    // move to the constructor, where no shared pointer to the object exists yet.
    reader_->setDelegate(std::weak_ptr<CardReaderDelegate>(sharedAs<LakalaChargeViewController>()));
}

void LakalaChargeViewController::viewWillAppear(bool animated) {
    PelixBaseViewController::viewWillAppear(animated);
    reader_->bluetoothState();  // readies Bluetooth
    // Paired with the stop in viewWillDisappear, so the keyboard is followed only while the screen
    // shows.
    keyboard_.start(scrollGroupView_);
}

void LakalaChargeViewController::viewWillDisappear(bool animated) {
    keyboard_.stop();
    PelixBaseViewController::viewWillDisappear(animated);
}

void LakalaChargeViewController::leftButtonTouch(Control& sender) {
    // Only the back button disconnects. Pushing the record list passes through viewWillDisappear
    // alone, so the band stays connected beneath it.
    reader_->disconnect();
    PelixBaseViewController::leftButtonTouch(sender);
}

// Stacks three groups in the scroll view: card, amount and buttons. The places set here fit a
// hidden amount field; layoutGroups moves them when that changes.
void LakalaChargeViewController::initViews() {
    const double W = view()->frame().width(), M = margin(), B = buttonHeight();
    // The handlers below hold the screen weakly. It owns the buttons and they own their handlers,
    // so a strong reference would close a cycle and the screen would never be freed.
    auto weak = weakSelf<LakalaChargeViewController>();
    scrollGroupView_ = std::make_shared<ScrollView>(view()->frame());
    scrollGroupView_->setDelegate(std::weak_ptr<ScrollViewDelegate>(sharedAs<LakalaChargeViewController>()));
    view()->addSubview(scrollGroupView_);

    cardGroupView_ = std::make_shared<View>(Rect{M, 0, W - 44, 90});
    const double cw = cardGroupView_->frame().width(), ch = 90;
    cardNumLabel_ = lifeviews::label(Rect{0, 5, cw - 110, 40}, localized("band_card_id_blank"), 15);
    cardGroupView_->addSubview(cardNumLabel_);
    cardBalanceLabel_ = lifeviews::label(Rect{0, 45, cw - 110, 40}, balanceText(0), 15);
    cardGroupView_->addSubview(cardBalanceLabel_);
    cardControllBtn_ = std::make_shared<Button>(Rect{cw - 100, 25, 100, 40});
    UIButtonButtonStyle::setButtonStyleAndTextAndTag(*cardControllBtn_, "1", localized("band_scan_card"), kNoService);
    cardControllBtn_->titleLabel()->setFont(Font::systemFontOfSize(15));
    cardControllBtn_->addTargetActionForControlEvents(
        [weak](Control&) {
            if (auto self = weak.lock()) self->scanDevices();
        },
        ControlEventTouchUpInside);
    cardGroupView_->addSubview(cardControllBtn_);
    auto line = std::make_shared<View>(Rect{0, ch - 1, cw, 1});
    line->setBackgroundColor(Color::lightGray());
    cardGroupView_->addSubview(line);
    scrollGroupView_->addSubview(cardGroupView_);

    inputViewGroup_ = std::make_shared<View>(Rect{M, ch, cw, 80});
    // The amount field sits from 78 to 118, past the group's first height of 80. Clipping cuts off
    // what lies outside until layoutGroups makes the group 120 high.
    inputViewGroup_->setClipsToBounds(true);
    auto caption = lifeviews::label(Rect{0, 0, cw - 40, 40}, localized("band_charge_label"), 15);
    inputViewGroup_->addSubview(caption);
    // Centred on the 40 point caption row: a 44 point button starts at 20 - 22 = -2.
    auto tips = std::make_shared<Button>(Rect{cw - 36, 20 - B / 2, 36, B});
    tips->setAccessibilityLabel("2_提示");
    auto tipsImage = std::make_shared<ImageView>(Rect{12, 12, 24, 24});
    tipsImage->setImage(Image::named("2_提示"));
    // Leaves the touch to the button under the image.
    tipsImage->setUserInteractionEnabled(false);
    tips->addSubview(tipsImage);
    tips->addTargetActionForControlEvents(
        [weak](Control&) {
            if (auto self = weak.lock()) self->showPayLimitTips();
        },
        ControlEventTouchUpInside);
    inputViewGroup_->addSubview(tips);

    radioGroup_ = std::make_shared<RadioButtonGroup>();
    const std::string titles[] = {"50", "100", localized("band_charge_other")};
    for (int i = 0; i < 3; ++i) {
        auto radio = std::make_shared<RadioButton>(Rect{M + 70.0 * i, 45, 70, 30});
        radio->setTitleForState(titles[i]);
        radio->setTitleColorForState(Color::black());
        radio->titleLabel()->setFont(Font::systemFontOfSize(16));
        radio->setIconColor(Color::darkGray());
        radio->setContentHorizontalAlignment(ControlContentHorizontalAlignment::Left);
        // selectedRadioButtonChanged picks the amount by this tag: 0 for 50, 1 for 100, 2 for a
        // typed figure.
        radio->setTag(i);
        radioGroup_->addButton(radio);
        radio->addTargetActionForControlEvents(
            [weak](Control& sender) {
                if (auto self = weak.lock()) self->selectedRadioButtonChanged(static_cast<RadioButton&>(sender));
            },
            ControlEventTouchUpInside);
        inputViewGroup_->addSubview(radio);
        radioButtons_.push_back(radio);
    }
    radioGroup_->selectButtonAtIndex(0);

    chargeTextField_ = std::make_shared<TextField>(Rect{0, 78, cw, 40});
    chargeTextField_->setHidden(true);
    chargeTextField_->setPlaceholder(localized("band_input_limit"));
    chargeTextField_->setFont(Font::systemFontOfSize(16));
    chargeTextField_->setTextAlignment(TextAlignment::Center);
    chargeTextField_->setKeyboardType(KeyboardType::NumberPad);
    chargeTextField_->setReturnKeyType(ReturnKeyType::Done);
    chargeTextField_->setDelegate(std::weak_ptr<TextFieldDelegate>(sharedAs<LakalaChargeViewController>()));
    auto underline = std::make_shared<View>(Rect{0, 39, cw, 1});
    underline->setBackgroundColor(Color::lightGray());
    chargeTextField_->addSubview(underline);
    auto unit = lifeviews::label(Rect{0, 0, 40, 40}, localized("band_charge_unit"), 16);
    unit->setTextAlignment(TextAlignment::Center);
    chargeTextField_->setRightView(unit);
    chargeTextField_->setRightViewMode(TextFieldViewMode::Always);
    inputViewGroup_->addSubview(chargeTextField_);
    scrollGroupView_->addSubview(inputViewGroup_);

    // A provisional height; the real one is set below, once the tips text has been measured.
    payGroupView_ = std::make_shared<View>(Rect{M, inputViewGroup_->frame().maxY() + 20, cw, (B + 30) * 4 + 200});
    struct Action {
        const char* title;
        long tag;
        void (LakalaChargeViewController::*run)();
    };
    // One row for each button, from top to bottom. With 44 point buttons they start at 0, 74 and
    // 148, and the tips follow at 222.
    const Action actions[] = {{"charge", 1, &LakalaChargeViewController::chargeBtnPressed},
                              {"band_recharge", 2, &LakalaChargeViewController::restoreBtnPressed},
                              {"band_charge_use_record", 3, &LakalaChargeViewController::recordBtnPressed}};
    double y = 0;
    for (const auto& a : actions) {
        auto button = std::make_shared<Button>(Rect{0, y, cw, B});
        UIButtonButtonStyle::setButtonStyleAndTextAndTag(*button, "1", localized(a.title), a.tag);
        // Copied out because the actions array is gone by the time a button is tapped.
        auto run = a.run;
        button->addTargetActionForControlEvents(
            [weak, run](Control&) {
                if (auto self = weak.lock()) ((*self).*run)();
            },
            ControlEventTouchUpInside);
        payGroupView_->addSubview(button);
        y += B + 30;
    }
    auto tipsLabel = lifeviews::label(Rect{0, y, cw, 200}, localized("band_charge_tips"), 15);
    tipsLabel->setNumberOfLines(0);
    // Rounded up so that a fraction of a point does not cut the last line.
    tipsLabel->setFrame(Rect{0, y, cw, std::ceil(NSStringUtils::getLabelHeightForFontSizeFixedWidth(tipsLabel->text(), 15, float(cw)))});
    payGroupView_->addSubview(tipsLabel);
    Rect pay = payGroupView_->frame();
    pay.size.height = tipsLabel->frame().maxY();
    payGroupView_->setFrame(pay);
    scrollGroupView_->addSubview(payGroupView_);
    scrollGroupView_->setContentSize(Size{W, payGroupView_->frame().maxY() + 15 + 64});

    lifeviews::addTap(*view(), [weak] {
        if (auto self = weak.lock()) self->backgroundTap();
    });
}

// Must run after each change of the amount field's visibility. The input group starts at 90: with
// the field hidden it ends at 170 and the buttons start at 190, with the field shown they start at
// 230.
void LakalaChargeViewController::layoutGroups() {
    Rect input = inputViewGroup_->frame();
    input.size.height = chargeTextField_->isHidden() ? 80 : 120;
    inputViewGroup_->setFrame(input);
    Rect pay = payGroupView_->frame();
    pay.origin.y = input.maxY() + 20;
    payGroupView_->setFrame(pay);
    scrollGroupView_->setContentSize(Size{scrollGroupView_->frame().width(), pay.maxY() + 15});
}

void LakalaChargeViewController::backgroundTap() { view()->endEditing(true); }

// ---- amount ----

void LakalaChargeViewController::selectedRadioButtonChanged(RadioButton& button) {
    switch (button.tag()) {
        case 0:
            view()->endEditing(true);
            chargeTextField_->setHidden(true);
            balance_ = 50;
            break;
        case 1:
            chargeTextField_->setHidden(true);
            view()->endEditing(true);
            balance_ = 100;
            break;
        default:
            chargeTextField_->setHidden(false);
            chargeTextField_->becomeFirstResponder();
            // Drops the preset; chargeBtnPressed reads the typed figure while the field is
            // visible.
            balance_ = 0;
            break;
    }
    layoutGroups();
}

bool LakalaChargeViewController::textFieldShouldChangeCharactersInRangeReplacementString(TextField&, Range,
                                                                                         const std::string& text) {
    // Deleting sends empty text, which passes. Pasted text with a single other character is
    // refused as a whole.
    return text.find_first_not_of("0123456789") == std::string::npos;
}

void LakalaChargeViewController::scrollViewDidScroll(ScrollView&) { view()->endEditing(true); }

bool LakalaChargeViewController::textFieldShouldReturn(TextField& field) {
    field.resignFirstResponder();
    return true;
}

// Checks the card and the amount and asks for confirmation; the charge itself starts in
// alertViewClickedButtonAtIndex. balance_ is in whole yuan.
void LakalaChargeViewController::chargeBtnPressed() {
    view()->endEditing(true);
    // Without a card the press goes to scanDevices instead, and nothing resumes the charge
    // afterwards: the user has to press again.
    if (!eCardInfo_) {
        scanDevices();
        return;
    }
    if (!chargeTextField_->isHidden()) {
        const std::string typed = chargeTextField_->text();
        if (typed.empty()) {
            showFailedAlertWithString(localized("msg_input_charge_money"));
            return;
        }
        // A figure too long to hold is over every limit.
        balance_ = typed.size() > 9 ? 1000000000L : std::atol(typed.c_str());
    }
    // A typed 0 ends here too.
    if (balance_ < kMinAmount) {
        showFailedAlertWithString(localized("msg_charge_min_limit"));
        return;
    }
    // The limit is on the card's balance after the load: 950 + 50 is allowed, 950.50 + 50 is not.
    if (eCardInfo_->balanceYuan() + double(balance_) > double(kMaxCardYuan)) {
        showFailedAlertWithString(localized("msg_charge_max_limit"));
        return;
    }
    alert_ = std::make_shared<AlertView>(localized("hint"), formatted("msg_charge_confirm", "%.0f", double(balance_)),
                                         std::weak_ptr<AlertViewDelegate>(sharedAs<LakalaChargeViewController>()),
                                         localized("dialog_cancel"), std::vector<std::string>{localized("charge")});
    alert_->show();
}

void LakalaChargeViewController::alertViewClickedButtonAtIndex(AlertView&, long index) {
    // Index 1 is the charge button, placed after cancel; any other index leaves everything as it
    // was.
    if (index == 1) checkRestoreOrderFirst();
}

void LakalaChargeViewController::showPayLimitTips() {
    // Built at the first use and kept: closePopView only takes it off the window, so the next call
    // shows the same view.
    if (!popupView_) {
        auto weak = weakSelf<LakalaChargeViewController>();
        popupView_ = PayLimitHint::make(width(), height(), [weak] {
            if (auto self = weak.lock()) self->closePopView();
        });
    }
    if (auto window = Application::sharedApplication().keyWindow()) window->addSubview(popupView_);
}

void LakalaChargeViewController::closePopView() {
    if (popupView_) popupView_->removeFromSuperview();
}

// ---- messages ----

void LakalaChargeViewController::showProgressMessage(const std::string& text) {
    // Leaving is blocked while work runs. The button comes back in dismissProgressView, which
    // showFailedAlertWithString calls as well.
    if (backButton()) backButton()->setEnabled(false);
    alertManager()->showLoadingMessageIsShowProgressOnView(text, false, view());
}

void LakalaChargeViewController::dismissProgressView() {
    alertManager()->hideLoadingView();
    if (backButton()) backButton()->setEnabled(true);
}

void LakalaChargeViewController::showFailedAlertWithString(const std::string& text) {
    dismissProgressView();
    MyAlertManager::showAlertMessage(text);
}

// Leaves the loading view and the back button alone, unlike the failure message, so a caller that
// showed progress has to dismiss it itself.
void LakalaChargeViewController::showInfoAlertWithString(const std::string& text) { MyAlertManager::showAlertMessage(text); }

// ---- the band ----

void LakalaChargeViewController::scanDevices() {
    view()->endEditing(true);
    // One button serves both ways, and its tag says which: serviceConnected sets kServiceConnected
    // and forgetCard sets kNoService.
    if (cardControllBtn_->tag() == kServiceConnected) {
        eCardInfo_.reset();
        reader_->disconnect();
        return;
    }
    // State 2 is the one answered with the request to switch Bluetooth on; other states go on to
    // the scan.
    if (reader_->bluetoothState() == 2) {
        showFailedAlertWithString(localized("msg_enable_bluetooth"));
        return;
    }
    reader_->startScan();
    showProgressMessage(localized("msg_scanning_device"));
    // The scan runs for a fixed time, and showDevices then stops it and reads what was found. The
    // timer is registered under this object so that the destructor can cancel it.
    RunLoop::main().performAfter(this, std::chrono::duration_cast<RunLoop::Duration>(std::chrono::duration<double>(kScanSeconds)),
                                 [weak = weakSelf<LakalaChargeViewController>()] {
                                     if (auto self = weak.lock()) self->showDevices();
                                 });
}

void LakalaChargeViewController::showDevices() {
    reader_->stopScan();
    dismissProgressView();
    foundDevices_ = reader_->foundDevices();
    if (foundDevices_.empty()) {
        showFailedAlertWithString(localized("msg_device_not_found"));
        return;
    }
    deviceNames_.clear();
    // The keys of foundDevices_ are the names shown and its values the identifiers to connect to.
    // The chosen title is looked up again in the same map.
    for (const auto& entry : foundDevices_) deviceNames_.push_back(entry.first);
    sheet_ = std::make_shared<ActionSheet>(localized("msg_choose_device"),
                                           std::weak_ptr<ActionSheetDelegate>(sharedAs<LakalaChargeViewController>()),
                                           localized("btn_back"), std::nullopt, deviceNames_);
    sheet_->showInView(view());
}

void LakalaChargeViewController::actionSheetClickedButtonAtIndex(ActionSheet& sheet, long index) {
    const std::string title = sheet.buttonTitleAtIndex(index);
    // The sheet reports its back button here too, told apart by its title.
    if (title == localized("btn_back")) return;
    auto found = foundDevices_.find(title);
    if (found == foundDevices_.end()) return;
    showProgressMessage(localized("msg_connecting_device"));
    const std::string identifier = found->second;
    auto weak = weakSelf<LakalaChargeViewController>();
    // The reader pointer and the identifier are taken out first, so the background work touches no
    // member of the screen.
    CardReader* reader = reader_;
    Dispatch::global().async([weak, reader, identifier] {
        // Waits for the connection, which is why it runs off the main queue.
        const bool connected = reader->connect(identifier);
        Dispatch::main().async([weak, connected] {
            auto self = weak.lock();
            if (!self) return;
            if (!connected) {
                self->showFailedAlertWithString(localized("msg_device_connect_failed"));
                self->reader_->disconnect();
                return;
            }
            self->showProgressMessage(localized("msg_reading_card_info"));
            // The loading view stays on from here: serviceConnected carries on, and reloadCardInfo
            // closes it after the read.
            self->service_ = SEService::create(std::weak_ptr<SEServiceCallback>(self), self->reader_->icCardModule());
        });
    });
}

// A newly connected band may hold another card, so the old data must not serve for a charge.
void LakalaChargeViewController::onDeviceConnected() { eCardInfo_.reset(); }

void LakalaChargeViewController::serviceConnected(SEService& service) {
    // On the kit's thread: the screen changes on the main loop, and the
    // channel opens after a timer of this thread.
    auto weak = weakSelf<LakalaChargeViewController>();
    // Held weakly so that the waiting block does not prolong the service's life. If it is gone by
    // then, service_ becomes null and openSessionAndChannel finds no readers.
    std::weak_ptr<SEService> connected = service.weak_from_this();
    // The timer stands before the screen shows the service.
    CardReader::shared().afterOnKitQueue(
        std::chrono::duration_cast<RunLoop::Duration>(std::chrono::duration<double>(kServiceSeconds)), [weak] {
            // The timer fires on the kit's queue, but openSessionAndChannel reads members that
            // belong to the main queue.
            Dispatch::main().async([weak] {
                if (auto self = weak.lock()) self->openSessionAndChannel();
            });
        });
    Dispatch::main().async([weak, connected] {
        auto self = weak.lock();
        if (!self) return;
        self->service_ = connected.lock();
        self->cardControllBtn_->setTag(kServiceConnected);
        self->cardControllBtn_->setTitleForState(localized("band_disconnect_card"));
    });
}

// Opens a fresh session and channel and then reads the card. It runs after the service connects
// and again after a successful load, which is how the new balance reaches the screen.
void LakalaChargeViewController::openSessionAndChannel() {
    auto weak = weakSelf<LakalaChargeViewController>();
    // Copied on the main queue, so the background block does not read the members while they may
    // change.
    auto service = service_;
    auto session = session_;
    Dispatch::global().async([weak, service, session] {
        // The previous session's channels are closed before a new one is opened; a transmit
        // function still holding an old one then gets no answer.
        if (session) session->closeChannels();
        auto readers = service ? service->getReaders() : std::vector<std::shared_ptr<SEReader>>{};
        if (readers.empty()) return;  // nothing follows; the loading view stays
        auto opened = readers.front()->openSession();
        std::shared_ptr<SEChannel> channel;
        // The optional is read without a test, so kTransitAid has to remain valid hex.
        if (opened) channel = opened->openLogicalChannel(*ecardtext::bytesOfHex(kTransitAid));
        Dispatch::main().async([weak, opened, channel] {
            auto self = weak.lock();
            if (!self) return;
            // The session is kept even when its channel failed to open, so that the next call can
            // close what it holds.
            if (opened) self->session_ = opened;
            if (!opened || !channel) {
                self->showFailedAlertWithString(localized("msg_read_card_info_failed"));
                return;
            }
            self->channel_ = channel;
            self->reloadCardInfo();
        });
    });
}

void LakalaChargeViewController::reloadCardInfo() {
    showProgressMessage(localized("msg_reading_card_info"));
    auto weak = weakSelf<LakalaChargeViewController>();
    auto transmit = transmitOn(channel_);
    Dispatch::global().async([weak, transmit] {
        auto info = ECardCommands::readCardInfo(transmit);
        Dispatch::main().async([weak, info] {
            auto self = weak.lock();
            if (!self) return;
            // Stored even when empty: after a failed read the old card is forgotten and the
            // buttons see no card.
            self->eCardInfo_ = info;
            self->dismissProgressView();
            if (!info) {
                self->showFailedAlertWithString(localized("msg_read_card_info_failed"));
                return;
            }
            self->showInfoAlertWithString(localized("msg_read_card_info_succeed"));
            self->showCard();
        });
    });
}

// Needs eCardInfo_ to be set. The number goes in place of "%@", or at the end when the translated
// text has no such place.
void LakalaChargeViewController::showCard() {
    const std::string id = lifetext::localized("band_card_id");
    std::string text = id;
    const auto at = text.find("%@");
    if (at != std::string::npos) text.replace(at, 2, eCardInfo_->shownNumber());
    else text += eCardInfo_->shownNumber();
    cardNumLabel_->setText(text);
    cardBalanceLabel_->setText(balanceText(eCardInfo_->balanceYuan()));
}

// Puts the screen back to its state before a card was read. session_ and channel_ stay set:
// transmitOn gives no answer on a closed channel, and openSessionAndChannel closes the old
// session's channels.
void LakalaChargeViewController::forgetCard() {
    eCardInfo_.reset();
    service_.reset();
    cardNumLabel_->setText(localized("band_card_id_blank"));
    cardBalanceLabel_->setText(balanceText(0));
    cardControllBtn_->setTag(kNoService);
    cardControllBtn_->setTitleForState(localized("band_scan_card"));
}

void LakalaChargeViewController::onDeviceDisconnected() {
    // Comes before the message, so the screen already shows no card behind it.
    forgetCard();
    showFailedAlertWithString(localized("msg_device_disconnected"));
}

void LakalaChargeViewController::onDecodeError(int) {
    // A reader that is not idle is stopped first, so start begins from a stopped state.
    if (reader_->runState() != 0) reader_->stop();
    reader_->start();
}

void LakalaChargeViewController::recordBtnPressed() {
    view()->endEditing(true);
    if (!eCardInfo_) {
        showFailedAlertWithString(localized("msg_pls_connect_band_first"));
        return;
    }
    showProgressMessage(localized("msg_reading_charge_use_records"));
    auto weak = weakSelf<LakalaChargeViewController>();
    auto transmit = transmitOn(channel_);
    Dispatch::global().async([weak, transmit] {
        // Up to ten exchanges with the chip, too slow for the main queue. An empty result is not
        // an error here; the list screen opens without records.
        auto records = ECardCommands::readRecords(transmit);
        Dispatch::main().async([weak, records] {
            auto self = weak.lock();
            if (!self) return;
            self->dismissProgressView();
            auto list = std::make_shared<LakalaPayRecordsViewController>();
            list->setRecords(records);
            if (auto nav = self->navigationController()) nav->pushViewControllerAnimated(list, true);
        });
    });
}

// ---- the load ----

void LakalaChargeViewController::checkRestoreOrderFirst() { lookForUnfinishedOrder(Restore::BeforeCharge); }

void LakalaChargeViewController::restoreBtnPressed() {
    view()->endEditing(true);
    if (!eCardInfo_) {
        showFailedAlertWithString(localized("msg_pls_connect_band_first"));
        return;
    }
    lookForUnfinishedOrder(Restore::Button);
}

// Asks the company for orders whose load is still open. One that is found gets loaded in either
// case. Without one, the restore button reports that, while a charge goes on to create a new
// order, so a pending order comes before the amount just confirmed.
void LakalaChargeViewController::lookForUnfinishedOrder(Restore why) {
    if (!eCardInfo_) return;
    showProgressMessage(localized("msg_checking_recharge_order"));
    CardCompanyClient::send(
        CardCompanyClient::kApiPath,
        {{"optype", "04"}, {"cardid", eCardInfo_->cardCode}, {"mobile", userContext_->userTelNumber()}},
        [weak = weakSelf<LakalaChargeViewController>(), why](const Value* json, const Error* failure) {
            auto self = weak.lock();
            if (!self) return;
            self->dismissProgressView();
            if (!json && !failure) return;  // not JSON: nothing further
            // json is null here only when the request failed, so both kinds of failure share one
            // message.
            if (!json || textOf(*json, "result") != "1") {
                self->showFailedAlertWithString(localized("msg_checking_recharge_order_failed"));
                return;
            }
            // A missing "orders" becomes an empty list; one that is null or of another type is
            // caught by the array test below.
            const Value orders = json->is_object() ? json->value("orders", Value::array()) : Value::array();
            if (!orders.is_array() || orders.empty()) {
                if (why == Restore::Button) self->showFailedAlertWithString(localized("msg_recharge_order_not_found"));
                else self->startChargeProcess();
                return;
            }
            // Only the last order of the list is handled in one pass.
            const Value& last = orders.back();
            self->orderId_ = last.is_object() ? textOf(last, "orderid") : "";
            // cost is taken as fen here, whereas startChargeProcess sends its cost in yuan. An
            // entry that is not an object gives empty text, which initForLoadChargeMoney refuses.
            self->initForLoadChargeMoney(self->orderId_, last.is_object() ? textOf(last, "cost") : "");
        });
}

// Creates the order and opens the payment. Nothing is written to the card yet; that waits for
// QuorinInterfaceDidFinishWithData.
void LakalaChargeViewController::startChargeProcess() {
    if (!eCardInfo_) return;
    showProgressMessage(localized("msg_generating_order"));
    CardCompanyClient::send(
        CardCompanyClient::kOrderPath,
        {{"cost", std::to_string(balance_)}, {"phone", userContext_->userTelNumber()}, {"cardid", eCardInfo_->cardCode}},
        [weak = weakSelf<LakalaChargeViewController>()](const Value* json, const Error* failure) {
            auto self = weak.lock();
            if (!self) return;
            self->dismissProgressView();
            if (failure) {
                self->showFailedAlertWithString(localized("msg_generate_order_failed"));
                return;
            }
            if (!json || !json->is_object()) return;
            if (textOf(*json, "status") != "1") {
                // The company's own text explains a refusal.
                self->showFailedAlertWithString(textOf(*json, "desc"));
                return;
            }
            // Has to be stored before the payment opens, because the payment's result does not
            // bring the order number to the load.
            self->orderId_ = textOf(*json, "orderId");
            // The screen passes itself along to receive the result.
            AppManager::defaultManager()->InitQuorinLibAndController(textOf(*json, "sessionId"), self);
        });
}

void LakalaChargeViewController::QuorinInterfaceDidFinishWithData(const std::shared_ptr<ViewController>&, const Value* data) {
    // Only a result that says so is a payment.
    if (!data || !data->is_object() || !data->contains("Success")) {
        showInfoAlertWithString(localized("msg_action_canceled"));
        return;
    }
    // Yuan to fen: 50 becomes "5000". chargeBtnPressed has already held the amount to 1000 yuan at
    // most, so the product stays small.
    initForLoadChargeMoney(orderId_, std::to_string(balance_ * 100));
}

void LakalaChargeViewController::initForLoadChargeMoney(const std::string& orderId, const std::string& fen) {
    showProgressMessage(localized("msg_band_charging"));
    // The length test comes first and keeps atoll within range. Six digits are enough for the
    // limit of 100000; "0", "12.5" and empty text are all refused.
    const bool wholeFen = nonEmptyDigits(fen) && fen.size() <= 6 && std::atoll(fen.c_str()) >= 1 &&
                          std::atoll(fen.c_str()) <= kMaxLoadFen;
    // Tested again because the band may have dropped out while the user was paying.
    if (!channel_ || channel_->isClosed() || !eCardInfo_ || !wholeFen) {
        showFailedAlertWithString(localized("msg_charge_failed"));
        return;
    }
    auto weak = weakSelf<LakalaChargeViewController>();
    auto transmit = transmitOn(channel_);
    // A copy, so the MAC2 request names the card this load was prepared for even if eCardInfo_
    // changes in between.
    const ECardInfo card = *eCardInfo_;
    const std::string pin = Settings::shared().string("life.card_pin");
    Dispatch::global().async([weak, transmit, card, pin, fen, orderId] {
        auto entity = ECardCommands::prepareLoad(transmit, pin, card, fen);
        Dispatch::main().async([weak, entity, card, orderId] {
            auto self = weak.lock();
            if (!self) return;
            // No revoke is sent here, since the company has not been asked for a MAC2 yet.
            if (!entity) {
                self->showFailedAlertWithString(localized("msg_charge_failed"));
                return;
            }
            // Kept for chargeWithMac2AndTime, which needs the same serial and MAC1 to confirm or
            // revoke.
            self->eCardChargeEntity_ = entity;
            self->getMac2WithCardIdCardSeqAmtKaRandMac1CardValdateOrderId(card.cardCode, entity->transactionNo, entity->amt,
                                                                          entity->ka, entity->randomNum, entity->mac1,
                                                                          card.effectiveDate, orderId);
        });
    });
}

// Sends the card's load values to the company and goes on with the MAC2 it returns. Serial, amt,
// ka, rand and mac1 must all come from the same INITIALIZE FOR LOAD answer, as they describe one
// load.
void LakalaChargeViewController::getMac2WithCardIdCardSeqAmtKaRandMac1CardValdateOrderId(
    const std::string& cardId, const std::string& cardSeq, const std::string& amt, const std::string& ka,
    const std::string& rand, const std::string& mac1, const std::string& cardValdate, const std::string& orderId) {
    CardCompanyClient::send(
        CardCompanyClient::kApiPath,
        {{"optype", "01"}, {"cardid", cardId}, {"cardseq", cardSeq}, {"amt", amt}, {"ka", ka}, {"rand", rand},
         {"mac1", mac1}, {"cardvaldate", cardValdate}, {"orderid", orderId}},
        [weak = weakSelf<LakalaChargeViewController>()](const Value* json, const Error*) {
            auto self = weak.lock();
            if (!self) return;
            // A refusal, a body that is not JSON or no reply in time all end here.
            if (!json || !json->is_object() || textOf(*json, "result") != "1") {
                self->showFailedAlertWithString(localized("msg_charge_failed"));
                return;
            }
            // Stored before the checks below; both the confirmation and the revocation send it
            // back.
            self->posseq_ = textOf(*json, "posseq");
            const std::string mac2 = textOf(*json, "mac2"), reqtime = textOf(*json, "reqtime");
            // ECardCommands::credit writes a fixed length of 11 bytes, so the texts must be
            // exactly 14 digits and 8 hex digits, 7 + 4 bytes.
            if (mac2.size() != 8 || !allHex(mac2) || reqtime.size() != 14 || !nonEmptyDigits(reqtime)) {
                self->showFailedAlertWithString(localized("msg_charge_failed"));
                return;
            }
            self->chargeWithMac2AndTime(mac2, reqtime);
        });
}

void LakalaChargeViewController::chargeWithMac2AndTime(const std::string& mac2, const std::string& reqtime) {
    auto weak = weakSelf<LakalaChargeViewController>();
    // This must still be the channel that prepareLoad used, because CREDIT FOR LOAD completes the
    // load begun there.
    auto transmit = transmitOn(channel_);
    Dispatch::global().async([weak, transmit, mac2, reqtime] {
        auto tac = ECardCommands::credit(transmit, reqtime, mac2);
        Dispatch::main().async([weak, tac] {
            auto self = weak.lock();
            // A disconnect during the credit clears eCardInfo_ through forgetCard, and the
            // references below need both values.
            if (!self || !self->eCardInfo_ || !self->eCardChargeEntity_) return;
            const ECardInfo& card = *self->eCardInfo_;
            const ECardChargeEntity& entity = *self->eCardChargeEntity_;
            // No TAC means that the credit is not proven, so the company is told to revoke, with
            // the values it got for MAC2.
            if (!tac) {
                self->showFailedAlertWithString(localized("msg_charge_failed"));
                self->revokeChargeWithCardIdCardSeqAmtKaRandMac1CardValdateOrderId(
                    card.cardCode, entity.transactionNo, entity.amt, entity.ka, entity.randomNum, entity.mac1,
                    card.effectiveDate, self->orderId_);
                return;
            }
            self->showInfoAlertWithString(localized("msg_charge_succeed"));
            CardReader* reader = self->reader_;
            // Runs in the background with the plain reader pointer, so it does not depend on the
            // screen still being there.
            Dispatch::global().async([reader] { reader->refreshBalance(); });
            // Goes out before the card is read again, as that read replaces eCardInfo_, which
            // supplies the card number.
            self->confirmChargeWithTAC(*tac);
            self->showProgressMessage(localized("msg_reading_card_info"));
            // Reads the card anew through a new channel; on success the loading view closes in
            // reloadCardInfo.
            self->openSessionAndChannel();
        });
    });
}

// Reports the finished load with the card's TAC as proof. The order number comes from the order
// step, posseq_ from the MAC2 reply and the serial from the prepared load. The empty reply means
// that the outcome does not come back to the screen.
void LakalaChargeViewController::confirmChargeWithTAC(const std::string& tac) {
    if (!eCardInfo_ || !eCardChargeEntity_) return;
    CardCompanyClient::send(CardCompanyClient::kApiPath,
                            {{"optype", "03"}, {"orderid", orderId_}, {"posseq", posseq_}, {"cardid", eCardInfo_->cardCode},
                             {"cardseq", eCardChargeEntity_->transactionNo}, {"tac", tac}},
                            nullptr);
}

// Repeats the fields of the MAC2 request under another optype and adds posseq_, which names the
// company's side of the same load. Here too no reply is awaited, and the user has already seen the
// failure message.
void LakalaChargeViewController::revokeChargeWithCardIdCardSeqAmtKaRandMac1CardValdateOrderId(
    const std::string& cardId, const std::string& cardSeq, const std::string& amt, const std::string& ka,
    const std::string& rand, const std::string& mac1, const std::string& cardValdate, const std::string& orderId) {
    CardCompanyClient::send(CardCompanyClient::kApiPath,
                            {{"optype", "02"}, {"cardid", cardId}, {"cardseq", cardSeq}, {"amt", amt}, {"ka", ka},
                             {"rand", rand}, {"mac1", mac1}, {"cardvaldate", cardValdate}, {"orderid", orderId},
                             {"posseq", posseq_}},
                            nullptr);
}
