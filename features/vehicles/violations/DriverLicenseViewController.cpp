/*
 * Builds two panels in the same place, a form for binding a licence and a read-only list for the
 * bound one, and shows one of them at a time. Loading the view fills them from the licence cached
 * in WeizhangManager and then asks the server. Adding and deleting come back through the named
 * delegate callback, whereas the query has its own callback. A successful add starts a new query,
 * and that query's reply switches the panels; a successful delete switches them directly and
 * clears the cache. The manager's cached licence and update flag decide whether a later request
 * goes out.
 */
#include "features/vehicles/violations/DriverLicenseViewController.h"

#include "app/MyAlertManager.h"
#include "app/NSStringUtils.h"
#include "app/UIButtonButtonStyle.h"
#include "app/UITextFieldMaxLength.h"
#include "app/transport/PostUtil.h"
#include "features/vehicles/state/DriverLicense.h"
#include "features/vehicles/state/VehicleReply.h"
#include "features/vehicles/state/WeizhangManager.h"
#include "features/vehicles/violations/WeizhangSupport.h"
#include "messages/life/AddLisenceinfo.pb.h"
#include "messages/life/DeleteLisenceinfo.pb.h"
#include "messages/life/GetBindingLisenceinfo.pb.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

using namespace platform;
using W = WeizhangSupport;

namespace {
// The constructor runs during static initialisation and receives the class name. Nothing else in
// this file mentions the object, yet removing it removes the registration.
const RegisterViewController<DriverLicenseViewController> registeredDriverLicenseViewController(
    DriverLicenseViewController::kClassName);

std::shared_ptr<View> hairlineAt(double x, double y, double w) {
    auto v = std::make_shared<View>(Rect{x, y, w, 0.5});
    v->setBackgroundColor(W::color("d5d5d5"));
    return v;
}

}  // namespace

// The observer was added with this object as its owner, so the same pointer removes it here.
// Otherwise the centre would keep an entry for an owner that no longer exists.
DriverLicenseViewController::~DriverLicenseViewController() {
    NotificationCenter::defaultCenter().removeObserversOwnedBy(this);
}

// The order matters. The views come first because the reply writes to labels and the notification
// restyles the bind button. The two flags are set before the request: needUpdateLicense keeps
// later requests going until a licence has been read, and firstRequset_ makes the first reply fail
// silently.
void DriverLicenseViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    setTitleString(platform::localized("bind_carlicense_title"));
    setLeftButtonHiden(false);
    initViews();
    WeizhangManager::current()->needUpdateLicense = true;
    firstRequset_ = true;
    getBindingLisenceinfo();
    // A weak pointer lets a notification that arrives after the page is gone do nothing, and keeps
    // the notification centre from holding the page alive.
    auto weak = weakSelf<DriverLicenseViewController>();
    NotificationCenter::defaultCenter().addObserver(
        kWeizhangDisabledNotify,
        [weak](const Notification&) {
            if (auto self = weak.lock()) self->weizhangDisabledNotify();
        },
        this);
}

void DriverLicenseViewController::initViews() {
    const double w = width(), m = margin(), bm = buttonMargin();
    // The value of isSubView_ is read just here, so it must be set before the view loads. With a
    // height of 667 the panels are 603 high on a standalone page and 563 when embedded.
    const double h = double(height()) - 64 - (isSubView_ ? 40 : 0);
    auto self = weakSelf<DriverLicenseViewController>();

    bindJiashizhengView_ = std::make_shared<View>(Rect{0, 0, w, h});
    // The width of a four-character sample, not of the real captions, sets the column, so both
    // inputs start at the same x. With a margin of 15 and a measured width of 48, fieldX is 87,
    // and on a 375 wide page the input is 273 wide. A longer caption has to fit the sample's
    // width.
    const double captionWidth = NSStringUtils::getLabelWidthForFontSize("测试文字", 12);
    const double fieldX = m + captionWidth + 24;
    auto field = [&](double y, const char* caption, const char* placeholder) {
        bindJiashizhengView_->addSubview(W::label({m, y, captionWidth, 70}, platform::localized(caption), 12, "313131"));
        // The input is 30 high and starts 20 below the top of its 70 high row, which leaves 20
        // free on either side.
        auto f = std::make_shared<TextField>(Rect{fieldX, y + 20, w - m - fieldX, 30});
        f->setFont(Font::systemFontOfSize(16));
        f->setPlaceholder(platform::localized(placeholder));
        f->setReturnKeyType(ReturnKeyType::Done);
        f->setKeyboardType(KeyboardType::ASCIICapable);
        f->setClearButtonMode(TextFieldViewMode::WhileEditing);
        // The delegate is weak because the page owns the field; a strong pointer back would form a
        // cycle and neither would be freed.
        f->setDelegate(std::weak_ptr<TextFieldDelegate>(sharedAs<DriverLicenseViewController>()));
        UITextFieldMaxLength::setMaxLength(*f, 20);
        bindJiashizhengView_->addSubview(f);
        return f;
    };
    jiashizhenghaoField_ = field(0, "carlicense_num", "pls_input_carlicense_num");
    danganbianhaoField_ = field(70, "docment_number", "pls_input_file_num_kq");
    bindJiashizhengView_->addSubview(hairlineAt(m, 70, contentWidth()));
    bindJiashizhengView_->addSubview(hairlineAt(m, 140, contentWidth()));
    auto hint = W::label({m, 155, contentWidth(), 40}, platform::localized("bind_carlicense_hint"), 11, "757575");
    hint->setNumberOfLines(0);
    bindJiashizhengView_->addSubview(hint);
    // The position follows from the hint's frame, which ends at 155 + 40 = 195. With a button
    // margin of 20 the button starts at 215, so moving the hint moves the button as well.
    bindButton_ = std::make_shared<Button>(Rect{bm, hint->frame().maxY() + bm, w - 2 * bm, buttonHeight()});
    UIButtonButtonStyle::setButtonStyleAndTextAndTag(*bindButton_, "1", platform::localized("now_bind_carlicense"), kBindTag);
    // The page owns this button and the button owns the handler, so the handler captures the page
    // weakly to avoid a cycle.
    bindButton_->addTargetActionForControlEvents(
        [self](Control&) {
            if (auto s = self.lock()) s->postBindJiazhaoLoadData();
        },
        ControlEventTouchUpInside);
    bindJiashizhengView_->addSubview(bindButton_);
    view()->addSubview(bindJiashizhengView_);

    hasBindJiashizhengView_ = std::make_shared<ScrollView>(Rect{0, 0, w, h});
    // Captions and label pointers are matched by index. A new row needs an entry at the same place
    // in both arrays, a higher loop limit, and new positions for the closing line and the button
    // below.
    const char* captions[] = {"name", "vehicle_permit_type", "point_mark", "status", "license_change_time"};
    std::shared_ptr<Label>* values[] = {&jiazhaoNameLabel_, &jiazhaoChexingLabel_, &jiazhaoPointLabel_,
                                        &jiazhaoStatusLabel_, &jiazhaoTimeLabel_};
    // Rows start at 0, 54, 108, 162 and 216, so the fifth ends at 270, where the closing line is
    // drawn. Writing through the member addresses creates each label and keeps it for fillLabels.
    for (int i = 0; i < 5; ++i) {
        const double y = 54.0 * i;
        hasBindJiashizhengView_->addSubview(hairlineAt(0, y, w));
        hasBindJiashizhengView_->addSubview(W::label({m, y, 100, 54}, platform::localized(captions[i]), 12, "313131"));
        *values[i] = W::label({m + 100, y, contentWidth() - 100, 54}, "", 12, "313131");
        (*values[i])->setTextAlignment(TextAlignment::Right);
        hasBindJiashizhengView_->addSubview(*values[i]);
    }
    hasBindJiashizhengView_->addSubview(hairlineAt(0, 270, w));
    unBindButton_ = std::make_shared<Button>(Rect{bm, 270 + bm, w - 2 * bm, buttonHeight()});
    UIButtonButtonStyle::setButtonStyleAndTextAndTag(*unBindButton_, "1", platform::localized("cancel_bind"), kUnbindTag);
    unBindButton_->addTargetActionForControlEvents(self, &DriverLicenseViewController::buttonTouch,
                                                   ControlEventTouchUpInside);
    hasBindJiashizhengView_->addSubview(unBindButton_);
    hasBindJiashizhengView_->setContentSize({w, unBindButton_->frame().maxY() + bm});
    view()->addSubview(hasBindJiashizhengView_);

    // A cached licence is shown at once, before the server has answered. Without one, fillLabels
    // receives null and blanks the labels, and the form is shown.
    auto cached = WeizhangManager::current()->license;
    if (cached) mBindLicense_ = cached;
    fillLabels(cached);
    showBound(cached != nullptr);
}

// A null licence and an absent field both end as empty text, so no value from an earlier licence
// remains on screen. The status is the one value that is translated from a code.
void DriverLicenseViewController::fillLabels(const std::shared_ptr<DriverLicense>& license) {
    jiazhaoNameLabel_->setText(license ? license->name.value_or("") : "");
    jiazhaoChexingLabel_->setText(license ? license->permitType.value_or("") : "");
    jiazhaoPointLabel_->setText(license ? license->totalScore.value_or("") : "");
    jiazhaoStatusLabel_->setText(license ? stateWithString(license->idStatus).value_or("") : "");
    jiazhaoTimeLabel_->setText(license ? license->expireDate.value_or("") : "");
}

// The panels share one frame, so they are always switched as a pair; hiding just one would leave
// both visible or neither.
void DriverLicenseViewController::showBound(bool bound) {
    bindJiashizhengView_->setHidden(bound);
    hasBindJiashizhengView_->setHidden(!bound);
}

// Matching is exact and case-sensitive. The letters have gaps, so the key number isn't the
// position in the alphabet: with no "F" in the table, "G" gives the text of "car_state_6". An
// absent code, "F" or "g" gives nullopt, which fillLabels turns into empty text.
std::optional<std::string> DriverLicenseViewController::stateWithString(const std::optional<std::string>& code) {
    static const std::pair<const char*, const char*> table[] = {
        {"A", "car_state_1"},  {"B", "car_state_2"},  {"C", "car_state_3"},  {"D", "car_state_4"},
        {"E", "car_state_5"},  {"G", "car_state_6"},  {"H", "car_state_7"},  {"I", "car_state_8"},
        {"J", "car_state_9"},  {"K", "car_state_10"}, {"L", "car_state_11"}, {"M", "car_state_12"},
        {"N", "car_state_13"}, {"P", "car_state_14"}, {"R", "car_state_15"}, {"S", "car_state_16"},
        {"Z", "car_state_other"}};
    if (!code) return std::nullopt;
    for (const auto& entry : table)
        if (*code == entry.first) return platform::localized(entry.second);
    return std::nullopt;
}

void DriverLicenseViewController::requestBindedLicense() {
    auto manager = WeizhangManager::current();
    if (manager->serviceDisabled) return;
    // The request is skipped only if the manager has a licence, this page has taken one over, and
    // no update is due. A licence present in the manager but not yet held here still leads to a
    // query.
    if (manager->license && mBindLicense_ && !manager->needUpdateLicense) return;
    getBindingLisenceinfo();
}

// The fields don't exist before initViews has run, hence the null checks.
void DriverLicenseViewController::backgroundTap() {
    if (jiashizhenghaoField_) jiashizhenghaoField_->resignFirstResponder();
    if (danganbianhaoField_) danganbianhaoField_->resignFirstResponder();
}

bool DriverLicenseViewController::textFieldShouldReturn(TextField& field) {
    field.resignFirstResponder();
    return true;
}

// Both fields must be filled before anything is sent; the licence number is checked first, so with
// both empty its message is the one shown. The loading view opened here is closed in
// callBackStringErrorCodeWithName.
void DriverLicenseViewController::postBindJiazhaoLoadData() {
    view()->endEditing(true);
    if (NSStringUtils::isEmpty(jiashizhenghaoField_->text())) return W::toast(platform::localized("pls_input_carlicense_num"));
    if (NSStringUtils::isEmpty(danganbianhaoField_->text())) return W::toast(platform::localized("pls_input_file_num"));
    alertManager()->showLoadingMessageOnView(platform::localized("msg_bindindg"), view());
    addLisenceinfoAndId(danganbianhaoField_->text(), jiashizhenghaoField_->text());
}

// The record number comes before the licence number. Both are strings, so swapped arguments would
// still compile.
void DriverLicenseViewController::addLisenceinfoAndId(const std::string& recordNum, const std::string& id) {
    auto message = W::signedIn<AddLisenceinfo>().setRecordNum(recordNum).setId(id).build();
    // The last argument is the name under which the reply returns. callBackStringErrorCodeWithName
    // compares it with literals, so a changed name there or here would make the reply be ignored
    // and leave the loading view up.
    PostUtil::create()->newMsgTypeContentDelegateWithName(
        "addLisenceinfo", message->data(),
        std::static_pointer_cast<PostCallBackDelegate>(sharedAs<DriverLicenseViewController>()), "addLisenceinfo");
}

void DriverLicenseViewController::getBindingLisenceinfo() {
    // One query runs at a time. A call made while one is pending is dropped, not queued, and
    // licenseReply opens the way again.
    if (licenseRequesting_) return;
    licenseRequesting_ = true;
    auto weak = weakSelf<DriverLicenseViewController>();
    PostUtil::create()->newMsgTypeContentCallBack(
        "getBindingLisenceinfo", W::signedIn<GetBindingLisenceinfo>().build()->data(),
        [weak](const Value* reply, const std::string& code) {
            if (auto self = weak.lock()) self->licenseReply(reply, code);
        });
}

void DriverLicenseViewController::licenseReply(const Value* reply, const std::string& code) {
    // The loading view and the pending flag are cleared before any check, so no early return below
    // can leave the page blocked.
    alertManager()->hideLoadingViewNow();
    licenseRequesting_ = false;
    // The flag is copied before it is cleared, and the lambda keeps the copy. If the first two
    // replies both fail, the first shows nothing and the second shows a toast.
    const bool first = firstRequset_;
    firstRequset_ = false;
    auto failed = [first](const std::string& text) {
        if (!first) W::toast(text);
    };
    // This code is a string and "1" means the transport worked; the server's own verdict is the
    // result code read below.
    if (code != "1") return failed(platform::localized("network_fail"));
    const auto read = VehicleReply::read<GetBindingLisenceinfo::Reply>(reply);
    const std::string& result = read.head.resultCode();
    if (result == "0") {
        UserContext::getInstance()->setLisenceIsHave(std::string("YES"));
        // A reply without a list differs from one with an empty list: the former falls through to
        // the failure message, the latter returns quietly and leaves panels and cache as they
        // were.
        if (VehicleReply::holdsList<GetBindingLisenceinfoRsp>(reply, GetBindingLisenceinfoRsp::kResultListFieldNumber)) {
            if (read.content.resultListList().empty()) return;
            auto license = std::make_shared<DriverLicense>();
            // Just the first entry is used, as the page shows a single licence.
            license->updateWith(read.content.resultListList()[0]);
            // The manager and the page share the same DriverLicense object. Clearing the flag once
            // both are set is what lets requestBindedLicense skip the next query.
            auto manager = WeizhangManager::current();
            manager->license = license;
            mBindLicense_ = license;
            manager->needUpdateLicense = false;
            fillLabels(license);
            showBound(true);
            return;
        }
    } else if (result == "-2") {
        // With "-2" the server's own text is shown; other results that reach the end get the
        // general message.
        return failed(read.head.resultMsg());
    }
    failed(platform::localized("msg_getting_license_failed"));
}

void DriverLicenseViewController::deleteLisenceinfo(const std::string& bindId) {
    auto message = W::signedIn<DeleteLisenceinfo>().setBindid(bindId).build();
    PostUtil::create()->newMsgTypeContentDelegateWithName(
        "deleteLisenceinfo", message->data(),
        std::static_pointer_cast<PostCallBackDelegate>(sharedAs<DriverLicenseViewController>()), "deleteLisenceinfo");
}

void DriverLicenseViewController::callBackStringErrorCodeWithName(const Value* reply, long code,
                                                                 const std::string& name) {
    // Replies under other names are left alone, before the loading view is touched.
    if (name != "addLisenceinfo" && name != "deleteLisenceinfo") return;
    alertManager()->hideLoadingViewNow();
    // Here the code is a number and 0 means a network failure, unlike the string code in
    // licenseReply. The reply is not read in that case.
    if (code == 0) return W::toast(platform::localized("network_fail"));
    const ReplyHead head = VehicleReply::head(reply);
    const std::string& result = head.resultCode();
    // This test precedes the split by name, so for both adding and deleting the server's text wins
    // over the general failure message.
    if (result == "-2") return W::toast(head.resultMsg());
    if (name == "addLisenceinfo") {
        if (result != "0") return W::toast(platform::localized("msg_bind_failed"));
        // The loading view was hidden above and is shown again for the query that follows;
        // licenseReply hides it. The panels stay as they are until that reply brings the licence.
        alertManager()->showLoadingMessageOnView(platform::localized("msg_getting_license_info"), view());
        W::toast(platform::localized("msg_bind_success"));
        getBindingLisenceinfo();
        return;
    }
    if (result != "0") return W::toast(platform::localized("msg_unbind_failed"));
    W::toast(platform::localized("msg_unbind_success"));
    // The old label texts may stay, since their panel is hidden and fillLabels runs before it is
    // shown again. Clearing both licence pointers makes a later requestBindedLicense query again,
    // unless the service is disabled.
    showBound(false);
    UserContext::getInstance()->setLisenceIsHave(std::string("NO"));
    WeizhangManager::current()->license.reset();
    mBindLicense_.reset();
}

void DriverLicenseViewController::buttonTouch(Control& sender) {
    if (sender.tag() != kUnbindTag) return;
    // The alert is kept in a member so that its callback can recognise it by address. Nothing is
    // deleted until the user confirms.
    deleteJiazhaoAlertview_ = std::make_shared<AlertView>(
        platform::localized("dialog_tip"), platform::localized("sure_to_unbind"),
        std::weak_ptr<AlertViewDelegate>(sharedAs<DriverLicenseViewController>()), platform::localized("dialog_cancel"),
        std::vector<std::string>{platform::localized("dialog_ok")});
    deleteJiazhaoAlertview_->show();
}

void DriverLicenseViewController::alertViewClickedButtonAtIndex(AlertView& alert, long index) {
    // The alert is matched by address and the button by its title, so the order of the buttons
    // doesn't matter. The title must come from the same localisation key as in buttonTouch.
    if (&alert != deleteJiazhaoAlertview_.get() || alert.buttonTitleAtIndex(index) != platform::localized("dialog_ok")) return;
    // The licence is read at the moment of confirmation, so if it has been cleared while the alert
    // was open, nothing is sent.
    if (auto license = WeizhangManager::current()->license) deleteLisenceinfo(license->bindId.value_or(""));
}

void DriverLicenseViewController::weizhangDisabledNotify() {
    // The bind button takes its text from the manager, so serviceDisabledMsg has to be set before
    // the notification is posted. The tag stays the same.
    UIButtonButtonStyle::setButtonStyleAndTextAndTag(*bindButton_, "5", WeizhangManager::current()->serviceDisabledMsg,
                                                     kBindTag);
}
