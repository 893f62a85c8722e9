#pragma once
// The transit-card entry: the card number typed or picked from the numbers
// queried before, a query that opens the card's result screen, the way to the
// wristband top-up, and the saved "bus" accounts under the form.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/PelixBaseViewController.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"

class LifeAccountTableView;
class UserContext;
namespace platform {
class Label;
}

class BusViewController : public PelixBaseViewController,
                          public platform::TextFieldDelegate,
                          public platform::TableViewDataSource,
                          public platform::TableViewDelegate,
                          public platform::GestureRecognizerDelegate {
public:
    static constexpr const char* kClassName = "BusViewController";
    static constexpr double kRowHeight = 70, kTipRowHeight = 30;
    enum Tag : long { kQueryTag = 3, kChargeTag = 4 };

    ~BusViewController() override;
    const char* className() const override { return kClassName; }

    void setTitleFromLast(std::optional<std::string> t) { titleFromLast_ = std::move(t); }
    const std::optional<std::string>& titleFromLast() const { return titleFromLast_; }
    int status() const { return status_; }
    void setStatus(int s) { status_ = s; }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void backgroundTap() override;

    void buttonTouch(platform::Control& sender);
    void chargeBtnTouch();

    bool textFieldShouldBeginEditing(platform::TextField&) override;
    bool textFieldShouldChangeCharactersInRangeReplacementString(platform::TextField&, platform::Range,
                                                                 const std::string&) override;
    bool textFieldShouldReturn(platform::TextField&) override;
    long tableViewNumberOfRowsInSection(platform::TableView&, long) override;
    platform::TableViewCellPtr tableViewCellForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;
    double tableViewHeightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override {
        return kTipRowHeight;
    }
    void tableViewDidSelectRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;
    bool gestureRecognizerShouldReceiveTouch(platform::GestureRecognizer&, const platform::Touch&) override;

    const std::vector<std::string>& tipsArray() const { return tipsArray_; }
    const std::vector<std::string>& resultArray() const { return resultArray_; }
    const std::shared_ptr<platform::TextField>& numberField() const { return numberField_; }
    const std::shared_ptr<platform::TableView>& tipsTableview() const { return tipsTableview_; }
    const std::shared_ptr<LifeAccountTableView>& accountView() const { return accountView_; }

private:
    void initViews();
    void loadHistory();
    void resizeTips();
    void hideTips();

    std::shared_ptr<UserContext> userContext_;
    std::optional<std::string> titleFromLast_;
    int status_ = 0;
    std::vector<std::string> tipsArray_, resultArray_;
    std::shared_ptr<platform::TextField> numberField_;
    std::shared_ptr<platform::Label> busCompangyLabel_;
    std::shared_ptr<platform::TableView> tipsTableview_;
    std::shared_ptr<LifeAccountTableView> accountView_;
    std::shared_ptr<platform::View> headLayout_;
};
