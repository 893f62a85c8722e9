/*
 * Declares the screen that NetTestViewController pushes once its agreement box is ticked. It
 * inherits two delegate interfaces, so the location service and the notice dialog report back as
 * member calls on the screen itself. What it learns about the network is kept as plain strings
 * beside the chosen place and the number of chances. The getters hand out that state and the views
 * by const reference or by value, and testCount_ is the one field with a public setter.
 */
#pragma once
// The test home: where the user is, indoors or outdoors, the chances left,
// a warning strip off the cellular network, and Start with its chain of
// checks before the test run opens. The history is one bar button away.
#include <memory>
#include <string>

#include "app/UserLocation.h"
#include "shell/PelixBaseViewController.h"
#include "app/widgets/NoticeAlertView.h"

class UserContext;
namespace platform {
// Forward declarations are enough for these classes because the members hold them through
// shared_ptr, which accepts an incomplete type.
class ImageView;
class ProgressHUD;
class RadioButton;
class Reachability;
// An enum class without a stated base has int underneath, so this short declaration already lets
// the signatures below take the status by value.
enum class ReachabilityStatus;
}  // namespace platform

class NetTestMainViewController : public PelixBaseViewController,
                                  public UserLocationDelegate,
                                  public NoticeAlertViewDelegate {
public:
    static constexpr const char* kClassName = "NetTestMainViewController";
    // The values 1 and 2 are each used twice: kCloseWifiTag equals kIndoorTag, and kStartTag
    // equals kOutdoorTag. A tag therefore identifies a control only within its own group, and one
    // switch naming both members of a pair would not compile. The dialog tags, 3 to 5, are unique.
    enum Tag : long {
        kCloseWifiTag = 1,
        kStartTag = 2,
        kIndoorTag = 1,
        kOutdoorTag = 2,
        kErrorOkTag = 3,
        kCountZeroOkTag = 4,
        kCountZeroCancelTag = 5,
    };
    static constexpr const char* kNetTestError = "nettesterror";
    static constexpr const char* kCountZero = "countzero";

    ~NetTestMainViewController() override;
    const char* className() const override { return kClassName; }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void rightButtonTouch(platform::Control& sender) override;

    void buttonTouch(platform::Control& sender);
    void selectedRadioBtnChanged(platform::Control& sender);
    void alertbuttonTouch(platform::Control& sender);
    void showNetTestAlert(const std::string& kind);
    void requestLatestLocation();
    void onUserLocationUpdatedError(bool updated, const std::optional<platform::Error>& error) override;
    bool respondsToOnNotDismiss() const override { return true; }
    void onNotDismissNoticeAlertViewClickAtButtonIndex(NoticeAlertView& alert, long index) override;
    void popOut();

    // The reference getters point into the screen, so a caller that may outlive it has to take a
    // copy.
    const std::string& currentNet() const { return currentNet_; }
    const std::string& carrierOperator() const { return carrier_operator_; }
    const std::string& canTestFlag() const { return canTestFlag_; }
    int testCount() const { return testCount_; }
    // Stores the number and touches no view.
    void setTestCount(int n) { testCount_ = n; }
    int radioChoose() const { return radioChoose_; }
    const std::shared_ptr<platform::Label>& addressLabel() const { return addressLabel_; }
    const std::shared_ptr<platform::View>& addressView() const { return addressView_; }
    const std::shared_ptr<platform::View>& chooseLocationView() const { return chooseLocationView_; }
    const std::shared_ptr<platform::View>& networkView() const { return networkView_; }
    const std::shared_ptr<platform::Button>& nettestButton() const { return nettestButton_; }
    const std::shared_ptr<platform::View>& codeView() const { return codeView_; }
    // The chances display of the last good count reply: banner (or the
    // all-given-out picture) first, then the three icons.
    const std::vector<std::shared_ptr<platform::ImageView>>& countViews() const { return countViews_; }
    const std::shared_ptr<NoticeAlertView>& alert() const { return alert_; }

private:
    void initViews();
    void queryUserTestCountMyInfo();
    void setTestCountViews(int count);
    void showAddress(const std::string& address);
    void updateInterfaceWithReachability(platform::ReachabilityStatus status);
    // The three readings of the network: at load, on a change, before the run.
    enum class Occasion { Load, Change, BeforeRun };
    void readNetwork(platform::ReachabilityStatus status, Occasion occasion);
    void readCellularNetwork();
    bool addressKnown() const;
    void openTestRun();

    // The shared pointers below start out null and the getters return them unchecked, so a caller
    // can receive null until the view in question has been created.
    std::shared_ptr<UserContext> userContext_;
    std::shared_ptr<platform::View> addressView_, chooseLocationView_, networkView_, codeView_;
    std::shared_ptr<platform::ImageView> background_;
    std::shared_ptr<platform::Label> addressLabel_;
    std::shared_ptr<platform::RadioButton> indoor_, outdoor_;
    std::shared_ptr<platform::Button> nettestButton_;
    std::shared_ptr<platform::Reachability> status_, hostReach_;
    std::shared_ptr<platform::ProgressHUD> HUD_;
    std::shared_ptr<NoticeAlertView> alert_;
    std::vector<std::shared_ptr<platform::ImageView>> countViews_;
    std::string currentNet_, carrier_operator_, canTestFlag_;
    // Starts at 0, a value that neither kIndoorTag (1) nor kOutdoorTag (2) has, so "nothing chosen
    // yet" can be told from both places.
    int radioChoose_ = 0;
    int testCount_ = 0;
    bool observing_ = false;
};
