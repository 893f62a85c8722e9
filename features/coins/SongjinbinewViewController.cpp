/*
 * Donates coins to one or several phone numbers, one request after another. Recipients come from
 * the typed number or the contact picker into mArray_, from which the chips, the head count and
 * the total are drawn. The donate button checks the amount and the balance and asks to confirm;
 * then each reply sends the next request, with arrayCount_ marking the recipient being served.
 * Successes and failures gather in resultArray1_ and resultArray3_ and are told in one alert at
 * the end. Balance replies share the same callback and are told apart by name.
 */
#include "features/coins/SongjinbinewViewController.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/NSStringAlertView.h"
#include "app/UIButtonButtonStyle.h"
#include "app/UIColorExtend.h"
#include "app/UserContext.h"
#include "shell/AppManager.h"
#include "app/transport/PostUtil.h"
#include "features/coins/CoinBalance.h"
#include "features/coins/CoinText.h"
#include "features/coins/RenqingzhangViewController.h"
#include "messages/reply/PortReply.h"
#include "messages/rewards/DonateMyFreeDataFlow2131.pb.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/ViewAnimation.h"
#include "platform/ui/kit/CountingLabel.h"
#include "platform/ui/kit/ProgressHUD.h"

using namespace platform;
using cointext::localized;

namespace {

const RegisterViewController<SongjinbinewViewController> registeredSongjinbinewViewController(
    SongjinbinewViewController::kClassName);

// The pitch leaves 6 points between rows of chips. The recipient area is three pitches high, 93
// points, and scrolls beyond that.
constexpr double kChipHeight = 25, kRowPitch = 31;

std::shared_ptr<Label> darkLabel(const Rect& frame, const std::string& text, double size,
                                 TextAlignment alignment = TextAlignment::Left) {
    auto l = std::make_shared<Label>(frame);
    l->setText(text);
    l->setFont(Font::systemFontOfSize(size));
    l->setTextAlignment(alignment);
    l->setTextColor(UIColorExtend::getColor("313131"));
    l->setBackgroundColor(Color::clear());
    return l;
}

std::shared_ptr<View> whiteRow(const Rect& frame) {
    auto v = std::make_shared<View>(frame);
    v->setBackgroundColor(Color::white());
    return v;
}

// True for an empty text as well, which is what lets deletions through in the text field check.
bool allDigits(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The length is tested first, so text[0] is never read from an empty string.
bool isMobileNumber(const std::string& text) { return text.size() == 11 && text[0] == '1' && allDigits(text); }

double textWidth(const std::string& text, double size) {
    return TextLayout::sizeWithFont(text, Font::systemFontOfSize(size)).width;
}


}  // namespace

// Both start as JSON arrays rather than null values, so they can be tested and appended to from
// the start.
SongjinbinewViewController::SongjinbinewViewController()
    : resultArray1_(std::make_unique<Value>(Value::array())), resultArray3_(std::make_unique<Value>(Value::array())) {}

// Both observers were added with this as their owner, so one call takes them off together.
SongjinbinewViewController::~SongjinbinewViewController() { NotificationCenter::defaultCenter().removeObserversOwnedBy(this); }

// A whole 11-digit phone number is kept, as cutting it would hide whom it means. Other names are
// cut to six characters, counted as characters and not bytes, so a name of seven Chinese
// characters loses only the last. The chips are measured and drawn with this same text.
std::string SongjinbinewViewController::shownName(const std::string& name) {
    if (cointext::characterCount(name) == 11 && UserContext::isPureInt(name)) return name;
    return cointext::characterCount(name) > 6 ? cointext::firstCharacters(name, 6) : name;
}

void SongjinbinewViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    setTitleString(localized("text_gold_coin_park_donate"));
    setLeftButtonHiden(false);
    buildViews();
    // Needs countLabel_, so it comes after buildViews.
    coinString();
    auto weak = weakSelf<SongjinbinewViewController>();
    auto& center = NotificationCenter::defaultCenter();
    // The observers hold the screen weakly, so being registered doesn't keep it alive.
    center.addObserver(
        TextFieldTextDidChangeNotification,
        [weak](const Notification& n) {
            auto self = weak.lock();
            if (!self) return;
            if (n.sender == self->telField_.get()) self->textFiledEditChanged();
            // The notification comes from whichever field changed, so the sender is passed on and
            // textFieldEditChanged picks out the amount field. A change in the phone field has
            // already been handled on the line above.
            self->textFieldEditChanged(static_cast<const TextField*>(n.sender));
        },
        this);
    center.addObserver(
        kCoinCountNotification,
        [weak](const Notification& n) {
            auto self = weak.lock();
            if (!self) return;
            // Anything but a string in the notification is ignored, and the balance shown stays.
            if (const auto* text = std::any_cast<std::string>(&n.object)) self->dataUpdate(*text);
        },
        this);
}

void SongjinbinewViewController::buildViews() {
    const double W = width(), M = margin(), H = double(height()) - 64;
    auto weak = weakSelf<SongjinbinewViewController>();
    auto self = sharedAs<SongjinbinewViewController>();
    view()->setBackgroundColor(Color::rgb(237, 237, 237));
    mainScrollView_ = std::make_shared<ScrollView>(Rect{0, 0, W, H});
    view()->addSubview(mainScrollView_);
    auto& page = *mainScrollView_;

    auto balance = whiteRow(Rect{0, 0, W, 90});
    balance->addSubview(darkLabel(Rect{M, 10, W - 2 * M, 16}, localized("text_gold_coin_park_mine_coin"), 14));
    countLabel_ = std::make_shared<CountingLabel>(Rect{0, 34, W, 40});
    countLabel_->setFont(Font::systemFontOfSize(30));
    countLabel_->setTextAlignment(TextAlignment::Center);
    countLabel_->setTextColor(UIColorExtend::getColor("ff9000"));
    countLabel_->setFormat("%.2f");
    countLabel_->setAnimationDuration(1);
    balance->addSubview(countLabel_);
    page.addSubview(balance);

    double y = 100;
    // Makes both input fields. Sharing this screen as their delegate puts both under the
    // digits-only rule, while the length limit there is for the amount alone.
    auto field = [&](double x, double w, const std::string& placeholder) {
        auto f = std::make_shared<TextField>(Rect{x, 0, w, 44});
        f->setKeyboardType(KeyboardType::PhonePad);
        f->setTextAlignment(TextAlignment::Center);
        f->setPlaceholder(placeholder);
        f->setDelegate(std::weak_ptr<TextFieldDelegate>(self));
        return f;
    };
    auto phoneRow = whiteRow(Rect{0, y, W, 44});
    const std::string phoneCaption = localized("text_donate_gold_coin_friend_account");
    const double phoneCaptionWidth = textWidth(phoneCaption, 15) + 4;
    phoneRow->addSubview(darkLabel(Rect{M, 0, phoneCaptionWidth, 44}, phoneCaption, 15));
    // The field takes what the measured caption leaves and ends at W - M - 34. The contacts button
    // starts at W - M - 24, so 10 points stay between them.
    telField_ = field(M + phoneCaptionWidth, W - 2 * M - phoneCaptionWidth - 34, localized("hint_donate_gold_coin_friend_phone"));
    phoneRow->addSubview(telField_);
    auto contacts = std::make_shared<Button>(Rect{W - M - 24, 10, 24, 24});
    contacts->setTag(kContactsTag);
    contacts->setImageForState(Image::named(localized("text_contact")), ControlStateNormal);
    contacts->addTargetActionForControlEvents(weak, &SongjinbinewViewController::buttonTouch, ControlEventTouchUpInside);
    phoneRow->addSubview(contacts);
    page.addSubview(phoneRow);
    y += 44;

    auto hint = darkLabel(Rect{M, y + 4, W - 2 * M, 20}, localized("msg_donate_target_limit"), 12);
    hint->setTextColor(Color::red_());
    page.addSubview(hint);
    y += 28;

    zongrengshuLabel_ = darkLabel(Rect{M, y, 80 - M, kChipHeight}, localized("text_donate_gold_coin_sum_people_0"), 12);
    zongrengshuLabel_->setNumberOfLines(2);
    page.addSubview(zongrengshuLabel_);
    recipientArea_ = std::make_shared<ScrollView>(Rect{80, y, W - 80, 3 * kRowPitch});
    page.addSubview(recipientArea_);
    y += 3 * kRowPitch + 10;

    auto amountRow = whiteRow(Rect{0, y, W, 44});
    const std::string amountCaption = localized("text_donate_gold_coin_donate_everyone");
    const double amountCaptionWidth = textWidth(amountCaption, 15) + 4;
    amountRow->addSubview(darkLabel(Rect{M, 0, amountCaptionWidth, 44}, amountCaption, 15));
    countField_ = field(M + amountCaptionWidth, W - 2 * M - amountCaptionWidth - 30, localized("hint_donate_gold_coin_input_money"));
    amountRow->addSubview(countField_);
    amountRow->addSubview(darkLabel(Rect{W - M - 28, 0, 28, 44}, "MB", 15, TextAlignment::Right));
    page.addSubview(amountRow);
    y += 44 + 10;

    hejiCaption_ = darkLabel(Rect{0, y, 38, 24}, localized("text_donate_gold_coin_sum"), 15, TextAlignment::Right);
    page.addSubview(hejiCaption_);
    // Made with no width, since recomputeTotal gives it the width of its text.
    hejinumLabel_ = darkLabel(Rect{0, y, 0, 24}, "0MB", 18, TextAlignment::Right);
    // The amounts' orange, and the note's grey and the link's blue below, a
    // shade darker so they read on the page's grey.
    hejinumLabel_->setTextColor(UIColorExtend::getColor("ca7200"));
    page.addSubview(hejinumLabel_);
    // Reads countField_ and moves both hejiCaption_ and hejinumLabel_, so all three must have been
    // built by now.
    recomputeTotal();
    y += 26;
    auto note = darkLabel(Rect{M, y, W - 2 * M, 34}, localized("text_donate_gold_coin_everyday_limit"), 12);
    note->setNumberOfLines(2);
    note->setTextColor(UIColorExtend::getColor("6b6b6b"));
    page.addSubview(note);
    y += 44;

    auto donate = std::make_shared<Button>(Rect{M, y, W - 2 * M, double(buttonHeight())});
    UIButtonButtonStyle::setButtonStyleAndTextAndTag(*donate, "4", localized("btn_donate"), kDonateTag);
    donate->addTargetActionForControlEvents(weak, &SongjinbinewViewController::buttonTouch, ControlEventTouchUpInside);
    page.addSubview(donate);
    y += buttonHeight();

    const std::string recordText = localized("text_donate_record");
    const double recordWidth = textWidth(recordText, 14);
    // Screens 480 points high get a smaller gap above the record link, which leaves less to
    // scroll.
    const double below = height() == 480 ? 25 : 90;
    auto record = std::make_shared<Button>(Rect{(W - recordWidth) / 2, y + below - 10, recordWidth, 20});
    record->setTitleForState(recordText);
    // A blue a little deeper than the page's 4.5:1 edge, so the link's thin glyphs read on its grey.
    record->setTitleColorForState(UIColorExtend::getColor("0066a6"));
    record->titleLabel()->setFont(Font::systemFontOfSize(14));
    record->addTargetActionForControlEvents(weak, &SongjinbinewViewController::recordTouch, ControlEventTouchUpInside);
    auto underline = std::make_shared<View>(Rect{0, 19, recordWidth, 1});
    underline->setBackgroundColor(UIColorExtend::getColor("0066a6"));
    record->addSubview(underline);
    page.addSubview(record);
    // The link ends at y + below + 10, and 20 points are left free under it.
    page.setContentSize(Size{W, y + below + 10 + 20});
}

void SongjinbinewViewController::viewWillAppear(bool animated) {
    PelixBaseViewController::viewWillAppear(animated);
    // The recipients may have changed in the contact picker, so the total is worked out again on
    // coming back.
    recomputeTotal();
}

void SongjinbinewViewController::viewDidDisappear(bool animated) {
    PelixBaseViewController::viewDidDisappear(animated);
    // Also runs when the picker or the record list is pushed over this screen, not just when the
    // user leaves it.
    coinInfoSelected();
}

void SongjinbinewViewController::backgroundTap() {
    if (telField_) telField_->resignFirstResponder();
    if (countField_) countField_->resignFirstResponder();
}

void SongjinbinewViewController::coinString() {
    // An empty or unreadable balance counts as 0.
    const double value = std::strtod(coinCountString_.c_str(), nullptr);
    countLabel_->countFromCurrentValueTo(value);
}

// The text is stored as well as shown, because buttonTouch compares the donation with
// coinCountString_, not with the label.
void SongjinbinewViewController::dataUpdate(const std::string& balance) {
    coinCountString_ = balance;
    coinString();
}

double SongjinbinewViewController::amount() const { return std::strtod(countField_->text().c_str(), nullptr); }

void SongjinbinewViewController::recomputeTotal() {
    if (!hejinumLabel_) return;
    // For example, "50" typed with 3 recipients gives 150MB; an empty field or no recipients gives
    // 0MB. With six digits at most in the field, the product stays far from overflowing.
    const long long total = std::atoll(countField_->text().c_str()) * static_cast<long long>(mArray_->size());
    hejinumLabel_->setText(std::to_string(total) + "MB");
    // The number ends 15 points from the right edge and the caption sits against its left side.
    // With a width of 320 and a number 60 wide, right is 305, the number starts at 245 and the
    // caption at 207. Both move whenever the total's text changes width.
    const double w = textWidth(hejinumLabel_->text(), 18), right = double(width()) - 15;
    Rect f = hejinumLabel_->frame();
    hejinumLabel_->setFrame(Rect{right - w, f.y(), w, f.height()});
    Rect c = hejiCaption_->frame();
    hejiCaption_->setFrame(Rect{right - w - 38, c.y(), 38, c.height()});
}

bool SongjinbinewViewController::textFieldShouldChangeCharactersInRangeReplacementString(TextField& field, Range range,
                                                                                         const std::string& text) {
    // One character that isn't a digit refuses the whole change, so a pasted number with spaces or
    // a plus sign isn't taken. A deletion arrives as an empty text and passes.
    if (!allDigits(text)) return false;
    if (&field == countField_.get()) {
        const std::size_t now = field.text().size();
        // Cut to the field's length, so the unsigned subtraction below can't wrap around.
        const std::size_t removed = std::min(range.length, now);
        // The length after the change decides, which keeps the amount to six digits. With "123456"
        // in the field another digit would make 7 and is refused, while replacing two selected
        // digits with two others stays at 6 and passes.
        if (now - removed + text.size() >= 7) return false;
    }
    return true;
}

// The pointer is compared and never read through, so it doesn't matter what kind of object sent
// the change.
void SongjinbinewViewController::textFieldEditChanged(const TextField* field) {
    if (field == countField_.get()) recomputeTotal();
}

void SongjinbinewViewController::textFieldDidBeginEditing(TextField& field) {
    if (&field != countField_.get() || height() != 480) return;
    // The keyboard would cover the amount on the smallest screens.
    const double d = view()->frame().height() - (38 + 216 + 170);
    // A positive d means there is room enough. Otherwise d is the new top of the view: a view 416
    // high gives 416 - 424 = -8 and moves up to -8.
    if (d > 0) return;
    auto v = view();
    View::animateWithDurationAnimations(0.3, [v, d] {
        Rect f = v->frame();
        v->setFrame(Rect{f.x(), d, f.width(), f.height()});
    });
}

void SongjinbinewViewController::textFieldDidEndEditing(TextField& field) {
    if (&field != countField_.get()) return;
    if (field.text().size() <= 6) recomputeTotal();
    if (height() != 480) return;
    auto v = view();
    View::animateWithDurationAnimations(0.3, [v] {
        Rect f = v->frame();
        v->setFrame(Rect{f.x(), 65, f.width(), f.height()});
    });
}

// An argument is filled into the localized text; an empty one means the text is shown as it is.
// The alert gets no delegate, so closing it has no effect on the donation.
void SongjinbinewViewController::showTip(const std::string& key, const std::string& argument) {
    const std::string message = argument.empty() ? localized(key) : cointext::format(localized(key), {argument});
    tipAlert_ = std::make_shared<AlertView>(localized("dialog_tip"), message, std::weak_ptr<AlertViewDelegate>(),
                                            localized("dialog_ok"));
    tipAlert_->show();
}

// Runs on every change of the phone field and acts once it holds exactly 11 characters, so a full
// number is added without a button. The user's own number and one already listed are cleared from
// the field, while a malformed one stays there to be corrected.
void SongjinbinewViewController::textFiledEditChanged() {
    const std::string number = telField_->text();
    if (number.size() != 11) return;
    auto user = UserContext::getInstance();
    if (number == user->userTelNumber()) {
        telField_->setText("");
        showTip("toast_cannot_add_self_phone_donate_gold_coin");
        return;
    }
    if (!isMobileNumber(number)) {
        showTip("toast_right_phone_donate_gold_coin");
        return;
    }
    // Recipients are compared by number, not by name, so a person picked from the contacts can't
    // be typed in again.
    if (std::any_of(mArray_->begin(), mArray_->end(), [&](const People& p) { return p.cellphone == number; })) {
        showTip("toast_has_add_phone_donate_gold_coin");
        telField_->setText("");
        return;
    }
    People person;
    // The number stands in for the name, and remains when no contact has this number or the
    // contact found has no name.
    person.name = number;
    if (user->userContactsAll && user->userContactsAll->is_array()) {
        for (const auto& contact : *user->userContactsAll) {
            if (cointext::text(contact, "cellphone") != number) continue;
            person.name = cointext::text(contact, "name").value_or(number);
            break;
        }
    }
    person.cellphone = number;
    // Added before the limit is checked: userContacts takes it off again if it is one too many.
    mArray_->push_back(person);
    userContacts(mArray_);
    recomputeTotal();
    telField_->setText("");
}

// Serves the typed number here and is the picker's delegate call too. The argument is left unread;
// the work is done on mArray_, the list the picker was given.
void SongjinbinewViewController::userContacts(const std::shared_ptr<std::vector<People>>&) {
    if (mArray_->size() > kMostRecipients) {
        showTip("toast_contactlist_most_select_linkman", std::to_string(kMostRecipients));
        // One removal is enough for a typed number, which adds one at a time. Its chip hasn't been
        // drawn yet, so there is nothing to redraw.
        mArray_->pop_back();
        return;
    }
    redrawRecipients();
    recomputeTotal();
}

// Lays the chips from left to right and starts a new row when the next doesn't fit. With an area
// 240 wide and names 60 wide, the first chip is at 0 and the second at 116, as 116 + 60 + 38 = 214
// fits; the third would start at 232, so it goes to x 0, y 31.
std::vector<Rect> SongjinbinewViewController::chipFrames() const {
    std::vector<Rect> frames;
    const double areaWidth = recipientArea_->frame().width();
    double x = 0, row = 0;
    for (const auto& person : *mArray_) {
        const double w = textWidth(shownName(person.name), 12);
        // The test for x > 0 keeps a name wider than the area on the row it starts, instead of
        // leaving an empty row above it.
        if (x > 0 && x + w + 38 > areaWidth) {
            x = 0;
            ++row;
        }
        frames.push_back(Rect{x, row * kRowPitch, w + 41, kChipHeight});
        // A chip is 41 wider than its name and the next starts 56 after the name's width, which
        // leaves 15 between chips.
        x += w + 56;
    }
    return frames;
}

void SongjinbinewViewController::redrawRecipients() {
    // The count keeps the unit of the caption it replaces ("共0人"), so no recipients read as at the start.
    zongrengshuLabel_->setText(localized("text_donate_gold_coin_sum_people") + std::to_string(mArray_->size()) +
                               localized("text_donate_gold_coin_sum_people_unit"));
    // Loops over a copy, because removing a chip changes the list of subviews being walked.
    for (const auto& chip : std::vector<std::shared_ptr<View>>(recipientArea_->subviews())) chip->removeFromSuperview();
    auto weak = weakSelf<SongjinbinewViewController>();
    const auto frames = chipFrames();
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const Rect& f = frames[i];
        auto chip = std::make_shared<View>(f);
        chip->setBackgroundColor(Color::white());
        chip->layer()->setCornerRadius(4);
        // Tags count from 1, so a tag of 0 never means a recipient; delMan takes the 1 off again.
        chip->setTag(long(i) + 1);
        auto name = darkLabel(Rect{0, 0, f.width() - 21, kChipHeight}, shownName((*mArray_)[i].name), 12, TextAlignment::Center);
        chip->addSubview(name);
        auto remove = std::make_shared<Button>(Rect{f.width() - 18, 6, 12, 12});
        remove->setTag(long(i) + 1);
        remove->setImageForState(Image::named("del.jpg"), ControlStateNormal);
        remove->addTargetActionForControlEvents(weak, &SongjinbinewViewController::delMan, ControlEventTouchUpInside);
        chip->addSubview(remove);
        recipientArea_->addSubview(chip);
    }
    // The content ends 15 below the last chip. Four rows give 3 * 31 + 25 + 15 = 133, more than
    // the 93 in view, so the area scrolls; with no recipients the height is 0.
    const double bottom = frames.empty() ? 0 : frames.back().maxY() + 15;
    recipientArea_->setContentSize(Size{recipientArea_->frame().width(), bottom});
}

void SongjinbinewViewController::delMan(Control& sender) {
    const long tag = sender.tag();
    if (tag < 1 || std::size_t(tag) > mArray_->size()) return;
    mArray_->erase(mArray_->begin() + (tag - 1));
    // All chips are rebuilt, not just the removed one taken away: the people after it have moved
    // down by one, and old tags would delete the wrong person.
    redrawRecipients();
    recomputeTotal();
}

void SongjinbinewViewController::recordTouch(Control&) {
    auto next = ClassRegistry::shared().makeViewController(RenqingzhangViewController::kClassName);
    // Without a screen from the registry, or outside a navigation controller, the tap does
    // nothing.
    if (auto nav = navigationController(); next && nav) nav->pushViewControllerAnimated(next, true);
}

// Serves both the contacts and the donate button, told apart by their tags; another tag does
// nothing.
void SongjinbinewViewController::buttonTouch(Control& sender) {
    if (sender.tag() == kContactsTag) {
        auto self = sharedAs<SongjinbinewViewController>();
        // Without access to the address book the picker isn't opened, and numbers can still be
        // typed.
        if (!AppManager::defaultManager()->CheckAddressBookAuthorization(self)) return;
        auto picker = std::make_shared<UserContactsViewController>();
        picker->setDelegate(std::static_pointer_cast<UserContactsDelegate>(self));
        picker->setMAX_SELECT_NUM(int(kMostRecipients));
        picker->setSelectArray(mArray_);
        if (auto nav = navigationController()) nav->pushViewControllerAnimated(picker, true);
        return;
    }
    if (sender.tag() != kDonateTag) return;
    countField_->resignFirstResponder();
    if (mArray_->empty()) return;
    // An empty field reads as 0 and is stopped here, as is an amount of only zeros.
    if (!(amount() > 0)) {
        NSStringAlertView::showAlertWithStringUIView(localized("toast_input_flow_num_donate_gold_coin"), view());
        return;
    }
    const double balance = std::strtod(coinCountString_.c_str(), nullptr);
    // The amount is for each recipient, so the balance must cover all of them: 50 for 3 people
    // needs 150, and 120 is refused while exactly 150 passes.
    if (balance < amount() * double(mArray_->size())) {
        NSStringAlertView::showAlertWithStringUIView(localized("toast_exchange_gold_coin_ye_not_enough"), view());
        return;
    }
    *resultArray1_ = Value::array();
    *resultArray3_ = Value::array();
    // With the results emptied above, every run starts from the first recipient, and its summary
    // can't name people from an earlier run. Nothing is sent until the alert below is confirmed.
    arrayCount_ = 0;
    zengsongAlert_ = std::make_shared<AlertView>(
        localized("friendly_hint"), localized("dialog_donate_gold_coin_message"),
        std::weak_ptr<AlertViewDelegate>(sharedAs<SongjinbinewViewController>()), localized("dialog_cancel"),
        std::vector<std::string>{localized("dialog_ok")});
    zengsongAlert_->show();
}

void SongjinbinewViewController::alertViewClickedButtonAtIndex(AlertView& alert, long index) {
    // The button is recognised by its title, so the check doesn't depend on the order of the
    // buttons.
    if (&alert != zengsongAlert_.get() || alert.buttonTitleAtIndex(index) != localized("dialog_ok")) return;
    // Set before the first request, since handleDonationReply ignores replies that come while it
    // is false.
    running_ = true;
    showHUD();
    zengSongLiuLiang(std::size_t(arrayCount_));
}

void SongjinbinewViewController::showHUD() {
    // Takes away an indicator still showing, so calling this again for each recipient never stacks
    // them.
    hideHUD();
    hud_ = ProgressHUD::showHUDAddedToAnimated(view(), true);
}

void SongjinbinewViewController::hideHUD() {
    if (hud_) hud_->hide(true);
    hud_.reset();
}

// Sends one recipient's donation. The recipient's name goes along as the request's name and comes
// back with the reply, which is how the result lists know whom it was for. An index past the end
// sends nothing.
void SongjinbinewViewController::zengSongLiuLiang(std::size_t index) {
    if (index >= mArray_->size()) return;
    auto user = UserContext::getInstance();
    const People& to = (*mArray_)[index];
    const Bytes content = DonateMyFreeDataFlow::builder()
                              .setCellphone(user->userTelNumber())
                              .setAccessToken(user->userToken())
                              .setDonatarius(to.cellphone)
                              .setDonateCount(countField_->text())
                              .build()
                              ->data();
    PostUtil::create()->newMsgTypeContentDelegateWithName("2.13.1", content, sharedAs<SongjinbinewViewController>(), to.name);
}

void SongjinbinewViewController::coinInfoSelected() { coinbalance::query(sharedAs<SongjinbinewViewController>()); }

void SongjinbinewViewController::callBackStringErrorCodeWithName(const Value* reply, long code, const std::string& name) {
    if (name == kBalanceName) handleBalanceReply(reply, code);
    else handleDonationReply(reply, code, name);
}

void SongjinbinewViewController::handleBalanceReply(const Value* reply, long code) {
    // The notification reaches this screen too (dataUpdate), which shows it.
    coinbalance::take(reply, code, this);
}

void SongjinbinewViewController::handleDonationReply(const Value* reply, long code, const std::string& name) {
    // A run lasts from the confirmation to the last reply or the first failed call. A reply
    // outside it would otherwise add a result and send the next request.
    if (!running_) {
        Log::system().info("coins: a donation reply outside a run; ignored");
        return;
    }
    if (code != 1 || !reply) {
        hideHUD();
        // A failed call ends the run, and the recipients left are not tried. With three recipients
        // and a failure on the second, the summary names only the first.
        running_ = false;
        NSStringAlertView::showAlertWithStringUIView(localized("network_fail"), view());
        // Recipients answered before the failure were credited: say so.
        if (!resultArray1_->empty() || !resultArray3_->empty()) showSummary();
        return;
    }
    const Value& content = messages::replyContent(reply);
    // Words of any kind are shown, as written.
    const auto message = cointext::presentText(content, messages::replyKeys().resultMsg);
    if (messages::replySucceeded(reply, messages::TextRule::AsSent)) {
        // A single recipient's success is told in the server's own words. Without such words it
        // goes on below and is told by the summary instead.
        if (mArray_->size() == 1 && message) {
            hideHUD();
            running_ = false;
            showResult(*message);
            coinInfoSelected();
            return;
        }
        resultArray1_->push_back(Value{{"name", name}, {"result", "0"}});
        // Asks for the new balance after each success while the run goes on; its reply comes back
        // under its own name and doesn't advance the run.
        coinInfoSelected();
    } else {
        // Every failure is listed, with the server's message when it gave one.
        Value failure{{"name", name}, {"result", "-1"}};
        if (message) failure["resultMsg"] = *message;
        // A refusal by the server only marks this recipient, and the run continues with the next,
        // unlike a failed call.
        resultArray3_->push_back(failure);
    }
    // With 3 recipients, the replies at arrayCount_ 0 and 1 each send the next request; at 2, 2 +
    // 1 is not below 3 and the run ends. Each request waits for the reply before it, so no two
    // donations are out together.
    if (std::size_t(arrayCount_) + 1 < mArray_->size()) {
        showHUD();
        ++arrayCount_;
        zengSongLiuLiang(std::size_t(arrayCount_));
        return;
    }
    hideHUD();
    // Cleared before the summary, so that the run is over by the time the alert shows.
    running_ = false;
    showSummary();
}

// Successes share one line and failures get a line each. If A and B succeed and C fails, the first
// line names "A,B" with the amount, and the second names C, with the server's message in brackets
// when there was one.
void SongjinbinewViewController::showSummary() {
    std::string summary;
    if (!resultArray1_->empty()) {
        std::string names;
        for (const auto& entry : *resultArray1_) {
            if (!names.empty()) names += ",";
            names += cointext::text(entry, "name").value_or("");
        }
        // One success and several have different wording, the latter speaking of each recipient's
        // amount.
        const char* key = resultArray1_->size() == 1 ? "dialog_donate_gold_coin_success_donate"
                                                    : "dialog_donate_gold_coin_success_donate_every";
        summary += cointext::format(localized(key), {names, countField_->text()}) + "\n";
    }
    for (const auto& entry : *resultArray3_) {
        summary += cointext::format(localized("dialog_donate_gold_coin_fail_donate"), {cointext::text(entry, "name").value_or("")});
        const auto message = cointext::text(entry, "resultMsg");
        summary += message ? cointext::format("（%@）\n", {*message}) : "\n";
    }
    showResult(summary);
}

// Used for the summary and for a single recipient's message alike. With no delegate given,
// confirming it only closes it.
void SongjinbinewViewController::showResult(const std::string& message) {
    resultAlert_ = std::make_shared<AlertView>(localized("friendly_hint"), message, std::weak_ptr<AlertViewDelegate>(),
                                               localized("dialog_ok"));
    resultAlert_->show();
}
