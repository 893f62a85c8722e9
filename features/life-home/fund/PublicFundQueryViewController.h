/*
 * Declares the form screen, which is at once data source and delegate of the centre menu, delegate
 * of the notice and filter for the background tap. These roles meet in cityArray_ and cityIndex_:
 * the menu reads the first and sets the second, and the results are opened from both. The
 * collaborators get weak pointers to the screen, so it has to be owned by a shared pointer when it
 * loads.
 */
#pragma once
// The housing-fund entry: the user picks the fund centre from the server's
// list ("3.38.1"), agrees once to the authorisation notice and opens the
// results for that centre; the saved housing-fund accounts are listed under
// the form.
#include <memory>
#include <string>
#include <vector>

#include "messages/life/QueryAccumulationFundCityinfoList.pb.h"
#include "shell/PelixBaseViewController.h"
#include "app/widgets/NoticeAlertView.h"
#include "app/widgets/PXDropDownMenu.h"
#include "platform/ui/GestureRecognizer.h"

// A forward declaration is enough here because the header only holds a shared pointer to it; the
// full type is needed where its methods are called.
class LifeAccountTableView;
namespace platform {
class Label;
}

class PublicFundQueryViewController : public PelixBaseViewController,
                                      public PXDropDownMenuDataSource,
                                      public PXDropDownMenuDelegate,
                                      public NoticeAlertViewDelegate,
                                      public platform::GestureRecognizerDelegate {
public:
    static constexpr const char* kClassName = "PublicFundQueryViewController";
    static constexpr const char* kCentreListType = "3.38.1";
    // Serves both as the account type in the request for centres and as the type under which the
    // results screen saves accounts and registers their opener, so these have to stay the same
    // string.
    static constexpr const char* kAccountType = "accumulationfund";
    static constexpr double kCityRowHeight = 70;
    // kCityTag marks the centre button and also the menu opened from it; kQueryTag marks the query
    // button.
    enum Tag : long { kCityTag = 1, kQueryTag = 2 };
    const char* className() const override { return kClassName; }
    ~PublicFundQueryViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void queryAccumulationFundCityinfoList();
    void showDataPicker(platform::Control& sender);
    void buttonTouch(platform::Control& sender);
    void showAuthorizeView();
    void updateLayout();
    void backgroundTap() override;

    // Must agree with the titles, which come from the same vector, so a new list calls for a menu
    // reload.
    long dropDownMenuNumberOfRows(PXDropDownMenu&) override { return long(cityArray_.size()); }
    std::string dropDownMenuTitleForRowAtIndexPath(PXDropDownMenu& menu, const platform::IndexPath& path) override;
    void dropDownMenuDidSelectRowAtIndexPath(PXDropDownMenu& menu, const platform::IndexPath& path) override;
    void onNoticeAlertViewClickAtButtonIndex(NoticeAlertView&, long index) override;
    bool gestureRecognizerShouldReceiveTouch(platform::GestureRecognizer&, const platform::Touch& touch) override;

    using Centre = QueryAccumulationFundCityinfoList::Reply::ItemList;
    const std::vector<Centre>& cityArray() const { return cityArray_; }
    long cityIndex() const { return cityIndex_; }
    const std::shared_ptr<platform::Button>& citySelectBtn() const { return citySelectBtn_; }
    const std::shared_ptr<platform::Button>& nextButton() const { return nextButton_; }
    const std::shared_ptr<platform::Label>& hintLabel() const { return hintLabel_; }
    const std::shared_ptr<PXDropDownMenu>& dropDownMenu() const { return dropDownMenu_; }
    const std::shared_ptr<LifeAccountTableView>& accountTableView() const { return accountTableView_; }
    const std::shared_ptr<NoticeAlertView>& authorizeView() const { return authorizeView_; }

private:
    void initViews();
    void initCityLayout();
    void chooseCentre(long index);
    void closeMenu();
    void openResults();

    std::vector<Centre> cityArray_;
    // Either -1 or a valid position in cityArray_; chooseCentre refuses other values.
    long cityIndex_ = -1;
    std::shared_ptr<platform::View> headLayout_, cityRow_, band_;
    std::shared_ptr<platform::Button> citySelectBtn_, nextButton_;
    std::shared_ptr<platform::Label> hintLabel_;
    // Null while no menu is open.
    std::shared_ptr<PXDropDownMenu> dropDownMenu_;
    std::shared_ptr<LifeAccountTableView> accountTableView_;
    std::shared_ptr<NoticeAlertView> authorizeView_;
    // The caption is as high as its row; the two widths are 0 until initCityLayout has measured
    // the caption.
    double leftLabelWidth_ = 0, rightLabelWidth_ = 0, labelHeight_ = kCityRowHeight, labelFontSize_ = 12;
};
