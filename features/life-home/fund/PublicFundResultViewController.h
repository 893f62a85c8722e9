/*
 * Declares a controller that can also be handed to a scroll view as its delegate, so button
 * presses and page swipes are handled by one object. Most of its state comes in two halves, one
 * per page: a flag, a query method, a set of labels and a detail button. Outside code reads part
 * of that state through const getters and has no setters, so the values are filled in by the class
 * itself.
 */
#pragma once
// The member's figures at one housing-fund centre on two swipeable pages
// behind a two-tab bar: the fund account ("3.39.1", asked when the screen
// opens) and the loan ("3.41.1", asked when its page is first turned to).
// Each page is asked until any reply to it has come. A fund account shown
// is offered to the server's saved accounts unless it is stored already.
#include <memory>
#include <string>
#include <vector>

#include "shell/PelixBaseViewController.h"
#include "platform/ui/ScrollView.h"

// A forward declaration is enough here because the header holds this type only through a
// shared_ptr; code that creates or uses the view needs the full definition.
class TouchPropagatedScrollView;
namespace platform {
class Label;
}

// The scroll callbacks are marked override, so a changed signature in the delegate interface stops
// the build instead of leaving a callback that is never reached.
class PublicFundResultViewController : public PelixBaseViewController, public platform::ScrollViewDelegate {
public:
    static constexpr const char* kClassName = "PublicFundResultViewController";
    static constexpr const char* kAccountType = "3.39.1";
    static constexpr const char* kLoanType = "3.41.1";
    static constexpr double kTabBarHeight = 40, kRowHeight = 30;
    // An unscoped enum over long converts to a plain long without a cast. Both values are
    // non-zero, which keeps them apart from a tag of zero.
    enum Tag : long { kFundDetailTag = 1, kLoanDetailTag = 2 };
    const char* className() const override { return kClassName; }

    void viewDidLoad() override;
    void actionbtn(platform::Control& sender);
    void buttonTouch(platform::Control& sender);
    void queryAccumulationFundAccountInfo();
    void queryAccumulationFundLoanInfo();
    void saveLifeAccount(const std::string& fundName);

    void scrollViewWillBeginDragging(platform::ScrollView& scrollView) override;
    void scrollViewDidScroll(platform::ScrollView& scrollView) override;
    void scrollViewDidEndDecelerating(platform::ScrollView& scrollView) override;

    const std::string& pubsysId() const { return pubsysId_; }
    const std::string& pubsysName() const { return pubsysName_; }
    const std::string& fundNo() const { return fundNo_; }
    const std::string& applyStatus() const { return applyStatus_; }
    const std::string& contractNo() const { return contractNo_; }
    bool hasSuccess1() const { return hasSuccess1_; }
    bool hasSuccess2() const { return hasSuccess2_; }
    int menuButtonWidth() const { return menuButtonWidth_; }
    // This and the getters below return references to the members: a caller cannot replace the
    // pointer but can change the view behind it. The pointer is null until the view has been made,
    // and a caller that may outlive the controller must copy it.
    const std::shared_ptr<platform::ScrollView>& scrollV() const { return scrollV_; }
    const std::shared_ptr<platform::View>& lineView() const { return lineView_; }
    const std::vector<std::shared_ptr<platform::Button>>& tabButtons() const { return tabButtons_; }
    const std::shared_ptr<platform::Button>& queryDetailButton() const { return queryDetailButton_; }
    const std::shared_ptr<platform::Button>& queryLoanDetailButton() const { return queryLoanDetailButton_; }
    const std::shared_ptr<platform::Label>& loanTimeLabel() const { return loanTimeLabel_; }

private:
    void initViews();
    void initPageViewAndIndex(platform::View& page, long index);
    void turnedToPage(long index);
    void pushDetail(const std::shared_ptr<PelixBaseViewController>& screen, const platform::Value& exchange);

    std::string pubsysId_, pubsysName_, fundNo_, applyStatus_, contractNo_;
    // Two separate flags let one page be finished while the other is still to be asked. They start
    // false in each new controller.
    bool hasSuccess1_ = false, hasSuccess2_ = false;
    std::vector<std::string> navTitleArray_;
    // An int drops any fraction: half of 375 is kept as 187, not 187.5.
    int menuButtonWidth_ = 0;
    std::shared_ptr<platform::View> topNaviV_, lineView_;
    std::shared_ptr<TouchPropagatedScrollView> navScrollV_;
    std::vector<std::shared_ptr<platform::Button>> tabButtons_;
    std::shared_ptr<platform::ScrollView> scrollV_;
    double startPointX_ = 0;
    std::shared_ptr<platform::Label> nameLabel_, accountLabel_, companyLabel_, payTimeLabel_, monthAccountLabel_,
        leftAccountLabel_;
    std::shared_ptr<platform::Label> loanNameLabel_, loanMoneyLabel_, loanTimeLabel_, loanYearLabel_, loanLeftMoneyLabel_;
    std::shared_ptr<platform::Button> queryDetailButton_, queryLoanDetailButton_;
};
