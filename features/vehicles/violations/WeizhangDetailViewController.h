/*
 * Declares the detail controller, which acts as delegate for everything it opens: check boxes,
 * alerts, the text field and the payment plug-in. Control therefore leaves through methods such as
 * handleWeizhang and createOrder and comes back through the overridden callbacks. What must
 * survive between the two, the ids, the core number and the open dialogs, is kept in the private
 * fields. The notice text has to be set before the view loads.
 */
#pragma once
// One traffic violation and, for one of the user's own car that may be
// handled online, the whole handling: the two papers accepted, the user's
// licence known, a payment order (with the licence's core number when the
// server wants it), the payment plug-in, and the finish notice.
#include <memory>
#include <string>

#include "shell/PelixBaseViewController.h"
#include "app/widgets/NoticeAlertView.h"
#include "app/widgets/NoticeCheckBox.h"
#include "QuorinPlugIn/core/QuorinInterfaceDelegate.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TextField.h"

class UserContext;
class WeiZhang;
// A forward declaration is enough for the unique_ptr below because the constructor and destructor
// are defined in the source file, where the type is complete.
class WeizhangInfoRows;
class WeizhangPhotoView;
namespace platform {
class Label;
class ScrollView;
struct Notification;
}  // namespace platform

class WeizhangDetailViewController : public PelixBaseViewController,
                                     public NoticeCheckBoxDelegate,
                                     public QuorinInterfaceDelegate,
                                     public platform::AlertViewDelegate,
                                     public NoticeAlertViewDelegate,
                                     public platform::TextFieldDelegate {
public:
    static constexpr const char* kClassName = "WeizhangDetailViewController";
    // Lets the alert callback recognise the licence alert.
    static constexpr long kLicenseAlertTag = 101;
    static constexpr long kPayButtonTag = 3;
    const char* className() const override { return kClassName; }
    WeizhangDetailViewController();
    ~WeizhangDetailViewController() override;

    // Read while the handling area is laid out; a later call changes the string but not the label
    // on screen.
    void setNoticeStr(std::string s) { noticeStr_ = std::move(s); }
    const std::string& noticeStr() const { return noticeStr_; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void onNoticeCheckBoxCheckChanged(NoticeCheckBox&) override;
    void checkContent(platform::Control& sender);
    void gotoPunishNumAgreeMent();
    void requestBindedLicenseGotoPay(bool gotoPay);
    void handleWeizhang();
    void createOrder();
    void alertZhengxinView();
    // Tells the dialog to leave closing to the callback below, which keeps it open when the number
    // is too short.
    bool respondsToOnNotDismiss() const override { return true; }
    void onNotDismissNoticeAlertViewClickAtButtonIndex(NoticeAlertView& alert, long index) override;
    bool textFieldShouldChangeCharactersInRangeReplacementString(platform::TextField&, platform::Range,
                                                                 const std::string&) override;
    void buttonTouch(platform::Control& sender);
    void closeLicenseImage();
    void alertViewClickedButtonAtIndex(platform::AlertView& alert, long index) override;
    void zendalPay();
    void QuorinInterfaceDidFinishWithData(const std::shared_ptr<platform::ViewController>& sender,
                                          const platform::Value* data) override;
    void chargeFinish();
    void popOut();
    void showStarRightTips(platform::Control& sender);

    // The view accessors return null until the view has loaded, and some stay null after it: there
    // is no pay button or check box for a handled violation, and no photo view below four stars.
    const std::shared_ptr<platform::Button>& payButton() const { return payButton_; }
    const std::shared_ptr<NoticeCheckBox>& contentCheckBox() const { return contentCheckBox_; }
    const std::shared_ptr<NoticeCheckBox>& punishmentCheckBox() const { return punishmentCheckBox_; }
    const std::shared_ptr<NoticeAlertView>& licenseAlert() const { return licenseAlert_; }
    const std::shared_ptr<platform::View>& handleView() const { return handleView_; }
    const std::shared_ptr<platform::View>& infoView() const { return infoView_; }
    const std::shared_ptr<platform::ScrollView>& contentScrollView() const { return contentScrollView_; }
    const std::shared_ptr<WeizhangPhotoView>& photoView() const { return photoView_; }
    const std::string& coreNum() const { return coreNum_; }
    const std::string& orderId() const { return orderId_; }
    const std::string& sessionId() const { return sessionId_; }

private:
    void initViews();
    void initWeizhangInfoView();
    void initWeizhangHandleView();
    std::shared_ptr<platform::View> getWeizhangPhotoGroupView(double groupWidth);
    void openCoreNumberDialog(double hintInset);
    void orderReply(const platform::Value* reply, const std::string& code);
    void showLicenseAlert();
    void keyboardWillShow(const platform::Notification& n);
    void keyboardWillHide(const platform::Notification& n);
    // Needs mWeizhang_, so it is valid from viewDidLoad on.
    bool isStatus(const char* s) const;

    std::shared_ptr<UserContext> userContext_;
    std::shared_ptr<platform::Button> payButton_;
    // licenseBacView_ is attached to the window while the other two sit in the scroll view, so it
    // needs removing by hand.
    std::shared_ptr<platform::View> infoView_, handleView_, licenseBacView_;
    std::shared_ptr<NoticeCheckBox> contentCheckBox_, punishmentCheckBox_;
    std::shared_ptr<platform::ScrollView> contentScrollView_;
    // Kept after the dialog closes, so a set pointer does not mean that it is showing.
    std::shared_ptr<NoticeAlertView> licenseAlert_;
    std::shared_ptr<platform::AlertView> bindAlert_;
    std::shared_ptr<WeizhangPhotoView> photoView_;
    // Not null once the view has loaded; an empty record takes the place of a missing selection.
    std::shared_ptr<WeiZhang> mWeizhang_;
    std::unique_ptr<WeizhangInfoRows> rows_;
    double groupHeight_ = 0, rightLabelWidth_ = 0, rightLabelOffsetX_ = 0;
    // Fixed by initWeizhangInfoView and read right after it to decide on the handling area.
    bool alreadyHandled_ = false;
    // Resting centre of the core number dialog, from which the keyboard shift is counted.
    platform::Point orignCenter_;
    std::string sessionId_, orderId_, noticeStr_, coreNum_;
};
