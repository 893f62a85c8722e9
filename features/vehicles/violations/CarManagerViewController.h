/*
 * One controller object is the table's source and delegate, the fields' and alert's delegate, the
 * type menu's source and delegate, and the receiver of named server replies. Replies and touches
 * therefore meet in the same members: the bound cars, the vehicle types, the chosen row and the
 * open menu. The accessors expose that state for reading, while the steps that send requests or
 * open other pages stay private. Widgets and models are held by shared_ptr, the navigation
 * controller only weakly.
 */
#pragma once
// The car page, first tab of the vehicle services: a query form (plate,
// vehicle type, engine-number tail) that looks a car up and opens its
// violations, the list of cars bound to the account (a tap opens the car, a
// long press unbinds it), the vehicle types and the service notice of the
// "8.24.1" reply, and the server's switch that turns the services off.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/PelixBaseViewController.h"
#include "app/transport/PostCallBackDelegate.h"
#include "app/widgets/PXDropDownMenu.h"
#include "messages/life/QueryCarType8241.pb.h"
#include "platform/foundation/Value.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"

// Forward declarations are enough here because these types appear behind pointers and references.
// A source file that creates one or reads its members has to include the real header.
class CarBean;
class UserContext;
class WeizhangNotify;
namespace platform {
class GestureRecognizer;
class Label;
class NavigationController;
}  // namespace platform

// With several polymorphic bases, each interface can sit at its own address inside the object.
// Convert pointers with the ordinary C++ or shared_ptr casts and never through void*, or a
// delegate call may land on the wrong base.
class CarManagerViewController : public PelixBaseViewController,
                                 public PostCallBackDelegate,
                                 public platform::TableViewDataSource,
                                 public platform::TableViewDelegate,
                                 public platform::TextFieldDelegate,
                                 public platform::AlertViewDelegate,
                                 public PXDropDownMenuDataSource,
                                 public PXDropDownMenuDelegate {
public:
    static constexpr const char* kClassName = "CarManagerViewController";
    // The three tags differ so that a handler given just a Control& can tell the senders apart.
    // Keep them distinct when adding a button.
    static constexpr long kTypeButtonTag = 2;
    static constexpr long kQueryButtonTag = 3;
    static constexpr long kHintButtonTag = 6;
    const char* className() const override { return kClassName; }
    ~CarManagerViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void backgroundTap() override;
    void requestBindedCarList();
    // Passing a navigation controller here does not keep it alive. The stored pointer can expire,
    // so it has to be locked and tested at the time of use.
    void setNavController(std::weak_ptr<platform::NavigationController> nav) { navController_ = std::move(nav); }
    void buttonTouch(platform::Control& sender);

    // PostCallBackDelegate
    void callBackStringErrorCodeWithName(const platform::Value* reply, long code, const std::string& name) override;
    bool respondsToCallBackStringErrorCodeWithName() const override { return true; }
    // Table
    long tableViewNumberOfRowsInSection(platform::TableView&, long) override;
    platform::TableViewCellPtr tableViewCellForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;
    // The height is the same for each row and ignores the index path, so three cars take 210
    // units. A cell layout that needs more room has to change this value too.
    double tableViewHeightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override { return 70; }
    void tableViewDidSelectRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;
    // Fields
    bool textFieldShouldChangeCharactersInRangeReplacementString(platform::TextField&, platform::Range,
                                                                 const std::string&) override;
    void textFieldDidBeginEditing(platform::TextField&) override;
    bool textFieldShouldReturn(platform::TextField&) override;
    // Unbinding confirmation
    void alertViewClickedButtonAtIndex(platform::AlertView&, long index) override;
    // Vehicle-type menu
    long dropDownMenuNumberOfRows(PXDropDownMenu&) override;
    std::string dropDownMenuTitleForRowAtIndexPath(PXDropDownMenu&, const platform::IndexPath&) override;
    void dropDownMenuDidSelectRowAtIndexPath(PXDropDownMenu&, const platform::IndexPath&) override;

    // This and the other container accessors return references to live members, not snapshots.
    // Copy the vector if it must survive a later reload; even then the copied pointers still lead
    // to the same CarBean objects.
    const std::vector<std::shared_ptr<CarBean>>& bindCarArray() const { return bindCarArray_; }
    const std::vector<QueryCarTypeRsp::CarType>& carTypeArray() const { return carTypeArray_; }
    const std::string& carNowNumberStr() const { return carNowNumberStr_; }
    // The widget pointers start out null and are const only as pointers: a caller can't replace
    // the field but can still change its text.
    const std::shared_ptr<platform::TextField>& haopaihaomaField() const { return haopaihaomaField_; }
    const std::shared_ptr<platform::TextField>& numberField() const { return numberField_; }
    const std::shared_ptr<platform::Label>& zhongleiLabel() const { return zhongleiLabel_; }
    const std::shared_ptr<platform::Button>& nextButton() const { return nextButton_; }
    const std::shared_ptr<platform::Button>& typeButton() const { return typeButton_; }
    const std::shared_ptr<platform::TableView>& accountTableview() const { return accountTableview_; }
    const std::shared_ptr<PXDropDownMenu>& dropDownMenu() const { return dropDownMenu_; }
    const std::shared_ptr<WeizhangNotify>& weizhangNotify() const { return weizhangNotify_; }
    const std::shared_ptr<platform::View>& codeView() const { return codeView_; }

private:
    std::shared_ptr<platform::NavigationController> navController() const;
    std::shared_ptr<platform::View> makeForm();
    void queryCarType();
    void carTypeReply(const platform::Value* reply);
    void openTypeMenu(platform::Control& button);
    void closeMenu();
    void queryCar();
    void showCodeView();
    void longPressed(platform::GestureRecognizer& g);
    void openViolations();
    // The body of this template is not in the header, so it must be visible in the source file
    // that calls it with a given message type.
    template <class Message>
    void sendNamed(const char* type, const Message& message);

    std::shared_ptr<UserContext> userContext_;
    std::vector<std::shared_ptr<CarBean>> bindCarArray_;
    // The types are stored by value, which needs the full message header, as a nested type can't
    // be forward declared. References to elements end when the vector is refilled.
    std::vector<QueryCarTypeRsp::CarType> carTypeArray_;
    std::string carNowNumberStr_;
    std::shared_ptr<platform::TextField> haopaihaomaField_, numberField_;
    std::shared_ptr<platform::Label> zhongleiLabel_;
    std::shared_ptr<platform::Button> nextButton_, typeButton_;
    std::shared_ptr<platform::TableView> accountTableview_;
    std::shared_ptr<PXDropDownMenu> dropDownMenu_;
    std::shared_ptr<platform::View> codeView_;
    // Empty until a row has been recorded, which keeps "no row" apart from row 0. Test it before
    // reading the path.
    std::optional<platform::IndexPath> indexPath1_;
    std::shared_ptr<platform::AlertView> deleteCarAlertview_;
    std::shared_ptr<WeizhangNotify> weizhangNotify_;
    std::weak_ptr<platform::NavigationController> navController_;
    bool listLoading_ = false;
};
