/*
 * Shows a form for looking up a car by plate, type and engine number, above a table of the user's
 * bound cars, and opens the violations screen for the car found or tapped. Loading the page builds
 * the form and asks for the car types, whose reply may also show a notice or switch the service
 * off. The other requests go through sendNamed and come back to one callback, which tells them
 * apart by name. Both ways to the violations screen put the car in WeizhangManager's selectedCar
 * before pushing, and the service switch lives in that same shared manager.
 */
#include "features/vehicles/violations/CarManagerViewController.h"

#include <algorithm>

#include "app/MyAlertManager.h"
#include "app/NSStringUtils.h"
#include "app/UIButtonButtonStyle.h"
#include "app/transport/PostUtil.h"
#include "features/vehicles/state/CarBean.h"
#include "features/vehicles/state/VehicleReply.h"
#include "features/vehicles/state/WeizhangManager.h"
#include "features/vehicles/violations/WeizhangListNewViewController.h"
#include "features/vehicles/violations/WeizhangNotify.h"
#include "features/vehicles/violations/WeizhangSupport.h"
#include "messages/life/DeleteCarinfo.pb.h"
#include "messages/life/GetBindingCarinfo.pb.h"
#include "messages/life/GetCarDetailinfo.pb.h"
#include "messages/life/QueryCarType8241.pb.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/ui/Label.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/Utf16.h"
#include "platform/ui/Window.h"

using namespace platform;
using W = WeizhangSupport;

namespace {
// Registers the class under kClassName during static initialisation, before any screen is made.
const RegisterViewController<CarManagerViewController> registeredCarManagerViewController(
    CarManagerViewController::kClassName);

// Badge backgrounds, taken in turn by row number; the row code divides by a literal 5, so the two
// must change together.
const char* const kIconColors[] = {"84ccc9", "b4d465", "00bcd5", "d1a93e", "ef7d6a"};
// Limits in UTF-16 units, applied to the whole text a field would hold after an edit.
constexpr std::size_t kPlateMax = 10, kEngineMax = 6;
// Tags by which a reused cell's labels are found again; they must differ within one cell.
constexpr long kBadgeTag = 11, kNameTag = 12, kPlateTag = 13;

std::shared_ptr<TextField> formField(const Rect& frame, const std::string& placeholderKey) {
    auto field = std::make_shared<TextField>(frame);
    field->setPlaceholder(platform::localized(placeholderKey));
    field->setFont(Font::systemFontOfSize(16));
    field->setTextColor(W::color("313131"));
    field->setKeyboardType(KeyboardType::ASCIICapable);
    field->setReturnKeyType(ReturnKeyType::Done);
    field->setAutocapitalizationType(TextAutocapitalizationType::AllCharacters);
    return field;
}

std::shared_ptr<View> line(double x, double y, double w) {
    auto v = std::make_shared<View>(Rect{x, y, w, 1});
    v->setBackgroundColor(W::color("d5d5d5"));
    return v;
}

// The first UTF-8 character of a text.
std::string firstCharacter(const std::string& text) {
    if (text.empty()) return "";
    const auto lead = static_cast<unsigned char>(text[0]);
    // The lead byte tells the length: "A" (0x41) gives 1 and a Chinese character starting with
    // 0xE4 gives 3. The min below keeps a text cut off in mid-character from asking for more bytes
    // than it has.
    const std::size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return text.substr(0, std::min(n, text.size()));
}

}  // namespace

// The overlay is added to the key window, not to this screen's view, so it would stay on display
// after the screen is gone if it were not taken down here.
CarManagerViewController::~CarManagerViewController() {
    if (codeView_) codeView_->removeFromSuperview();
}

// A controller set in navController_ wins while it is alive; the reference is weak, so once it is
// gone the screen falls back to the one it sits in.
std::shared_ptr<NavigationController> CarManagerViewController::navController() const {
    if (auto nav = navController_.lock()) return nav;
    return navigationController();
}

void CarManagerViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    userContext_ = UserContext::getInstance();
    // The switch is in the shared manager and outlasts this screen: a service found disabled
    // earlier is tried afresh on each load, and the reply to queryCarType may set it again.
    WeizhangManager::current()->serviceDisabled = false;
    carNowNumberStr_ = "02";
    // A built-in entry with the same code as carNowNumberStr_, so a query can be sent even if the
    // type request fails or brings no list.
    carTypeArray_ = {*QueryCarTypeRsp::CarType::builder().setCarType("02").setCarTypeName("小型车辆").build()};
    bindCarArray_.clear();

    auto self = sharedAs<CarManagerViewController>();
    accountTableview_ = std::make_shared<TableView>(Rect{0, 0, double(width()), double(height() - 64 - 40)});
    // The screen owns the table, so the table gets weak references back; strong ones would keep
    // both alive for ever.
    accountTableview_->setDataSource(std::weak_ptr<TableViewDataSource>(self));
    accountTableview_->setDelegate(std::weak_ptr<TableViewDelegate>(self));
    // The form has to exist before queryCarType is sent, because a reply that disables the service
    // restyles nextButton_.
    accountTableview_->setTableHeaderView(makeForm());
    accountTableview_->setTableFooterView(std::make_shared<View>(Rect{}));
    auto press = std::make_shared<LongPressGestureRecognizer>();
    press->setMinimumPressDuration(1);
    press->addTarget(std::weak_ptr<CarManagerViewController>(self), &CarManagerViewController::longPressed);
    accountTableview_->addGestureRecognizer(press);
    view()->addSubview(accountTableview_);

    queryCarType();
    const Rect screen = Screen::mainScreen().bounds();
    codeView_ = std::make_shared<View>(Rect{0, 0, screen.width(), screen.height()});
    codeView_->setBackgroundColor(Color{0, 0, 0, 0.4});
}

// Builds the form from the top down in rows of 70 points, and stores the fields, the type label
// and the buttons that other methods use. It starts with no height and gets its real one at the
// end, when the position of the last bar is known.
std::shared_ptr<View> CarManagerViewController::makeForm() {
    const double w = width(), m = margin();
    // The width of this one caption sets the column for all three; the others may wrap, as their
    // line count is unlimited.
    const double captionWidth = NSStringUtils::getLabelWidthForFontSize(platform::localized("vehicle_number"), 12);
    const double fieldX = m + captionWidth + 36;
    auto self = weakSelf<CarManagerViewController>();
    auto form = std::make_shared<View>(Rect{0, 0, w, 0});
    form->setBackgroundColor(Color::white());

    auto caption = [&](const std::string& key, double y) {
        auto l = W::label({m, y, captionWidth, 70}, platform::localized(key), 12, "313131");
        l->setNumberOfLines(0);
        form->addSubview(l);
    };
    // Plate row, with the province's prefix before the field's text.
    caption("vehicle_number", 0);
    haopaihaomaField_ = formField({fieldX, 20, w - m - fieldX, 30}, "pls_input_car_num");
    // The holder is 6 points wider than the prefix label, which leaves a gap before the typed
    // text. The prefix is just a view beside the text, so it is not part of what text() returns or
    // what queryCar sends.
    auto holder = std::make_shared<View>(Rect{0, 0, 30, 24});
    auto prefix = W::label({0, 0, 24, 24}, platform::localized("short_kestal"), 16, "ffffff");
    prefix->setBackgroundColor(W::color("fb6f5e"));
    prefix->setTextAlignment(TextAlignment::Center);
    prefix->layer()->setCornerRadius(5);
    prefix->setClipsToBounds(true);
    holder->addSubview(prefix);
    haopaihaomaField_->setLeftView(holder);
    haopaihaomaField_->setLeftViewMode(TextFieldViewMode::Always);
    haopaihaomaField_->setDelegate(std::weak_ptr<TextFieldDelegate>(sharedAs<CarManagerViewController>()));
    form->addSubview(haopaihaomaField_);

    // Type row.
    caption("vechile_number_type", 70);
    // The type's name ends before the arrow; one touch area covers both.
    const double arrowX = w - 46;
    zhongleiLabel_ = W::label({fieldX, 70, arrowX - 4 - fieldX, 70}, platform::localized("car_type_1"), 16, "313131");
    form->addSubview(zhongleiLabel_);
    auto arrow = std::make_shared<ImageView>(Rect{arrowX, 70 + 23, 24, 24});
    arrow->setImage(Image::named("5_进入按钮"));
    form->addSubview(arrow);
    // Added after the label and the arrow, so it lies over them and takes their touches. Its frame
    // is also what openTypeMenu places the menu by.
    typeButton_ = std::make_shared<Button>(Rect{fieldX, 70, arrow->frame().maxX() - fieldX, 70});
    LayoutCheck::allow(typeButton_, LayoutCheck::MayBeBlank, "a touch area over the chosen type and its arrow");
    typeButton_->setTag(kTypeButtonTag);
    typeButton_->addTargetActionForControlEvents(self, &CarManagerViewController::buttonTouch, ControlEventTouchUpInside);
    form->addSubview(typeButton_);

    // Engine row.
    caption("vechile_num_last_6", 140);
    // Ends 40 points before the right margin: 36 for the hint button and a gap of 4.
    numberField_ = formField({fieldX, 160, w - m - 40 - fieldX, 30}, "pls_look_car_license");
    numberField_->setClearButtonMode(TextFieldViewMode::WhileEditing);
    numberField_->setDelegate(std::weak_ptr<TextFieldDelegate>(sharedAs<CarManagerViewController>()));
    form->addSubview(numberField_);
    auto hint = std::make_shared<Button>(Rect{w - m - 36, 140 + 11, 36, buttonHeight()});
    hint->setTag(kHintButtonTag);
    hint->setAccessibilityLabel("2_提示");
    auto hintImage = std::make_shared<ImageView>(Rect{12, 12, 24, 24});
    hintImage->setImage(Image::named("2_提示"));
    // Leaves touches on the picture to the button beneath it.
    hintImage->setUserInteractionEnabled(false);
    hint->addSubview(hintImage);
    hint->addTargetActionForControlEvents(self, &CarManagerViewController::buttonTouch, ControlEventTouchUpInside);
    form->addSubview(hint);
    for (double y : {70.0, 140.0, 210.0}) form->addSubview(line(m, y, contentWidth()));

    const double bm = buttonMargin();
    nextButton_ = std::make_shared<Button>(Rect{bm, 210 + bm, w - 2 * bm, buttonHeight()});
    // The tag matters as much as the style, since buttonTouch picks the action by tag; the
    // restyling in carTypeReply passes the same one again.
    UIButtonButtonStyle::setButtonStyleAndTextAndTag(*nextButton_, "1", platform::localized("query"), kQueryButtonTag);
    nextButton_->addTargetActionForControlEvents(self, &CarManagerViewController::buttonTouch, ControlEventTouchUpInside);
    form->addSubview(nextButton_);

    auto bar = std::make_shared<View>(Rect{0, nextButton_->frame().maxY() + 35, w, 40});
    bar->setBackgroundColor(W::color("f5f5f5"));
    bar->layer()->setBorderWidth(0.5);
    bar->layer()->setBorderColor(W::color("d5d5d5"));
    bar->addSubview(W::label({m, 0, 150, 40}, platform::localized("mine_vehicle"), 12, "313131"));
    form->addSubview(bar);
    // With a button margin of 15 and a button height of 48, say, the button ends at 273, the bar
    // starts at 308 and the form is 348 high.
    form->setFrame({0, 0, w, bar->frame().maxY()});
    return form;
}

// Raised on each appearance, so also on coming back from the violations screen.
void CarManagerViewController::viewWillAppear(bool animated) {
    PelixBaseViewController::viewWillAppear(animated);
    WeizhangManager::current()->needRefreshWeizhangList = true;
}

// The type is passed twice, as the message type and as the name handed back with the reply. The
// names compared in callBackStringErrorCodeWithName must therefore be spelled exactly as the types
// sent here.
template <class Message>
void CarManagerViewController::sendNamed(const char* type, const Message& message) {
    PostUtil::create()->newMsgTypeContentDelegateWithName(
        type, message->data(), std::static_pointer_cast<PostCallBackDelegate>(sharedAs<CarManagerViewController>()),
        type);
}

// ---- vehicle types, notice and the services switch ----

void CarManagerViewController::queryCarType() {
    // Held weakly, so a reply that comes after the screen has gone is dropped. A failed request is
    // dropped too, without a toast, and the built-in car type stays in use.
    auto weak = weakSelf<CarManagerViewController>();
    PostUtil::create()->newMsgTypeContentCallBack(
        "8.24.1", W::signedIn<QueryCarType>().build()->data(), [weak](const Value* reply, const std::string& code) {
            auto self = weak.lock();
            if (self && code == "1") self->carTypeReply(reply);
        });
}

// Handles two results: "0" brings the notice and the type list, "20" switches the service off.
// Other codes change nothing.
void CarManagerViewController::carTypeReply(const Value* reply) {
    const auto read = VehicleReply::read<QueryCarType::Reply>(reply);
    const QueryCarTypeRsp& types = read.content;
    const std::string& code = read.head.resultCode();
    auto manager = WeizhangManager::current();
    if (code == "0") {
        // Fields missing from the reply become empty optionals here, which keeps "not sent" apart
        // from an empty text.
        const auto timestamp = VehicleReply::given(types.hasTimestamp(), types.timestamp());
        const auto text = VehicleReply::given(types.hasContent(), types.content());
        const auto link = VehicleReply::given(types.hasLink(), types.link());
        weizhangNotify_ = std::make_shared<WeizhangNotify>();
        weizhangNotify_->setSourceController(weakSelf<CarManagerViewController>());
        if (types.hasIsbomb() && types.isbomb() == "1") {
            // A notice already seen is recognised by its timestamp and shown again only while the
            // saved flag is "yes". If "T1" is saved and "T1" arrives, the flag decides; if "T2"
            // arrives, the flag goes back to "yes", "T2" is saved and the notice is shown. A reply
            // without a timestamp takes the second path as well.
            if (timestamp && *timestamp == userContext_->weizhangNotifyTimestamp()) {
                if (userContext_->weizhangNotifyShow() == "yes")
                    weizhangNotify_->showKeyNotifyDialogWithContentAndUrl(text, link);
            } else {
                // Saved before the dialog opens, so that a choice made in the dialog is not
                // overwritten by this reset.
                userContext_->setWeizhangNotifyShow(std::string("yes"));
                userContext_->setWeizhangNotifyTimestamp(timestamp);
                weizhangNotify_->showKeyNotifyDialogWithContentAndUrl(text, link);
            }
        }
        // An empty list leaves the built-in entry in place. The type already chosen, in
        // carNowNumberStr_ and its label, is not touched by a new list.
        if (!types.resultListList().empty()) carTypeArray_.assign(types.resultListList().begin(), types.resultListList().end());
    } else if (code == "20") {
        // From here on requestBindedCarList sends nothing and taps on rows open nothing, until the
        // page is loaded again.
        manager->serviceDisabled = true;
        const std::string& msg = read.head.resultMsg();
        manager->serviceDisabledMsg = VehicleReply::isBlank(msg) ? platform::localized("life_btn_maintaining") : msg;
        // The query button itself carries the message, the server's own text or a standard one if
        // that is blank.
        UIButtonButtonStyle::setButtonStyleAndTextAndTag(*nextButton_, "5", manager->serviceDisabledMsg,
                                                         kQueryButtonTag);
        NotificationCenter::defaultCenter().post(kWeizhangDisabledNotify);
    }
}

// ---- bound cars ----

void CarManagerViewController::requestBindedCarList() {
    // Before the view is loaded there is neither a table to fill nor a view to show the loading
    // sign on.
    if (!isViewLoaded() || WeizhangManager::current()->serviceDisabled) return;
    // The loading view is for a first or empty list; with rows on display the refresh runs quietly
    // behind them.
    if (bindCarArray_.empty()) alertManager()->showLoadingMessageOnView("", view());
    sendNamed("getBindingCarinfo", W::signedIn<GetBindingCarinfo>().build());
}

// Receives the replies to all requests sent by sendNamed. In each branch a code of 0 means the
// network failed, "0" in the reply is success, "-2" shows the server's own message, and other
// results show a standard text for that request.
void CarManagerViewController::callBackStringErrorCodeWithName(const Value* reply, long code, const std::string& name) {
    // Done before any branch, because several of them return early and would leave the loading
    // view up.
    alertManager()->hideLoadingViewNow();
    // The bound list and the car detail carry the same car records.
    const auto read = VehicleReply::read<GetBindingCarinfo::Reply>(reply);
    const std::string& result = read.head.resultCode();
    const std::string& message = read.head.resultMsg();
    const auto& cars = read.content.resultListList();
    if (name == "getBindingCarinfo") {
        if (code == 0) return W::toast(platform::localized("network_fail"));
        if (result == "0") {
            // Cleared only on success, so a failed refresh keeps the rows already shown.
            bindCarArray_.clear();
            for (const auto& entry : cars) {
                auto car = std::make_shared<CarBean>();
                car->updateWidthDict(entry);
                // Set from the entry after updateWidthDict, so these two fields end up holding
                // just what the reply gave, or no value if it gave none.
                car->carStatus = VehicleReply::given(entry.hasCarStatus(), entry.carStatus());
                car->carType = VehicleReply::given(entry.hasCarType(), entry.carType());
                bindCarArray_.push_back(car);
            }
            accountTableview_->reloadData();
        } else if (result == "-2") {
            W::toast(message);
        } else {
            W::toast(platform::localized("msg_binding_car_request_failed"));
        }
    } else if (name == "getCarDetailinfo") {
        if (code == 0) return W::toast(platform::localized("network_fail"));
        if (result == "0" && !cars.empty()) {
            auto car = std::make_shared<CarBean>();
            car->updateWidthDict(cars[0]);
            // Counts as unbound until its plate is found in the bound list below.
            car->isBinding = false;
            car->ownerPhone = VehicleReply::given(cars[0].hasCellphone(), cars[0].cellphone());
            // The type code chosen in the form is used, not the one in the reply.
            car->carType = carNowNumberStr_;
            auto manager = WeizhangManager::current();
            manager->selectedCar = car;
            // If the car found is already bound, the list's own object is selected instead of the
            // new one, so the table and the selection share one bean. The check that carNum has a
            // value is needed because two empty optionals compare equal, and two cars without a
            // plate would match.
            for (const auto& bound : bindCarArray_)
                if (bound->carNum && bound->carNum == car->carNum) {
                    bound->isBinding = true;
                    manager->selectedCar = bound;
                    break;
                }
            openViolations();
        } else if (result == "-2") {
            W::toast(message);
        } else {
            W::toast(platform::localized("search_failed"));
        }
    } else if (name == "deleteCarinfo") {
        if (code == 0) return W::toast(platform::localized("network_fail"));
        if (result == "0") {
            // The deleted row is not removed locally; the list is fetched again and rebuilt from
            // the reply. If that request fails, the old rows stay.
            requestBindedCarList();
            W::toast(platform::localized("delete_success"));
        } else if (result == "-2") {
            W::toast(message);
        } else {
            W::toast(platform::localized("delete_fail"));
        }
    }
}

// The new screen is given no car as an argument, so selectedCar has to be set before this call.
// Without a navigation controller nothing happens.
void CarManagerViewController::openViolations() {
    if (auto nav = navController()) nav->pushViewControllerAnimated(std::make_shared<WeizhangListNewViewController>(), true);
}

// ---- the form ----

void CarManagerViewController::buttonTouch(Control& sender) {
    switch (sender.tag()) {
        case kTypeButtonTag: openTypeMenu(sender); break;
        case kQueryButtonTag: queryCar(); break;
        case kHintButtonTag: showCodeView(); break;
        default: break;
    }
}

// Opens the list of types over the right half of the type row, closing a menu that is already
// there first.
void CarManagerViewController::openTypeMenu(Control& button) {
    // A second touch on the same button leaves its open menu as it is. The superview is checked
    // because closeMenu keeps the pointer after dismissing.
    if (dropDownMenu_ && dropDownMenu_->superview() && dropDownMenu_->tag() == button.tag()) return;
    closeMenu();
    // A single type offers no choice, so with just the built-in entry no menu appears.
    if (carTypeArray_.size() < 2) return;
    const Rect b = button.frame();
    // As high as its rows, but at most 0.6 of the page: on a page 500 high it stops at 300.
    const double rows = std::min(double(carTypeArray_.size()) * PXDropDownMenu::kRowHeight, 0.6 * height());
    // The type row is in the table's header: the menu goes over the page at the same place.
    const Point origin = accountTableview_->convertPointToView({b.midX(), b.midY()}, view().get());
    // Starts at the middle of the touch area and is half as wide, so both end at the same right
    // edge: an area from 100 to 300 gives a menu from 200 to 300.
    dropDownMenu_ = PXDropDownMenu::make({origin.x, origin.y, b.width() / 2, rows});
    dropDownMenu_->setTag(button.tag());
    dropDownMenu_->setMenuDataSource(std::weak_ptr<PXDropDownMenuDataSource>(sharedAs<CarManagerViewController>()));
    dropDownMenu_->setMenuDelegate(std::weak_ptr<PXDropDownMenuDelegate>(sharedAs<CarManagerViewController>()));
    dropDownMenu_->reloadData();
    view()->addSubview(dropDownMenu_);
}

void CarManagerViewController::closeMenu() {
    if (dropDownMenu_) dropDownMenu_->dismiss();
}

long CarManagerViewController::dropDownMenuNumberOfRows(PXDropDownMenu& menu) {
    return menu.tag() == kTypeButtonTag ? long(carTypeArray_.size()) : 0;
}

// A foreign tag or a row out of range gives an empty title instead of reading past the list.
std::string CarManagerViewController::dropDownMenuTitleForRowAtIndexPath(PXDropDownMenu& menu, const IndexPath& path) {
    if (menu.tag() != kTypeButtonTag || path.row < 0 || path.row >= long(carTypeArray_.size())) return "";
    return carTypeArray_[std::size_t(path.row)].carTypeName();
}

// The label and the code must change together: the label is what the user sees, the code is what
// queryCar sends.
void CarManagerViewController::dropDownMenuDidSelectRowAtIndexPath(PXDropDownMenu& menu, const IndexPath& path) {
    if (menu.tag() != kTypeButtonTag || path.row < 0 || path.row >= long(carTypeArray_.size())) return;
    const auto& entry = carTypeArray_[std::size_t(path.row)];
    zhongleiLabel_->setText(entry.carTypeName());
    carNowNumberStr_ = entry.carType();
    closeMenu();
}

// Works out the text as it would be after the edit, writes it into the field in capitals and
// returns false, since the field would otherwise apply the edit a second time.
bool CarManagerViewController::textFieldShouldChangeCharactersInRangeReplacementString(TextField& field, Range range,
                                                                                      const std::string& text) {
    const std::size_t limit = &field == haopaihaomaField_.get() ? kPlateMax : kEngineMax;
    const std::string next = utf16::replace(field.text(), utf16::clamp(field.text(), range), text);
    // An edit that would be too long is refused whole, not cut: with "B7X39" in the engine field,
    // typing "0" gives 6 units and is taken, while pasting "01" would give 7 and changes nothing.
    if (utf16::length(next) <= limit) field.setText(Text::uppercase(next));
    return false;
}

void CarManagerViewController::textFieldDidBeginEditing(TextField&) { closeMenu(); }

bool CarManagerViewController::textFieldShouldReturn(TextField& field) {
    field.resignFirstResponder();
    closeMenu();
    return true;
}

void CarManagerViewController::backgroundTap() {
    if (haopaihaomaField_) haopaihaomaField_->resignFirstResponder();
    if (numberField_) numberField_->resignFirstResponder();
    closeMenu();
}

// Checks the plate first and then the engine number, so one toast is shown at a time and nothing
// is sent while either is empty.
void CarManagerViewController::queryCar() {
    if (NSStringUtils::isEmpty(haopaihaomaField_->text())) return W::toast(platform::localized("pls_input_carnum"));
    if (NSStringUtils::isEmpty(numberField_->text())) return W::toast(platform::localized("pls_input_enginenum"));
    // The trimmed capitals are written back to the fields, and the request below reads them from
    // there, so the user sees exactly what is sent.
    haopaihaomaField_->setText(Text::uppercase(NSStringUtils::trim(haopaihaomaField_->text())));
    numberField_->setText(Text::uppercase(NSStringUtils::trim(numberField_->text())));
    haopaihaomaField_->resignFirstResponder();
    numberField_->resignFirstResponder();
    alertManager()->showLoadingMessageOnView(platform::localized("label_quering"), view());
    sendNamed("getCarDetailinfo", W::signedIn<GetCarDetailinfo>()
                                      .setCarNum(haopaihaomaField_->text())
                                      .setCarType(carNowNumberStr_)
                                      .setEngineNum(numberField_->text())
                                      .build());
}

// Goes on the key window so that it covers the navigation bar as well as the page; the destructor
// relies on this same view to take it down.
void CarManagerViewController::showCodeView() {
    W::fillPictureOverlay(codeView_, "fdjh");
    if (auto window = Application::sharedApplication().keyWindow()) window->addSubview(codeView_);
}

// ---- rows ----

long CarManagerViewController::tableViewNumberOfRowsInSection(TableView&, long) { return long(bindCarArray_.size()); }

// Subviews are made once for a new cell and afterwards found by tag, so only texts and the badge
// colour change when a cell is reused.
TableViewCellPtr CarManagerViewController::tableViewCellForRowAtIndexPath(TableView& table, const IndexPath& path) {
    auto cell = table.dequeueReusableCellWithIdentifier("car_row");
    const double m = margin();
    if (!cell) {
        cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, "car_row");
        auto badge = W::label({22, 10, 50, 50}, "", 16, "ffffff");
        badge->setTag(kBadgeTag);
        badge->setTextAlignment(TextAlignment::Center);
        badge->layer()->setCornerRadius(25);
        badge->setClipsToBounds(true);
        cell->contentView()->addSubview(badge);
        auto name = W::label({m + 65, 10, contentWidth() - 65 - 30, 25}, "", 16, "313131");
        name->setTag(kNameTag);
        cell->contentView()->addSubview(name);
        auto plate = W::label({m + 65, 35, contentWidth() - 65 - 30, 25}, "", 12, "757575");
        plate->setTag(kPlateTag);
        cell->contentView()->addSubview(plate);
        auto arrow = std::make_shared<ImageView>(Rect{double(width()) - m - 24, 23, 24, 24});
        arrow->setImage(Image::named("5_进入按钮"));
        cell->contentView()->addSubview(arrow);
    }
    const auto& car = bindCarArray_[std::size_t(path.row)];
    auto badge = std::dynamic_pointer_cast<Label>(cell->contentView()->viewWithTag(kBadgeTag));
    auto name = std::dynamic_pointer_cast<Label>(cell->contentView()->viewWithTag(kNameTag));
    auto plate = std::dynamic_pointer_cast<Label>(cell->contentView()->viewWithTag(kPlateTag));
    // A reused cell still shows its former car, so the texts are emptied first; a car without an
    // owner would otherwise keep another's name and initial.
    badge->setText("");
    name->setText("");
    plate->setText(car->carNum.value_or(""));
    // The colours repeat after five rows: row 7 gets index 2, the same as row 2.
    badge->setBackgroundColor(W::color(kIconColors[std::size_t(path.row) % 5]));
    if (!VehicleReply::isBlank(car->carOwner)) {
        badge->setText(firstCharacter(*car->carOwner));
        name->setText(*car->carOwner);
    }
    return cell;
}

// Rows remain visible while the service is disabled, but a tap then just clears the highlight.
void CarManagerViewController::tableViewDidSelectRowAtIndexPath(TableView& table, const IndexPath& path) {
    table.deselectRowAtIndexPathAnimated(path, false);
    if (WeizhangManager::current()->serviceDisabled || path.row >= long(bindCarArray_.size())) return;
    auto car = bindCarArray_[std::size_t(path.row)];
    // Rows come from the bound list, so the car is marked bound here whatever its record said.
    car->isBinding = true;
    WeizhangManager::current()->selectedCar = car;
    openViolations();
}

void CarManagerViewController::longPressed(GestureRecognizer& g) {
    // One press reports several states as it goes on; acting on the first alone gives one alert
    // per press.
    if (g.state() != GestureRecognizerState::Began) return;
    auto path = accountTableview_->indexPathForRowAtPoint(g.locationInView(accountTableview_.get()));
    if (!path || path->row >= long(bindCarArray_.size())) return;
    // Remembers the row for the alert's answer, which arrives later in
    // alertViewClickedButtonAtIndex.
    indexPath1_ = path;
    deleteCarAlertview_ = std::make_shared<AlertView>(
        platform::localized("dialog_tip"), platform::localized("sure_to_unbind_car"),
        std::weak_ptr<AlertViewDelegate>(sharedAs<CarManagerViewController>()), platform::localized("dialog_cancel"),
        std::vector<std::string>{platform::localized("dialog_ok")});
    deleteCarAlertview_->show();
}

// Acts only for the alert kept in deleteCarAlertview_, and finds the confirming button by its
// title, so the order of the buttons does not matter.
void CarManagerViewController::alertViewClickedButtonAtIndex(AlertView& alert, long index) {
    if (&alert != deleteCarAlertview_.get() || alert.buttonTitleAtIndex(index) != platform::localized("dialog_ok")) return;
    // The list may have been reloaded and become shorter while the alert was open, so the row is
    // checked again before it is used.
    if (!indexPath1_ || indexPath1_->row >= long(bindCarArray_.size())) return;
    // Sends the plate alone; the list stays unchanged until the reply confirms the deletion and a
    // new list arrives.
    sendNamed("deleteCarinfo", W::signedIn<DeleteCarinfo>()
                                   .setCarNum(bindCarArray_[std::size_t(indexPath1_->row)]->carNum.value_or(""))
                                   .build());
}
