/*
 * Runs one page that is its own menu data source and also the delegate of its menu, text field,
 * gestures, account picker and payment plug-in, so their results come back to the same object.
 * State narrows from petroCompanyInfoList_ through selectedCompany_ and productButtons_ to
 * selectedProductBtn_. Card and order answers enter separately, through takeCardReply and
 * takeOrderReply. Members that stand for a choice or an answer are optionals or shared pointers
 * with no initial value given here, so test them before use.
 */
#pragma once
// Petrol-card top-up: the companies and their products from the server, the
// card number typed (laid out in groups of four) or picked from the saved
// cards, the card checked with the server, an order for the chosen product
// paid through the payment plug-in, the card saved, the payment reported and
// its record opened.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "QuorinPlugIn/core/QuorinInterfaceDelegate.h"
#include "shell/PelixBaseViewController.h"
#include "app/widgets/PXDropDownMenu.h"
#include "features/life-home/bills/KeyboardShift.h"
#include "features/life-payments/petrol/LifeAccountPicker.h"
#include "features/life-payments/petrol/PetroCompanyInfo.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/TextField.h"

// Forward declarations are enough for the shared_ptr members below; code that calls into these
// types has to include their own headers.
class LifeAccount;
class LifePaymentRecord;
class PetrolProductButton;
class UserContext;
namespace platform {
class HttpTask;
class Label;
class ScrollView;
}  // namespace platform

// With several bases, a pointer to one of the delegate interfaces may hold a different address
// from the controller itself. Convert between them with implicit casts or static_cast, never
// through void* or reinterpret_cast.
class PetrolChargeViewController : public PelixBaseViewController,
                                   public PXDropDownMenuDataSource,
                                   public PXDropDownMenuDelegate,
                                   public platform::TextFieldDelegate,
                                   public platform::GestureRecognizerDelegate,
                                   public LifeAccountPickerDelegate,
                                   public QuorinInterfaceDelegate {
public:
    static constexpr const char* kClassName = "PetrolChargeViewController";
    // These four are C strings, so == between two const char* compares addresses; compare them
    // through std::string instead.
    static constexpr const char* kProductType = "3.33.1";
    static constexpr const char* kCardType = "3.34.1";
    static constexpr const char* kOrderType = "3.35.1";
    static constexpr const char* kFinishType = "3.36.1";
    // Six groups of four with five blanks between them: room for 24 characters of card number in
    // 29 characters of text. cardNumber() takes the blanks out again, so "1234 5678 9" is read as
    // "123456789".
    static constexpr const char* kCardNumFormat = "XXXX XXXX XXXX XXXX XXXX XXXX";
    static constexpr double kMargin = 22, kRowHeight = 70;
    // Numbering starts at 1, so a tag of zero matches none of these.
    enum Tag : long { kCompanyTag = 1, kSavedCardTag = 2, kChargeTag = 3, kHelpTag = 4, kBuyCardTag = 5 };

    PetrolChargeViewController();
    ~PetrolChargeViewController() override;
    const char* className() const override { return kClassName; }
    // Taken by value and moved in, so a temporary is not copied; passing nullopt clears a title
    // set earlier.
    void setTitleFromLast(std::optional<std::string> t) { titleFromLast_ = std::move(t); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void rightButtonTouch(platform::Control&) override;
    void backgroundTap() override;

    void requestProductList();
    void buttonTouch(platform::Control& sender);
    void productButtonTouched(platform::Control& sender);
    void doneWithNumberPad();

    // The card number's local rules for the selected company: the key of
    // the refusal, or nothing when the number may be checked.
    std::optional<std::string> checkCardNumIsInValid() const;
    // Static, so the rules can depend on nothing in the page but the two arguments, and can be
    // tried without building a controller. As with the member above, a returned key means refused
    // and nullopt means accepted, so a plain if on the result is true for a bad number.
    static std::optional<std::string> cardNumberRefusal(const std::string& companyId, const std::string& number);
    // takeCardReply has a flag of the same name; keep the two in step when changing what it stands
    // for.
    void requestCardInfo(bool prompt);
    void startChargeCard();
    void zendalPay();
    void chargeFinish();

    long dropDownMenuNumberOfRows(PXDropDownMenu& menu) override;
    std::string dropDownMenuTitleForRowAtIndexPath(PXDropDownMenu&, const platform::IndexPath&) override;
    void dropDownMenuDidSelectRowAtIndexPath(PXDropDownMenu&, const platform::IndexPath&) override;
    void textFieldDidBeginEditing(platform::TextField&) override;
    void textFieldDidEndEditing(platform::TextField&) override;
    bool textFieldShouldReturn(platform::TextField&) override;
    bool gestureRecognizerShouldReceiveTouch(platform::GestureRecognizer&, const platform::Touch&) override;
    void lifeAccountPickerDidFinishPick(LifeAccountPicker& picker, const std::shared_ptr<LifeAccount>& account) override;
    void QuorinInterfaceDidFinishWithData(const std::shared_ptr<platform::ViewController>& sender,
                                          const platform::Value* data) override;

    // The card number: the field's text without its blanks.
    std::string cardNumber() const;
    // This and the getters below return references into the controller. Copy the result if it must
    // outlive the page or a later change of the member.
    const std::vector<PetroCompanyInfo>& petroCompanyInfoList() const { return petroCompanyInfoList_; }
    const std::optional<PetroCompanyInfo>& selectedCompany() const { return selectedCompany_; }
    const std::vector<std::shared_ptr<PetrolProductButton>>& productButtons() const { return productButtons_; }
    const std::shared_ptr<PetrolProductButton>& selectedProductBtn() const { return selectedProductBtn_; }
    // The const covers the pointer and not the field: a caller can still change the text or look
    // of the view it gets here. The same holds for the other view getters.
    const std::shared_ptr<platform::TextField>& numberField() const { return numberField_; }
    const std::shared_ptr<platform::Label>& cardOwnerLabel() const { return cardOwnerLabel_; }
    const std::shared_ptr<platform::Button>& chargeBtn() const { return chargeBtn_; }
    const std::shared_ptr<platform::View>& petrolProductGridView() const { return petrolProductGridView_; }
    const std::shared_ptr<platform::View>& bottomView() const { return bottomView_; }
    const std::shared_ptr<platform::Button>& buyCardButton() const { return buyCardButton_; }
    const std::shared_ptr<PXDropDownMenu>& dropDownMenu() const { return dropDownMenu_; }
    const std::shared_ptr<LifePaymentRecord>& lifeRecord() const { return lifeRecord_; }
    const std::optional<std::string>& cardStatus() const { return cardStatus_; }
    bool checkingCard() const { return checkingCard_; }

private:
    void initContentViews();
    void createPetrolProductGridView();
    void selectCompany(const PetroCompanyInfo& company);
    void clearCardState();
    // The reply is a raw pointer, so its type allows null and gives no ownership; copy out
    // whatever has to be kept after the call.
    void takeCardReply(const platform::Value* reply, const std::string& code, bool prompt);
    void takeOrderReply(const platform::Value* reply, const std::string& code);
    void openPage(const std::string& title, const std::string& hostSetting, const std::string& path);
    void endNumberEditing();
    void closeMenu();

    std::shared_ptr<UserContext> userContext_;
    std::optional<std::string> titleFromLast_;
    // Zero until it is set, so a layout computed from it before then would come out with no width.
    double contentWidth_ = 0;
    std::vector<PetroCompanyInfo> petroCompanyInfoList_;
    // A copy of the entry, not a pointer into petroCompanyInfoList_. Replacing the list therefore
    // leaves it valid, but it does not pick up new data for the same company.
    std::optional<PetroCompanyInfo> selectedCompany_;
    // Shares ownership with productButtons_. Clearing that vector does not clear this choice: the
    // old button would stay alive here, with its product, until this pointer is reset too.
    std::shared_ptr<PetrolProductButton> selectedProductBtn_;
    std::vector<std::shared_ptr<PetrolProductButton>> productButtons_;
    std::string carNum_;
    // Optional, so that having no status can be told apart from an empty one.
    std::optional<std::string> cardStatus_, cardStatusDes_;
    bool checkingCard_ = false, formBuilt_ = false;
    std::string buttonDesc_;
    std::shared_ptr<LifeAccount> lifeAccount_;
    std::shared_ptr<LifePaymentRecord> lifeRecord_;
    // The one request handle kept as a member; product list and order requests have none here.
    std::shared_ptr<platform::HttpTask> cardInfoRequest_;
    std::string sessionId_, sequenceId_;
    std::shared_ptr<PXDropDownMenu> dropDownMenu_;

    std::shared_ptr<platform::ScrollView> scrollView_;
    std::shared_ptr<platform::View> contentView_, companyRow_, chargeGroupView_, petrolProductGridView_, bottomView_;
    std::shared_ptr<platform::Label> petrolCoName_, cardOwnerLabel_, chargeInputLabel_;
    std::shared_ptr<platform::TextField> numberField_;
    std::shared_ptr<platform::Button> chargeBtn_, buyCardButton_;
    // Held by value and declared last, so it is destroyed first, before the view pointers above
    // are released.
    KeyboardShift keyboard_;
};
