#pragma once
// The utility query: the user picks the city and the company of a water,
// electricity or gas account, types (or picks from the history) the account
// number and moves on to its bill; the saved accounts of the kind are listed
// under the form.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/PelixBaseViewController.h"
#include "app/transport/PostCallBackDelegate.h"
#include "app/widgets/PXDropDownMenu.h"
#include "features/life-home/bills/KeyboardShift.h"
#include "features/life-home/bills/Pubsys.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/TextField.h"

class LifeAccountTableView;
class UserContext;
namespace platform {
class Label;
}

class ShuiDianQiQueryNewViewController : public PelixBaseViewController,
                                         public PostCallBackDelegate,
                                         public PXDropDownMenuDataSource,
                                         public PXDropDownMenuDelegate,
                                         public platform::TextFieldDelegate,
                                         public platform::GestureRecognizerDelegate {
public:
    static constexpr const char* kClassName = "ShuiDianQiQueryNewViewController";
    static constexpr double kRowHeight = 70;
    enum Tag : long { kCityTag = 1, kCompanyTag = 2, kNumberTag = 3, kPhoneTag = 4, kNextTag = 5 };

    ShuiDianQiQueryNewViewController();
    ~ShuiDianQiQueryNewViewController() override;
    const char* className() const override { return kClassName; }

    // A bill kind by its cost type (1 water, 2 electricity, 3 gas: the table of kinds); any other sets nothing.
    void costTypeControlStatusNotice(int costType, int controlStatus, const std::string& notice);
    void setTitleFromLast(std::optional<std::string> t) { titleFromLast_ = std::move(t); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void rightButtonTouch(platform::Control&) override;
    void backgroundTap() override;

    void buttonTouch(platform::Control& sender);
    void callBackStringErrorCode(const platform::Value* reply, long code) override;
    bool respondsToCallBackStringErrorCode() const override { return true; }

    long dropDownMenuNumberOfRows(PXDropDownMenu& menu) override { return getMenuCount(menu.tag()); }
    std::string dropDownMenuTitleForRowAtIndexPath(PXDropDownMenu&, const platform::IndexPath&) override;
    void dropDownMenuDidSelectRowAtIndexPath(PXDropDownMenu&, const platform::IndexPath&) override;

    bool textFieldShouldBeginEditing(platform::TextField&) override;
    bool textFieldShouldChangeCharactersInRangeReplacementString(platform::TextField&, platform::Range,
                                                                 const std::string&) override;
    bool textFieldShouldReturn(platform::TextField&) override;
    bool gestureRecognizerShouldReceiveTouch(platform::GestureRecognizer&, const platform::Touch&) override;

    const std::string& dataTYPE() const { return dataTYPE_; }
    int typeOfCost() const { return typeOfCost_; }
    const std::vector<std::string>& allCityArray() const { return allCityArray_; }
    const std::vector<std::vector<Pubsys>>& allPubArray() const { return allPubArray_; }
    long cityIndex() const { return cityIndex_; }
    long pubIndex() const { return pubIndex_; }
    const std::vector<std::string>& resultArray() const { return resultArray_; }
    const std::shared_ptr<PXDropDownMenu>& dropDownMenu() const { return dropDownMenu_; }
    const std::shared_ptr<platform::TextField>& numberField() const { return numberField_; }
    const std::shared_ptr<platform::Button>& nextButton() const { return nextButton_; }
    const std::shared_ptr<platform::View>& phoneRow() const { return phoneRow_; }
    const std::shared_ptr<LifeAccountTableView>& accountTable() const { return table_; }
    long getMenuCount(long tag) const;

    // The fixed consultation number of a company, or nothing.
    static std::optional<std::string> consultationNumber(const std::string& pubsysId);

private:
    void initViews();
    void layoutForm();
    void readHistory();
    void showDataPicker(platform::View& control);
    void closeMenu();
    void selectCompany(long index);
    void noCompany();
    void onSelectPubId(const std::string& pubsysId);
    void query();
    std::string history() const;
    void setHistory(const std::string& text);
    const std::vector<Pubsys>* cityCompanies() const;

    std::shared_ptr<UserContext> userContext_;
    std::string dataTYPE_, titleStr_, notice_;
    std::optional<std::string> titleFromLast_;
    int typeOfCost_ = 0;
    std::vector<std::string> allCityArray_;
    std::vector<std::vector<Pubsys>> allPubArray_;
    long cityIndex_ = 0, pubIndex_ = -1;
    std::vector<std::string> tipsArray_, resultArray_;
    bool companiesRequested_ = false;

    std::shared_ptr<PXDropDownMenu> dropDownMenu_;
    std::shared_ptr<LifeAccountTableView> table_;
    std::shared_ptr<platform::View> form_, cityRow_, companyRow_, phoneRow_, numberRow_, strip_;
    std::shared_ptr<platform::Button> cityButton_, companyButton_, phoneButton_, nextButton_;
    std::shared_ptr<platform::TextField> numberField_;
    KeyboardShift keyboard_;
};
