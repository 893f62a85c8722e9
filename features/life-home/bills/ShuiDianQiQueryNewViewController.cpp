/*
 * Runs the form on which a user picks a city and company, enters an account number and opens the
 * bill. The company reply is sorted into one list per city, and cityIndex_ and pubIndex_ point
 * into those lists; selectCompany and noCompany keep the second index, the company button and the
 * phone row in step. One drop-down menu serves cities, companies and past numbers, told apart by
 * the tag copied from the control that opened it. The form is the header of the saved-accounts
 * table, so each height change goes through layoutForm.
 */
#include "features/life-home/bills/ShuiDianQiQueryNewViewController.h"

#include "app/LifeAccount.h"
#include "app/MyAlertManager.h"
#include "app/NSStringAlertView.h"
#include "app/NSStringUtils.h"
#include "app/UIButtonButtonStyle.h"
#include "app/UIColorExtend.h"
#include "app/UserContext.h"
#include "app/transport/PostUtil.h"
#include "features/life-home/accounts/LifeAccountTableView.h"
#include "features/life-home/bills/LifeBillViewController.h"
#include "features/life-home/bills/LifeText.h"
#include "features/life-home/bills/LifeViews.h"
#include "features/life-home/bills/Pubsys.h"
#include "features/life-payments/records/ShenghuoRecordNewViewController.h"
#include "messages/billkinds/BillKinds.h"
#include "messages/life/GetWaterElectronicGasCompany311.pb.h"
#include "messages/reply/PortReply.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/Application.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/ViewAnimation.h"

using namespace platform;
using lifetext::localized;

namespace {

const RegisterViewController<ShuiDianQiQueryNewViewController> registeredShuiDianQiQueryNewViewController(
    ShuiDianQiQueryNewViewController::kClassName);

using billkinds::BillKind;

using lifetext::split;

}  // namespace

// The callback can only measure the button once initViews has made it, hence the null checks. With
// a height of 667, a button 44 high at y 400 and k of 258, the result is 667 - 400 - 258 - 44 =
// -35: the button's bottom lies 35 below the keyboard's top. A positive result is free space.
ShuiDianQiQueryNewViewController::ShuiDianQiQueryNewViewController()
    : keyboard_(this, [this](double k) {
          // The query button's bottom just clears the keyboard.
          const double top = nextButton_ ? nextButton_->convertPointToView(Point{0, 0}, view().get()).y : 0;
          const double h = nextButton_ ? nextButton_->frame().height() : 0;
          return double(height()) - top - k - h;
      }) {}

ShuiDianQiQueryNewViewController::~ShuiDianQiQueryNewViewController() {
    NotificationCenter::defaultCenter().removeObserversOwnedBy(this);
}

// Has to run before viewDidLoad, which builds the title, the request and the table from these
// fields. An unknown cost type is remembered in typeOfCost_ but leaves the kind, title and notice
// as they were.
void ShuiDianQiQueryNewViewController::costTypeControlStatusNotice(int costType, int, const std::string& notice) {
    typeOfCost_ = costType;
    const BillKind* k = billkinds::ofCostType(costType);
    if (!k) return;
    dataTYPE_ = k->name;
    titleStr_ = localized(k->texts.title);
    notice_ = notice;
}

// Only these two companies have a number to show; it comes from the settings under a key such as
// "life.consult_phone_126". For the others, nothing is returned and the phone row stays hidden.
std::optional<std::string> ShuiDianQiQueryNewViewController::consultationNumber(const std::string& pubsysId) {
    if (pubsysId != "126" && pubsysId != "123") return std::nullopt;
    return Settings::shared().string("life.consult_phone_" + pubsysId);
}

void ShuiDianQiQueryNewViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    userContext_ = UserContext::getInstance();
    // Input that parses replaces both the kind and the notice, a missing key giving empty text.
    // Without such input, the values set through costTypeControlStatusNotice stand.
    if (!exchangeJsonString().empty()) {
        if (auto input = dictionaryWithJsonString(exchangeJsonString())) {
            dataTYPE_ = PXModelObject::textFromItem(*input, "dataType").value_or("");
            notice_ = PXModelObject::textFromItem(*input, "notice").value_or("");
        }
    }
    const BillKind* kind = billkinds::named(dataTYPE_);
    if (kind) titleStr_ = localized(kind->texts.title);
    // A title handed over by the previous screen wins when it is not empty; titleStr_ keeps the
    // kind's own title, which query later gives to the bill screen.
    setTitleString(titleFromLast_ && !titleFromLast_->empty() ? *titleFromLast_ : titleStr_);
    setLeftButtonHiden(false);
    lifeviews::imageRightButton(*this, "ic_life_order");
    // -1 means no company is chosen, so query refuses until a reply has filled the lists and one
    // is selected.
    pubIndex_ = -1;
    cityIndex_ = 0;
    allCityArray_.clear();
    // The settings list keys of the string table, not names. The localized names are both the
    // menu's rows and what the reply's city field is compared with, so they have to match the
    // server's spelling exactly.
    for (const auto& key : Settings::shared().value("life.cities")) allCityArray_.push_back(localized(key.get<std::string>()));
    readHistory();
    initViews();
    // Asked for once per screen object, and only after initViews, because the reply writes to the
    // table and buttons made there.
    if (!companiesRequested_) {
        companiesRequested_ = true;
        auto user = userContext_;
        auto request = GetWaterElectronicGasCompany::builder()
                           .setCellphone(user->userTelNumber())
                           .setAccessToken(user->userToken())
                           .setType(dataTYPE_)
                           .build();
        const billkinds::Messages& kindMessages = billkinds::messagesOf(kind);
        PostUtil::create()->newMsgTypeContentDelegate(kindMessages.companies, request->data(),
                                                      std::dynamic_pointer_cast<PostCallBackDelegate>(shared_from_this()));
    }
}

void ShuiDianQiQueryNewViewController::viewWillAppear(bool animated) {
    PelixBaseViewController::viewWillAppear(animated);
    if (table_) {
        table_->setNavController(navigationController());
        // The saved accounts are asked for on each appearance, so the list is renewed when the
        // user comes back from a bill.
        table_->requestLifeAccountList();
    }
    // Picks up numbers stored while another screen was on top, and undoes any narrowing that
    // typing left in resultArray_.
    readHistory();
    keyboard_.start(view());
}

void ShuiDianQiQueryNewViewController::viewWillDisappear(bool animated) {
    keyboard_.stop();
    PelixBaseViewController::viewWillDisappear(animated);
}

// The past numbers of this kind of bill as one text joined by '/', kept apart from those of other
// kinds. An unknown kind has no history and setHistory ignores it.
std::string ShuiDianQiQueryNewViewController::history() const {
    const BillKind* kind = billkinds::named(dataTYPE_);
    return kind ? userContext_->billHistory(*kind) : std::string();
}

void ShuiDianQiQueryNewViewController::setHistory(const std::string& text) {
    if (const BillKind* kind = billkinds::named(dataTYPE_)) userContext_->setBillHistory(*kind, text);
}

// tipsArray_ holds the full history and resultArray_ the part the menu shows, equal at first:
// "1001/2002" gives two entries in each.
void ShuiDianQiQueryNewViewController::readHistory() {
    if (!billkinds::named(dataTYPE_)) return;
    const std::string text = history();
    // Splitting an empty text would give one empty entry and so a blank row in the menu. Returning
    // here leaves both arrays untouched, so whoever clears the history has to clear them too.
    if (text.empty()) return;
    tipsArray_ = split(text, '/');
    resultArray_ = tipsArray_;
}

// Creates the views once, with rows all at y 0; layoutForm then stacks them. Rows, button and
// strip go into form_, which must therefore exist before makeRow is first called.
void ShuiDianQiQueryNewViewController::initViews() {
    const double W = width(), M = margin(), C = contentWidth();
    const BillKind* kind = billkinds::named(dataTYPE_);
    const double labelW = NSStringUtils::getLabelWidthForFontSize("缴费单位", 12);
    // One caption's width sets the column for all rows, so the controls line up. With M 15, C 345
    // and labelW 48, the controls start at x 99 and are 261 wide, ending at 360, the right edge of
    // the separators.
    const double controlW = C - labelW - 36, controlX = M + labelW + 36;
    auto weak = weakSelf<ShuiDianQiQueryNewViewController>();

    form_ = std::make_shared<View>(Rect{0, 0, W, 0});
    form_->setBackgroundColor(Color::white());
    auto makeRow = [&](const std::string& caption) {
        auto row = std::make_shared<View>(Rect{0, 0, W, kRowHeight});
        // Clipping lets a row shrink to height 0 without its caption and button showing over the
        // next row.
        row->setClipsToBounds(true);
        auto label = std::make_shared<Label>(Rect{M, 0, labelW, kRowHeight});
        label->setText(caption);
        label->setFont(Font::systemFontOfSize(12));
        label->setTextColor(UIColorExtend::getColor("313131"));
        row->addSubview(label);
        auto line = std::make_shared<View>(Rect{M, kRowHeight - 0.5, C, 0.5});
        line->setBackgroundColor(UIColorExtend::getColor("d5d5d5"));
        row->addSubview(line);
        form_->addSubview(row);
        return row;
    };
    auto makeChooser = [&](const std::shared_ptr<View>& row, long tag, const std::string& title) {
        auto button = std::make_shared<Button>(Rect{controlX, 0, controlW, kRowHeight});
        // The tag does two jobs: buttonTouch picks the action by it, and showDataPicker copies it
        // to the menu, whose row methods choose their list by it.
        button->setTag(tag);
        button->setTitleForState(title);
        button->setTitleColorForState(UIColorExtend::getColor("313131"));
        button->titleLabel()->setFont(Font::systemFontOfSize(16));
        button->setContentHorizontalAlignment(ControlContentHorizontalAlignment::Left);
        auto arrow = std::make_shared<ImageView>(Rect{controlW - 24, (kRowHeight - 24) / 2, 24, 24});
        arrow->setImage(Image::named("5_进入按钮"));
        button->addSubview(arrow);
        // The target is held weakly, since the screen owns the button and a strong reference back
        // would keep both alive.
        button->addTargetActionForControlEvents(weak, &ShuiDianQiQueryNewViewController::buttonTouch, ControlEventTouchUpInside);
        row->addSubview(button);
        return button;
    };

    cityRow_ = makeRow(localized("life_city"));
    cityButton_ = makeChooser(cityRow_, kCityTag, allCityArray_.empty() ? "" : allCityArray_[0]);
    companyRow_ = makeRow(localized("life_payment_company"));
    companyButton_ = makeChooser(companyRow_, kCompanyTag, "");

    phoneRow_ = makeRow(localized("咨询电话"));
    phoneButton_ = std::make_shared<Button>(Rect{controlX, 0, controlW, kRowHeight});
    phoneButton_->setTag(kPhoneTag);
    phoneButton_->setTitleColorForState(UIColorExtend::getColor("0091ea"));
    phoneButton_->titleLabel()->setFont(Font::systemFontOfSize(16));
    phoneButton_->setContentHorizontalAlignment(ControlContentHorizontalAlignment::Left);
    phoneButton_->addTargetActionForControlEvents(weak, &ShuiDianQiQueryNewViewController::buttonTouch, ControlEventTouchUpInside);
    phoneRow_->addSubview(phoneButton_);
    // Hidden and without height until onSelectPubId finds a number for the chosen company.
    phoneRow_->setHidden(true);
    phoneRow_->setFrame(Rect{0, 0, W, 0});

    numberRow_ = makeRow(localized(kind ? kind->texts.numberLabel : "life_payment_company"));
    numberField_ = std::make_shared<TextField>(Rect{controlX, 0, controlW, kRowHeight});
    numberField_->setTag(kNumberTag);
    numberField_->setFont(Font::systemFontOfSize(16));
    numberField_->setReturnKeyType(ReturnKeyType::Done);
    numberField_->setKeyboardType(KeyboardType::NumbersAndPunctuation);
    numberField_->setAutocorrectionType(TextAutocorrectionType::No);
    numberField_->setAutocapitalizationType(TextAutocapitalizationType::None);
    numberField_->setClearButtonMode(TextFieldViewMode::WhileEditing);
    if (kind) numberField_->setPlaceholder(localized(kind->texts.placeholder));
    numberField_->setDelegate(std::weak_ptr<TextFieldDelegate>(sharedAs<ShuiDianQiQueryNewViewController>()));
    numberRow_->addSubview(numberField_);

    nextButton_ = std::make_shared<Button>(Rect{buttonMargin(), 0, W - 2 * buttonMargin(), buttonHeight()});
    UIButtonButtonStyle::setButtonStyleAndTextAndTag(*nextButton_, "1", localized("life_btn_query"), kNextTag);
    nextButton_->titleLabel()->setNumberOfLines(0);
    nextButton_->addTargetActionForControlEvents(weak, &ShuiDianQiQueryNewViewController::buttonTouch, ControlEventTouchUpInside);
    form_->addSubview(nextButton_);

    strip_ = std::make_shared<View>(Rect{0, 0, W, 33});
    strip_->setBackgroundColor(UIColorExtend::getColor("f5f5f5"));
    auto caption = std::make_shared<Label>(Rect{M, 0, C, 33});
    caption->setText(kind ? localized(kind->texts.savedAccounts) : "");
    caption->setFont(Font::systemFontOfSize(13));
    caption->setTextColor(UIColorExtend::getColor("313131"));
    strip_->addSubview(caption);
    form_->addSubview(strip_);

    table_ = LifeAccountTableView::make(Rect{0, 0, W, double(height() - 64)});
    table_->setAccountType(dataTYPE_);
    table_->setNotice(notice_);
    table_->setNavController(navigationController());
    view()->addSubview(table_);
    // Needs the rows, button, strip and table to exist, so it comes after all of them.
    layoutForm();

    lifeviews::addTap(
        *view(),
        [weak] {
            if (auto self = weak.lock()) self->backgroundTap();
        },
        std::weak_ptr<GestureRecognizerDelegate>(sharedAs<ShuiDianQiQueryNewViewController>()));
}

// Stacks the visible rows, then the button and the strip, and sizes the form to their sum. With
// rows and button 44 high and a button margin of 20, three rows end at 132, the button starts at
// 152, the strip at 216 and the form is 249 high; a visible phone row adds 44.
void ShuiDianQiQueryNewViewController::layoutForm() {
    const double W = width();
    double y = 0;
    for (const auto& row : {cityRow_, companyRow_, phoneRow_, numberRow_}) {
        // A hidden row still takes part in the loop but adds no height, so the number row moves up
        // into its place.
        const double h = row == phoneRow_ && row->isHidden() ? 0 : kRowHeight;
        row->setFrame(Rect{0, y, W, h});
        y += h;
    }
    y += buttonMargin();
    nextButton_->setFrame(Rect{buttonMargin(), y, W - 2 * buttonMargin(), buttonHeight()});
    y += buttonHeight() + buttonMargin();
    strip_->setFrame(Rect{0, y, W, 33});
    form_->setFrame(Rect{0, 0, W, y + 33});
    // The table follows the form's height only when it is installed again.
    table_->setTableHeaderView(form_);
}

void ShuiDianQiQueryNewViewController::rightButtonTouch(Control&) {
    auto records = std::make_shared<ShenghuoRecordNewViewController>();
    records->setHidesBottomBarWhenPushed(true);
    records->setShenghuoType(dataTYPE_);
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(records, true);
}

// Climbs from the touched view through its superviews, so a touch on a label inside a cell counts
// as the cell's. If such touches passed, choosing a row would also run backgroundTap and close the
// menu.
bool ShuiDianQiQueryNewViewController::gestureRecognizerShouldReceiveTouch(GestureRecognizer&, const Touch& touch) {
    // Rows of the lists take their own taps.
    for (auto v = touch.view(); v; v = v->superview())
        if (dynamic_cast<const TableViewCell*>(v.get())) return false;
    return true;
}

void ShuiDianQiQueryNewViewController::backgroundTap() {
    if (numberField_) numberField_->resignFirstResponder();
    closeMenu();
}

void ShuiDianQiQueryNewViewController::closeMenu() {
    if (dropDownMenu_) dropDownMenu_->dismiss();
    dropDownMenu_.reset();
}

// ---- company list ----

void ShuiDianQiQueryNewViewController::callBackStringErrorCode(const Value* reply, long code) {
    // Comes before the early returns, so the loading view goes away whatever the reply holds.
    alertManager()->hideLoadingView();
    // These returns change no selection, so pubIndex_ stays -1 after a failed first load and query
    // reports the city as unsupported.
    if (code == 0 || !reply || !reply->is_object()) return;
    using Companies = GetWaterElectronicGasCompany::Reply;
    const auto read = messages::readPortReply<Companies>(reply);
    if (read.head.resultCode() == "3") {
        NSStringAlertView::showAlertWithStringUIView(localized("query_no_result"), view());
        return;
    }
    if (!read.succeeded() || !read.is(GetWaterElectronicGasCompany::replyType)) return;
    // A list field of the wrong kind ends here; a missing or empty list goes on and leads to
    // noCompany.
    if (lifetext::oddList<Companies>(reply, Companies::kItemListFieldNumber)) return;
    std::vector<Pubsys> items;
    for (const auto& item : read.content.itemListList()) items.push_back(Pubsys::of(item));
    // The table gets the whole list, including companies whose city is not among the screen's
    // cities.
    table_->setPubArray(items);
    table_->reloadData();

    // One list per city, in the order of allCityArray_, so that cityIndex_ serves both arrays.
    allPubArray_.assign(allCityArray_.size(), {});
    const BillKind* kind = billkinds::named(dataTYPE_);
    for (std::size_t c = 0; c < allCityArray_.size(); ++c) {
        if (kind && kind->oneCompanyForProvince) {
            // Here the first entry serves each city, whatever its own city field says: for three
            // cities and a reply of A and B, each city gets just A.
            if (!items.empty()) allPubArray_[c].push_back(items[0]);
            continue;
        }
        // An entry without a city, or with one that equals no localized name, lands in no city's
        // list and cannot be picked in the form.
        for (const auto& item : items)
            if (item.city == std::optional<std::string>(allCityArray_[c])) allPubArray_[c].push_back(item);
    }
    cityButton_->setTitleForState(allCityArray_.empty() ? "" : allCityArray_[0]);
    if (auto companies = cityCompanies(); companies && !companies->empty()) selectCompany(0);
    else noCompany();
}

// Null before the first usable reply or for an index out of range, while a supported city without
// companies gives an empty list; callers test for both. The pointer leads into allPubArray_ and
// must not be kept across a new reply.
const std::vector<Pubsys>* ShuiDianQiQueryNewViewController::cityCompanies() const {
    if (cityIndex_ < 0 || std::size_t(cityIndex_) >= allPubArray_.size()) return nullptr;
    return &allPubArray_[std::size_t(cityIndex_)];
}

void ShuiDianQiQueryNewViewController::selectCompany(long index) {
    auto companies = cityCompanies();
    // An index out of range changes nothing, so the earlier choice stays and pubIndex_ never
    // points past the list.
    if (!companies || index < 0 || std::size_t(index) >= companies->size()) return;
    const Pubsys& company = (*companies)[std::size_t(index)];
    pubIndex_ = index;
    companyButton_->setTitleForState(company.pubsysName.value_or(""));
    onSelectPubId(company.pubsysId.value_or(""));
    // A company out of service shows its own explanation on the query button instead of the usual
    // caption. The tag is passed again each time, as buttonTouch depends on it.
    if (company.outOfService())
        UIButtonButtonStyle::setButtonStyleAndTextAndTag(*nextButton_, "5", company.statusdesc.value_or(""), kNextTag);
    else
        UIButtonButtonStyle::setButtonStyleAndTextAndTag(*nextButton_, "1", localized("life_btn_query"), kNextTag);
}

void ShuiDianQiQueryNewViewController::noCompany() {
    companyButton_->setTitleForState(localized("life_unsupport"));
    pubIndex_ = -1;
    // "-1" is not an id with a consultation number, so this hides the phone row and lays out the
    // form again.
    onSelectPubId("-1");
}

void ShuiDianQiQueryNewViewController::onSelectPubId(const std::string& pubsysId) {
    const auto number = consultationNumber(pubsysId);
    // Set before the animation, because layoutForm reads the hidden flag to decide the row's
    // height.
    phoneRow_->setHidden(!number);
    phoneButton_->setTitleForState(number.value_or(""));
    auto weak = weakSelf<ShuiDianQiQueryNewViewController>();
    ViewAnimation::animate(0.3, 0, AnimationOptionNone, [weak] {
        if (auto self = weak.lock()) self->layoutForm();
    }, nullptr);
}

// ---- controls ----

void ShuiDianQiQueryNewViewController::buttonTouch(Control& sender) {
    switch (sender.tag()) {
        case kCityTag:
        case kCompanyTag: showDataPicker(sender); break;
        case kPhoneTag: {
            // The button's title is the only place the number is kept, so it is read back from
            // there; an empty title dials nothing.
            const std::string number = phoneButton_->titleForState(ControlStateNormal).value_or("");
            if (!NSStringUtils::isEmpty(number)) Application::sharedApplication().openURL("tel:" + number);
            break;
        }
        case kNextTag: query(); break;
        default: break;
    }
}

long ShuiDianQiQueryNewViewController::getMenuCount(long tag) const {
    switch (tag) {
        case kCityTag: return long(allCityArray_.size());
        case kCompanyTag: {
            auto companies = cityCompanies();
            return companies ? long(companies->size()) : 0;
        }
        // The extra row is the one that clears the history: two entries give three rows, the last
        // being row 2. An empty history gives no rows, so that row never stands alone.
        case kNumberTag: return resultArray_.empty() ? 0 : long(resultArray_.size()) + 1;
        default: return 0;
    }
}

void ShuiDianQiQueryNewViewController::showDataPicker(View& control) {
    // Opening a city or company menu ends typing, while the number field keeps its focus and shows
    // its menu beside the keyboard.
    if (&control != numberField_.get()) numberField_->resignFirstResponder();
    // The menu of this control is already on screen, so it is left as it is; another control's
    // menu is closed first.
    if (dropDownMenu_ && dropDownMenu_->superview() && dropDownMenu_->tag() == control.tag()) return;
    closeMenu();
    const long n = getMenuCount(control.tag());
    // A single city or company leaves nothing to choose. One past number still opens the menu,
    // because the clearing row makes it two.
    if (n < 2) return;
    // The control's frame in the screen's view (the form scrolls with the table).
    const Rect f = control.convertRectToView(control.bounds(), view().get());
    Rect frame;
    long visible = PXDropDownMenu::kDefaultVisibleRows;
    if (&control == numberField_.get()) {
        frame = Rect{f.x(), f.y() + f.height(), f.width(), double(n) * PXDropDownMenu::kRowHeight};
        visible = 3;
    } else {
        // City and company menus start at the control's middle and take its right half: a control
        // at (99, 44) of 261 by 44 gives a menu at (229.5, 66), 130.5 wide. The history menu hangs
        // below the field at full width.
        frame = Rect{f.x() + f.width() / 2, f.y() + f.height() / 2, f.width() / 2, double(n) * PXDropDownMenu::kRowHeight};
    }
    dropDownMenu_ = PXDropDownMenu::make(frame);
    // Tag and data source have to be set before reloadData, since the row methods choose their
    // list by the tag.
    dropDownMenu_->setTag(control.tag());
    dropDownMenu_->setMaxVisibleRows(visible);
    auto self = sharedAs<ShuiDianQiQueryNewViewController>();
    dropDownMenu_->setMenuDataSource(std::weak_ptr<PXDropDownMenuDataSource>(self));
    dropDownMenu_->setMenuDelegate(std::weak_ptr<PXDropDownMenuDelegate>(self));
    dropDownMenu_->reloadData();
    view()->addSubview(dropDownMenu_);
}

std::string ShuiDianQiQueryNewViewController::dropDownMenuTitleForRowAtIndexPath(PXDropDownMenu& menu, const IndexPath& path) {
    const auto row = std::size_t(path.row);
    switch (menu.tag()) {
        case kCityTag: return row < allCityArray_.size() ? allCityArray_[row] : "";
        case kCompanyTag: {
            auto companies = cityCompanies();
            return companies && row < companies->size() ? (*companies)[row].pubsysName.value_or("") : "";
        }
        // The row just past the entries is the clearing one that getMenuCount added.
        case kNumberTag: return row < resultArray_.size() ? resultArray_[row] : localized("life_clear_all_record");
        default: return "";
    }
}

void ShuiDianQiQueryNewViewController::dropDownMenuDidSelectRowAtIndexPath(PXDropDownMenu& menu, const IndexPath& path) {
    const auto row = std::size_t(path.row);
    switch (menu.tag()) {
        case kCityTag:
            if (row >= allCityArray_.size()) return;
            cityButton_->setTitleForState(allCityArray_[row]);
            // Set before cityCompanies is called, which reads it. The old company index belongs to
            // the former city's list, so either branch below replaces it.
            cityIndex_ = long(row);
            if (auto companies = cityCompanies(); !allPubArray_.empty() && companies && !companies->empty()) selectCompany(0);
            else noCompany();
            break;
        case kCompanyTag: selectCompany(long(row)); break;
        case kNumberTag:
            if (row >= resultArray_.size()) {
                // Clears the stored text and both arrays together; readHistory returns early on an
                // empty history and would otherwise leave the old numbers in the menu.
                setHistory("");
                tipsArray_.clear();
                resultArray_.clear();
            } else {
                numberField_->setText(resultArray_[row]);
            }
            break;
        default: break;
    }
}

// ---- the number field ----

bool ShuiDianQiQueryNewViewController::textFieldShouldBeginEditing(TextField& field) {
    showDataPicker(field);
    return true;
}

// Works out the text as it will be after the edit, since the field still holds the old one, and
// narrows the history to it. The range is not used; the edit is taken as one at the end, so "12"
// plus "3" gives "123" and a deletion from "123" gives "12". It always lets the edit happen.
bool ShuiDianQiQueryNewViewController::textFieldShouldChangeCharactersInRangeReplacementString(TextField& field, Range,
                                                                                               const std::string& text) {
    std::string candidate;
    const std::string& current = field.text();
    if (text.empty()) {
        // Deleting the last character empties the field, so the full history is offered again
        // instead of no match.
        if (current.size() == 1) {
            resultArray_ = tipsArray_;
            if (dropDownMenu_) dropDownMenu_->reloadData();
            return true;
        }
        if (current.size() >= 2) candidate = current.substr(0, current.size() - 1);
    } else {
        candidate = current + text;
    }
    // An entry matches wherever the candidate occurs in it: "23" keeps both "1234" and "5623".
    // With no match the list is empty and the menu has no rows, not even the clearing one.
    resultArray_.clear();
    if (!candidate.empty())
        for (const auto& entry : tipsArray_)
            if (entry.find(candidate) != std::string::npos) resultArray_.push_back(entry);
    if (dropDownMenu_ && dropDownMenu_->superview()) dropDownMenu_->reloadData();
    return true;
}

bool ShuiDianQiQueryNewViewController::textFieldShouldReturn(TextField& field) {
    field.resignFirstResponder();
    closeMenu();
    return true;
}

// ---- query ----

void ShuiDianQiQueryNewViewController::query() {
    closeMenu();
    numberField_->resignFirstResponder();
    auto companies = cityCompanies();
    // Covers a reply that has not come, a failed one and a city without companies alike.
    if (pubIndex_ == -1 || !companies || companies->empty()) {
        NSStringAlertView::showAlertWithStringUIView(localized("life_unsupport_city"), view());
        return;
    }
    const std::string number = numberField_->text();
    if (number.empty()) {
        NSStringAlertView::showAlertWithStringUIView(localized("life_account_can_not_empty"), view());
        return;
    }
    const BillKind* kind = billkinds::named(dataTYPE_);
    // Kinds without a fixed length skip this check. For a length of 10, "1234567890" passes, while
    // "123456789" and "12345a7890" are refused.
    if (kind && kind->accountDigits) {
        const bool digits = number.size() == kind->accountDigits && number.find_first_not_of("0123456789") == std::string::npos;
        if (!digits) {
            MyAlertManager::showAlertMessage(localized(kind->texts.wrongNumber));
            return;
        }
    }
    // The index fits this list, because selectCompany checks its range and each change of city or
    // reply sets it anew.
    const Pubsys company = (*companies)[std::size_t(pubIndex_)];
    auto account = LifeAccount::createEntity();
    account->setType(dataTYPE_);
    account->setPubsysCity(company.city.value_or(""));
    account->setPubsysId(company.pubsysId.value_or(""));
    account->setPubsysName(company.pubsysName.value_or(""));
    account->setAccountName("");
    account->setAccountId(number);
    numberField_->setText("");
    // Gives nothing for a kind without a bill screen; that is logged and the user stays on the
    // form.
    auto bill = LifeBillViewController::makeForType(dataTYPE_);
    if (!bill) {
        Log::system().warn("life: no bill screen for the kind \"{}\"", dataTYPE_);
        return;
    }
    // Title, notice and account are handed over before the push, so the bill screen has them when
    // it appears.
    bill->setTitleString(titleStr_);
    bill->setNotice(notice_);
    bill->setLifeAccount(account);
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(bill, true);
}
