/*
 * Builds a scrolling page of sections described by the server and fills it with two chained
 * requests. viewDidLoad reads the city table, lays out the views and asks for region 1;
 * handleMainReply stores those sections and asks for region 2, whose sections
 * handleSupplementaryReply appends. The table callbacks read mainArray_, with one table section
 * per record, and pick the cell class and height from the record's type. cityCode_ goes into each
 * page request, so choosing a city sets it and starts the chain again. Cells report taps back
 * here, where links are checked before a page opens.
 */
#include "features/merchants/Bussiness4ViewController.h"

#include <algorithm>
#include <functional>
#include <map>

#include "app/MyAlertManager.h"
#include "app/NSStringUtils.h"
#include "app/UIButtonButtonStyle.h"
#include "app/UIColorExtend.h"
#include "app/UserContext.h"
#include "app/UserLocation.h"
#include "shell/AppManager.h"
#include "shell/PXTracer.h"
#include "shell/RedBadgeManager.h"
#include "shell/TabHomeSupport.h"
#include "app/transport/PostUtil.h"
#include "app/widgets/UIViewBadge.h"
#include "shell/MyWebViewController.h"
#include "features/merchants/BusinessShakeViewController.h"
#include "features/merchants/MerchantCityList.h"
#include "features/merchants/MerchantCityTable.h"
#include "features/merchants/MerchantLinks.h"
#include "features/merchants/MerchantLocationReport.h"
#include "features/merchants/MerchantText.h"
#include "features/merchants/MerchantWebPage.h"
#include "features/merchants/ScanViewController.h"
#include "features/merchants/SectionType101TableViewCell.h"
#include "features/merchants/SectionType102TableViewCell.h"
#include "features/merchants/SectionType103TableViewCell.h"
#include "features/merchants/SectionType104TableViewCell.h"
#include "features/merchants/SectionType105TableViewCell.h"
#include "features/merchants/SectionType106TableViewCell.h"
#include "features/merchants/SectionType107TableViewCell.h"
#include "features/merchants/SectionType108TableViewCell.h"
#include "features/merchants/SectionType109TableViewCell.h"
#include "features/merchants/SectionType110TableViewCell.h"
#include "features/merchants/SectionType111TableViewCell.h"
#include "features/merchants/SectionType112TableViewCell.h"
#include "features/merchants/SectionType113TableViewCell.h"
#include "features/merchants/SectionType114TableViewCell.h"
#include "features/merchants/SectionType115TableViewCell.h"
#include "features/merchants/SectionType116TableViewCell.h"
#include "messages/reply/PortReply.h"
#include "messages/rewards/GetMerchantMainPageInfo20161123.pb.h"
#include "messages/rewards/SearchMerchantProduct4111.pb.h"
#include "platform/ui/Application.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutCheck.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/ViewAnimation.h"
#include "platform/ui/Window.h"

using namespace platform;

namespace {

// The constructor of this namespace-scope object does the registering, so no other code here has
// to name it.
const RegisterViewController<Bussiness4ViewController> registeredBussiness4ViewController(
    Bussiness4ViewController::kClassName);

using merchanttext::localized;

using CellMaker = std::function<std::shared_ptr<SectionTypeBaseTableViewCell>()>;

// Makes one map entry from the constants of the cell class itself: its type number, its reuse
// identifier and a maker. The lambda only stores how to build the cell; nothing is built until a
// table asks for one that it cannot reuse.
template <class T>
std::pair<const int, std::pair<const char*, CellMaker>> cellKind() {
    return {T::kType, {T::kClassName, [] { return SectionTypeBaseTableViewCell::make<T>(); }}};
}

// Section type to its cell's reuse identifier and maker.
const std::map<int, std::pair<const char*, CellMaker>>& cellKinds() {
    // Built on the first call and shared from then on. A new section type needs an entry here and
    // a case in sectionHeight. Without the entry it gets a blank cell, and without the case its
    // height is only that of its border.
    static const std::map<int, std::pair<const char*, CellMaker>> kinds{
        cellKind<SectionType101TableViewCell>(), cellKind<SectionType102TableViewCell>(),
        cellKind<SectionType103TableViewCell>(), cellKind<SectionType104TableViewCell>(),
        cellKind<SectionType105TableViewCell>(), cellKind<SectionType106TableViewCell>(),
        cellKind<SectionType107TableViewCell>(), cellKind<SectionType108TableViewCell>(),
        cellKind<SectionType109TableViewCell>(), cellKind<SectionType110TableViewCell>(),
        cellKind<SectionType111TableViewCell>(), cellKind<SectionType112TableViewCell>(),
        cellKind<SectionType113TableViewCell>(), cellKind<SectionType114TableViewCell>(),
        cellKind<SectionType115TableViewCell>(), cellKind<SectionType116TableViewCell>()};
    return kinds;
}

void traceClick(const std::string& subSystem, const std::string& module) {
    PXTracer::clickCaptureRecordWithSubSystemIdSubModuleIdFunctionId(subSystem, module, "");
}

// The colour is a hex string without a leading hash sign, as in 757575.
std::shared_ptr<Label> makeHexLabel(const Rect& frame, const std::string& text, double size, const char* colour) {
    auto label = std::make_shared<Label>(frame);
    label->setText(text);
    label->setFont(Font::systemFontOfSize(size));
    label->setTextColor(UIColorExtend::getColor(colour));
    return label;
}

}  // namespace

// The title and tab pictures are set at construction because a tab bar can show them before the
// view is loaded. The subscriber check runs once, so a later change of subscriber does not alter
// the pictures of an existing controller.
Bussiness4ViewController::Bussiness4ViewController() {
    setTitle(localized("business_title"));
    if (TabHomeSupport::isOwnSubscriber())
        TabHomeSupport::setTabImages(*this, "0_shangquan_normal", "0_shangquan_pressed");
    else
        TabHomeSupport::setTabImages(*this, "business_ONet_normal", "business_ONet_pressed");
}

// An open search overlay is a child of the key window, not of this controller's view. Without this
// call the window would keep it on screen after the controller has gone.
Bussiness4ViewController::~Bussiness4ViewController() {
    if (searchView_) searchView_->removeFromSuperview();
}

// ---- start ----

void Bussiness4ViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    userContext_ = UserContext::getInstance();
    if (auto item = tabBarItem()) UIViewBadge::clearBadge(*item);
    setTitleString(localized("business_title"));
    setLeftButtonHiden(true);

    // Loading the view starts from empty lists, which also lets requestCurrentLocation below go on
    // to send a request, as it stops early when mainArray_ has sections.
    dataArray_.clear();
    addtionArray_.clear();
    mainArray_.clear();
    selectAreaIndex_ = 0;
    hasUpdate107_ = false;

    // The city lists must be read before initTopBar, which takes the first name for the city
    // button and measures another for the layout.
    const MerchantCityTable cities = MerchantCityTable::current();
    areaArray_ = cities.areaArray();
    citynameArray_ = cities.citynameArray();
    citycodeArray_ = cities.citycodeArray();
    // The first city is the default until a remembered one is found. With no cities the code stays
    // an empty string instead of reading past the end.
    cityCode_ = citycodeArray_.empty() ? std::string() : citycodeArray_[0];

    // The order matters. initTopBar folds the city list that initViews creates, and adds its bar
    // after the table so that the bar lies on top. requestCurrentLocation writes to the city
    // button, so it has to follow both.
    initViews();
    initTopBar();
    initSearchView();
    requestCurrentLocation();
    getMerchantMainPageInfo4("1");
}

void Bussiness4ViewController::initViews() {
    const double W = width(), H = height();
    auto self = sharedAs<Bussiness4ViewController>();

    // Starts below the 20 point status strip and stops 49 points above the bottom edge: with H at
    // 667 the height is 598, so the table ends at 618.
    mTableview_ = std::make_shared<PullingRefreshTableView>(Rect{0, 20, W, H - 69});
    mTableview_->setHeaderOnly(true);
    mTableview_->setPullingDelegate(std::weak_ptr<PullingRefreshTableViewDelegate>(self));
    mTableview_->setDataSource(std::weak_ptr<TableViewDataSource>(self));
    mTableview_->setDelegate(std::weak_ptr<TableViewDelegate>(self));
    mTableview_->setBackgroundColor(UIColorExtend::getColor("f5f5f5"));
    mTableview_->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    // Hidden until the first reply, when handleMainReply shows either the list or the empty view.
    mTableview_->setHidden(true);
    auto footer = std::make_shared<View>(Rect{0, 0, W, 42});
    const std::string end = localized("business_4_has_pushtoend");
    // The measured width centres the text and also places the rules beside it, so a longer
    // translation moves them outwards.
    const double textWidth = NSStringUtils::getLabelWidthForFontSize(end, 12);
    auto endLabel = makeHexLabel(Rect{(W - textWidth) / 2, 15 - 6, textWidth, 12}, end, 12, "757575");
    endLabel->setTextAlignment(TextAlignment::Center);
    footer->addSubview(endLabel);
    // Two rules, each 60 wide, stand 8 points from the text. With W at 375 and text 75 wide, the
    // label runs from 150 to 225 and the rules start at 82 and 233.
    for (double x : {endLabel->frame().minX() - 8 - 60, endLabel->frame().maxX() + 8}) {
        auto line = std::make_shared<View>(Rect{x, 21, 60, 0.5});
        line->setBackgroundColor(UIColorExtend::getColor("d5d5d5"));
        footer->addSubview(line);
    }
    mTableview_->setTableFooterView(footer);
    view()->addSubview(mTableview_);

    noneView_ = std::make_shared<View>(Rect{0, 64, W, H - 49});
    noneView_->setBackgroundColor(Color::white());
    noneView_->setHidden(true);
    auto picture = std::make_shared<ImageView>(Rect{(W - 315) / 2, 35, 315, 234});
    picture->setImage(Image::named("bg_no_data"));
    noneView_->addSubview(picture);
    auto refresh = std::make_shared<Button>(
        Rect{buttonMargin(), picture->frame().maxY() + buttonMargin(), W - 2 * buttonMargin(), buttonHeight()});
    UIButtonButtonStyle::setButtonStyleAndTextAndTag(*refresh, "1", localized("business_refresh"), kRefreshTag);
    refresh->setContentEdgeInsets(EdgeInsets{0, 25, 0, 0});
    refresh->setImageForState(Image::named("icon_contact_sync"));
    // The target is a weak reference, because the controller owns the view that owns this button;
    // a strong one would close a cycle.
    refresh->addTargetActionForControlEvents(weakSelf<Bussiness4ViewController>(), &Bussiness4ViewController::buttonTouch,
                                             ControlEventTouchUpInside);
    noneView_->addSubview(refresh);
    view()->addSubview(noneView_);

    // Made with no height; leftButtonTouch unfolds it. It uses the same data source and delegate
    // as the main table, which is why the table callbacks compare addresses.
    cityTableView_ = MerchantCityList::make(Rect{8, 64, 2 * margin() + 44, 0},
                                            std::weak_ptr<TableViewDataSource>(self), std::weak_ptr<TableViewDelegate>(self));
    view()->addSubview(cityTableView_);
}

void Bussiness4ViewController::initTopBar() {
    // An int on purpose for the sums below: W * 20 / 750 is then integer division and drops the
    // fraction. At 375 wide the bar is 44 high, and at 320 it is 37, not 37.5.
    const int W = width();
    const double barHeight = W * 88 / 750;
    auto weak = weakSelf<Bussiness4ViewController>();
    statusStrip_ = std::make_shared<View>(Rect{0, 0, double(W), 20});
    statusStrip_->setBackgroundColor(UIColorExtend::getColor("0091ea"));
    view()->addSubview(statusStrip_);
    topBanner_ = std::make_shared<View>(Rect{0, 20, double(W), barHeight});
    topBanner_->setBackgroundColor(UIColorExtend::getColor("0091ea"));
    LayoutCheck::allow(topBanner_, LayoutCheck::ColoursGiven,
                       "the design's white words and grey search hint, on a bar that fades in to the brand blue as the "
                       "list scrolls");
    view()->addSubview(topBanner_);

    // The width of 0 is a placeholder; placeCityButton sets it from the name. The arrow made below
    // gets its x position in the same call.
    cityButton_ = std::make_shared<Button>(Rect{double(W * 20 / 750), 0, 0, barHeight});
    cityButton_->titleLabel()->setFont(Font::systemFontOfSize(16));
    cityButton_->setTitleColorForState(Color::white());
    cityButton_->addTargetActionForControlEvents(weak, &Bussiness4ViewController::leftButtonTouch, ControlEventTouchUpInside);
    topBanner_->addSubview(cityButton_);
    arrowImage_ = std::make_shared<Button>(Rect{0, (barHeight - 16) / 2, 16, 16});
    arrowImage_->setTag(kArrowTag);
    arrowImage_->addTargetActionForControlEvents(weak, &Bussiness4ViewController::buttonTouch, ControlEventTouchUpInside);
    topBanner_->addSubview(arrowImage_);
    // Both calls need the arrow button, and the second also needs the city button, so they come
    // after the two are built.
    setArrowStatus(true);
    placeCityButton(citynameArray_.empty() ? std::string() : citynameArray_[0]);
    // Reserves room for one chosen long name rather than the current one, because the search box
    // is placed once and does not move when the city changes. A list too short to hold that index
    // falls back to the current button's width.
    cityWidth_ = citynameArray_.size() > kWidestCity
                     ? NSStringUtils::getLabelWidthForFontSize(citynameArray_[kWidestCity], 16)
                     : float(cityButton_->frame().size.width);

    const double x = cityButton_->frame().minX() + cityWidth_ + 16;
    searchButton_ = std::make_shared<Button>(
        Rect{x, double(W * 17 / 750), W - x - 72 - W * 20 / 750 - 5, double(W * 54 / 750)});
    searchButton_->setTag(kSearchBoxTag);
    searchButton_->setBackgroundColor(Color::white(1, 0.8));
    searchButton_->layer()->setCornerRadius(4);
    searchButton_->addTargetActionForControlEvents(weak, &Bussiness4ViewController::buttonTouch, ControlEventTouchUpInside);
    const double boxHeight = searchButton_->frame().size.height;
    auto icon = std::make_shared<ImageView>(Rect{5, (boxHeight - 10) / 2, 10, 10});
    icon->setImage(Image::named("商圈新搜索"));
    searchButton_->addSubview(icon);
    searchButton_->addSubview(makeHexLabel(Rect{20, 0, searchButton_->frame().size.width - 20, boxHeight},
                                           "输入商品名/商户名", 12, "999999"));
    topBanner_->addSubview(searchButton_);

    // Both bar buttons share this builder. It captures by reference, which is fine because it is
    // called only within this method, while the tap target it passes on is the weak pointer.
    auto barButton = [&](double bx, const char* image, const char* title, void (Bussiness4ViewController::*action)(Control&)) {
        auto button = std::make_shared<Button>(Rect{bx, 0, 36, barHeight - 2});
        // The title under the picture.
        const double side = std::min(22.0, barHeight - 16);
        auto picture = std::make_shared<ImageView>(Rect{(36 - side) / 2, 2, side, side});
        picture->setImage(Image::named(image));
        button->addSubview(picture);
        auto label = makeHexLabel(Rect{-4, side + 3, 44, 12}, title, 10, "ffffff");
        label->setTextAlignment(TextAlignment::Center);
        button->addSubview(label);
        button->addTargetActionForControlEvents(weak, action, ControlEventTouchUpInside);
        topBanner_->addSubview(button);
        return button;
    };
    orderButton_ = barButton(W - 72 - W * 20 / 750, "商圈新订单", "订单", &Bussiness4ViewController::soundButtonTouch);
    UIViewBadge::setBadgeId(*orderButton_, std::string(kOrderBadge));
    UIViewBadge::setBadgeCenterOffset(*orderButton_, Point{-10, 10});
    scanButton_ = barButton(W - 36 - W * 20 / 750, "商圈新扫一扫", "扫一扫", &Bussiness4ViewController::rightButtonTouch);
}

void Bussiness4ViewController::initSearchView() {
    const double W = width(), H = height();
    const Color blue = Color::rgb(37, 156, 243);
    // Built once and kept detached. searchViewShow puts it into the window and searchViewHide
    // takes it out, so the typed text survives between openings.
    searchView_ = std::make_shared<View>(Rect{0, 0, W, H});
    searchView_->setBackgroundColor(Color::black().withAlpha(0.3));
    auto strip = std::make_shared<View>(Rect{0, 22, W, 50});
    strip->setBackgroundColor(Color::white());
    searchView_->addSubview(strip);
    auto box = std::make_shared<View>(Rect{10, 27, W - 20, 40});
    box->layer()->setBorderWidth(0.5);
    box->layer()->setBorderColor(blue);
    box->layer()->setCornerRadius(4);
    searchView_->addSubview(box);
    auto icon = std::make_shared<ImageView>(Rect{5, 5, 30, 30});
    icon->setImage(Image::named("abs__ic_search.png"));
    box->addSubview(icon);
    searchTextView_ = std::make_shared<TextField>(Rect{40, 0, W - 90, 40});
    searchTextView_->setPlaceholder("我要找周边");
    searchTextView_->setFont(Font::systemFontOfSize(15));
    searchTextView_->setKeyboardType(KeyboardType::Default);
    searchTextView_->setReturnKeyType(ReturnKeyType::Done);
    // Routes the keyboard's Done key to textFieldShouldReturn, which only lowers the keyboard. The
    // search itself starts from the button beside the field.
    searchTextView_->setDelegate(std::weak_ptr<TextFieldDelegate>(sharedAs<Bussiness4ViewController>()));
    box->addSubview(searchTextView_);
    auto go = std::make_shared<Button>(Rect{W - 70, 0, 50, 40});
    go->setTitleForState("搜索");
    go->titleLabel()->setFont(Font::systemFontOfSize(18));
    go->setTitleColorForState(blue);
    go->setTag(kSearchButtonTag);
    go->addTargetActionForControlEvents(weakSelf<Bussiness4ViewController>(), &Bussiness4ViewController::buttonTouch,
                                        ControlEventTouchUpInside);
    box->addSubview(go);
    // A tap on the dimmed area closes the overlay.
    auto tap = std::make_shared<TapGestureRecognizer>();
    // Captures the controller weakly, since the controller owns the overlay, the overlay owns the
    // recognizer and the recognizer owns this action.
    tap->addAction([weak = weakSelf<Bussiness4ViewController>(), strip](GestureRecognizer& g) {
        auto self = weak.lock();
        if (!self || g.state() != GestureRecognizerStateRecognized || !self->searchView_) return;
        // The strip is a direct child of the overlay, so its frame and the tap are in the same
        // coordinates. A tap at y 50 falls in the strip, which spans 22 to 72, and is ignored; one
        // at y 300 closes the overlay.
        if (strip->frame().contains(g.locationInView(self->searchView_.get()))) return;
        self->searchViewHide();
    });
    searchView_->addGestureRecognizer(tap);
}

// ---- appearance ----

void Bussiness4ViewController::viewWillAppear(bool animated) {
    PelixBaseViewController::viewWillAppear(animated);
    traceClick("5", "");
    if (auto tabs = tabBarController()) tabs->navigationItem()->setTitle(localized("business_title"));
    // The cell is held weakly because the table owns it. If it has been released, or was never
    // made, there is no timer to start.
    if (auto cell = sectionType103TableViewCell_.lock()) cell->startScrollTimer();
    if (orderButton_) UIViewBadge::showBadge(*orderButton_);
    RedBadgeManager::defaultManager()->requestRedBadgeList();
    // This page draws its own bar. viewWillDisappear shows the navigation bar again so that the
    // next page has it.
    if (auto nav = navigationController()) nav->setNavigationBarHiddenAnimated(true, animated);
}

void Bussiness4ViewController::viewWillDisappear(bool animated) {
    PelixBaseViewController::viewWillDisappear(animated);
    // Pairs with the start in viewWillAppear, so the cell does not go on scrolling while the page
    // is off screen.
    if (auto cell = sectionType103TableViewCell_.lock()) cell->stopScrollTimer();
    if (auto nav = navigationController()) nav->setNavigationBarHiddenAnimated(false, animated);
}

// ---- requests ----

std::string Bussiness4ViewController::userInfo(UserContext& user) { return user.userStar() + "|" + user.jifen(); }

// For region 2 the flag is turned round, so that request names the other source. A flag of "0"
// sends "0" with region 1 and "1" with region 2; a flag of "1" sends "1" and then "0". An empty
// flag counts as "0" for region 1.
std::string Bussiness4ViewController::regSource(UserContext& user, const std::string& region) {
    const std::string flag = user.isONet();
    if (region == "2") return flag == "0" ? "1" : "0";
    return NSStringUtils::isEmpty(flag) ? "0" : flag;
}

void Bussiness4ViewController::requestCurrentLocation() {
    auto location = AppManager::defaultManager()->userLocation();
    MerchantLocationReport::send(sharedAs<Bussiness4ViewController>());
    // Without a location object the name is empty, which leaves the button's present title alone.
    const std::string selected = location ? location->selectedCityName() : std::string();
    if (!selected.empty()) placeCityButton(selected);
    // With sections already loaded no new page request is made from here; only an empty page goes
    // on to pick the city and load.
    if (!mainArray_.empty()) return;
    // Finds the remembered name's index, which then picks the code from the parallel code list.
    // When the name is not in the list, the index keeps its earlier value.
    for (std::size_t i = 0; i < citynameArray_.size(); ++i)
        if (citynameArray_[i] == selected) {
            selectAreaIndex_ = int(i);
            break;
        }
    if (std::size_t(selectAreaIndex_) < citycodeArray_.size()) cityCode_ = citycodeArray_[std::size_t(selectAreaIndex_)];
    getMerchantMainPageInfo4("1");
}

// Starts the chain: the reply replaces the whole page and, when it has sections, triggers the
// supplementary request.
void Bussiness4ViewController::getMerchantMainPageInfo4(const std::string& region) { sendPageRequest(region, true); }

void Bussiness4ViewController::getMerchantMainPageInfo20161123(const std::string& region) {
    sendPageRequest(region, false);
}

// Both requests share one message type and builder. The region and the source derived from it
// differ in the message, while main only decides which handler gets the reply.
void Bussiness4ViewController::sendPageRequest(const std::string& region, bool main) {
    auto content = GetMerchantMainPageInfo20161123::builder()
                       .setCellphone(userContext_->userTelNumber())
                       .setAccessToken(userContext_->userToken())
                       .setCityCode(cityCode_)
                       .setUserInfo(userInfo(*userContext_))
                       .setRegion(region)
                       .setRegSource(regSource(*userContext_, region))
                       .build()
                       ->data();
    // The callback holds no ownership, so a slow reply does not keep a closed page alive. The lock
    // inside it then fails and the reply is dropped.
    std::weak_ptr<Bussiness4ViewController> weak = sharedAs<Bussiness4ViewController>();
    ++pagesInFlight_;
    PostUtil::create()->newMsgTypeContentCallBack(kPageType, content, [weak, main](const Value* reply, const std::string& code) {
        auto self = weak.lock();
        if (!self) return;
        // Matches the increment made just before sending, and runs before the handler because
        // handleMainReply may send another request and raise the count again.
        --self->pagesInFlight_;
        if (main) self->handleMainReply(reply, code);
        else self->handleSupplementaryReply(reply, code);
    });
}

// Checks in two stages: first the transport code and a non-null reply, then the result code in the
// reply's head. An empty optional means success, so callers may read the content only in that
// case. A result of "-1" gets a local busy text, and other failures show the server's own message.
std::optional<std::string> Bussiness4ViewController::failureText(const Value* reply, const std::string& code) {
    if (code != "1" || !reply) return localized("network_fail");
    const ReplyHead head = messages::readReplyHead(messages::replyContent(reply), messages::TextRule::AsSent);
    if (head.resultCode() == messages::kReplySucceeded) return std::nullopt;
    if (head.resultCode() == "-1") return localized("service_busy_plz_try_later");
    return head.resultMsg();
}

std::vector<MerchantSection> Bussiness4ViewController::usableSections(const MerchantPage& content) {
    std::vector<MerchantSection> sections;
    // Records without models are dropped before sorting, so each section that reaches the table
    // has at least one model.
    for (const auto& record : content.infosList())
        if (!record.modelsList().empty()) sections.push_back(record);
    std::vector<MerchantSection> sorted;
    // sortOrder yields positions in the filtered list, not in the server's list, so they must
    // index sections. Positions 2, 0, 1 put the third kept record first.
    for (std::size_t i : sortOrder(sections)) sorted.push_back(sections[i]);
    return sorted;
}

void Bussiness4ViewController::handleMainReply(const Value* reply, const std::string& code) {
    mTableview_->setHidden(false);
    // The old page is cleared and the table reloaded before the reply is judged. The table then
    // never asks for rows of records that are gone, and a failed refresh does not leave the former
    // city's sections behind.
    dataArray_.clear();
    mainArray_.clear();
    addtionArray_.clear();
    mTableview_->reloadData();
    if (auto failure = failureText(reply, code)) {
        MyAlertManager::showAlertMessage(*failure);
        showNoneView();
        return;
    }
    // The content is parsed only after failureText has accepted the reply, which also rules out a
    // null pointer.
    const auto read = messages::readPortReply<MerchantPage>(reply, messages::TextRule::AsSent);
    // Kept for the type 107 cell, which is filled later, when the table asks for it.
    timestamp_ = read.content.timestamp();
    dataArray_ = usableSections(read.content);
    // A new main reply brings a new timestamp, so the type 107 cell may be filled again.
    hasUpdate107_ = false;
    mainArray_ = dataArray_;
    if (dataArray_.empty()) {
        showNoneView();
        return;
    }
    // Makes the bar clear over the first section; scrollViewDidScroll brings the colour back.
    setTopBarAlpha(0);
    noneView_->setHidden(true);
    mTableview_->setHidden(false);
    // Sent only once the main sections exist, because the second reply is joined to dataArray_.
    getMerchantMainPageInfo20161123("2");
}

void Bussiness4ViewController::handleSupplementaryReply(const Value* reply, const std::string& code) {
    mTableview_->setHidden(false);
    addtionArray_.clear();
    // mainArray_ already holds the main sections here, so this reload puts them on screen even if
    // the supplementary reply turns out to have failed.
    mTableview_->reloadData();
    if (failureText(reply, code)) return;
    addtionArray_ = usableSections(messages::readPortReply<MerchantPage>(reply, messages::TextRule::AsSent).content);
    // Rebuilt from dataArray_ rather than added to, so a repeated supplementary reply cannot list
    // its sections twice. Main sections come first: 5 main and 3 more give table sections 0 to 4
    // and 5 to 7.
    mainArray_ = dataArray_;
    mainArray_.insert(mainArray_.end(), addtionArray_.begin(), addtionArray_.end());
    mTableview_->reloadData();
    mTableview_->tableViewDidFinishedLoading();
}

// Used for a failed request as well as for a page without sections. It also ends the table's
// loading state, so that a pull which led here does not stay open.
void Bussiness4ViewController::showNoneView() {
    noneView_->setHidden(false);
    mTableview_->setHidden(true);
    mTableview_->tableViewDidFinishedLoading();
}

// ---- search ----

void Bussiness4ViewController::searchViewShow() {
    auto window = Application::sharedApplication().keyWindow();
    if (!window) return;
    // Goes into the window rather than this view so that the dimming also covers the tab bar. The
    // view has to be in a window before its text field can take the keyboard.
    window->addSubview(searchView_);
    searchTextView_->becomeFirstResponder();
}

void Bussiness4ViewController::searchViewHide() {
    // The keyboard is dismissed first, while the field is still in the window.
    searchTextView_->resignFirstResponder();
    searchView_->removeFromSuperview();
}

void Bussiness4ViewController::searchMerchantProduct(const std::string& keyword) {
    // Stays up until handleSearchReply, which hides it before looking at the result, so success
    // and failure both clear it.
    alertManager()->showWindowLoadingMessage("");
    auto content = SearchMerchantProduct::builder()
                       .setCellphone(userContext_->userTelNumber())
                       .setAccessToken(userContext_->userToken())
                       .setType("1")
                       .setKeyword(keyword)
                       .build()
                       ->data();
    std::weak_ptr<Bussiness4ViewController> weak = sharedAs<Bussiness4ViewController>();
    PostUtil::create()->newMsgTypeContentCallBack(kSearchType, content, [weak](const Value* reply, const std::string& code) {
        if (auto self = weak.lock()) self->handleSearchReply(reply, code);
    });
}

void Bussiness4ViewController::handleSearchReply(const Value* reply, const std::string& code) {
    alertManager()->hideLoadingView();
    // On failure the overlay stays open with the keyword in place, so the user can try again.
    if (auto failure = failureText(reply, code)) {
        MyAlertManager::showAlertMessage(*failure);
        return;
    }
    // The overlay lies in the window above the navigation controller and would cover the pushed
    // page if it stayed.
    searchViewHide();
    const std::string url =
        messages::readPortReply<SearchMerchantProduct::Reply>(reply, messages::TextRule::AsSent).content.url();
    auto page = std::make_shared<MyWebViewController>();
    page->setHidesBottomBarWhenPushed(true);
    // A refused address opens the container without a page, as an empty one does.
    if (!url.empty() && MerchantLinks::mayOpenInWebContainer(url))
        page->setExchangeJsonString(toJsonWithTitleAndUrl(localized("business_shake_search_result_title"), url));
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(page, true);
}

bool Bussiness4ViewController::textFieldShouldReturn(TextField& field) {
    field.resignFirstResponder();
    return true;
}

// ---- taps ----

void Bussiness4ViewController::pushWebPage(const std::string& title, const std::string& url) {
    MerchantWebPage::push(*this, title, url);
}

// Receives taps from the section cells. The index must fall within the record's models, and a tap
// that names none is ignored. A type 104 entry whose link contains the shake marker opens the
// native shake page with the current city code; other links go to the web page if they are
// allowed, and otherwise nothing opens.
void Bussiness4ViewController::SectionTypeDidClickedWithTypeWithDict(unsigned long index, int type,
                                                                     const MerchantSection& dict) {
    if (index == kNothingIndex && type == 0) return;
    const auto& models = dict.modelsList();
    if (index >= std::size_t(models.size())) return;
    const std::string& link = models[int(index)].link();
    const std::string& name = models[int(index)].name();
    traceClick("8", std::to_string(type));
    if (type == SectionType104TableViewCell::kType && link.find(kShakeLink) != std::string::npos) {
        traceClick("5", "5");
        auto shake = std::make_shared<BusinessShakeViewController>();
        // The city is handed over as a JSON object with one key, cityCode. If it cannot be
        // written, the page still opens, without that string.
        if (auto json = toJson(Value{{"cityCode", cityCode_}})) shake->setExchangeJsonString(*json);
        shake->setHidesBottomBarWhenPushed(true);
        if (auto nav = navigationController()) nav->pushViewControllerAnimated(shake, true);
        return;
    }
    if (MerchantLinks::mayOpenInWebContainer(link)) pushWebPage(name, link);
}

void Bussiness4ViewController::soundButtonTouch(Control&) {
    // The badge is cleared on the tap itself, whether or not an address for the orders page can be
    // built.
    UIViewBadge::clearBadge(*orderButton_);
    traceClick("8", "3");
    // The terminal id goes only to the mall, and is never logged.
    if (auto url = MerchantLinks::mallPageWithTerminalId(MerchantLinks::kOrdersPage))
        pushWebPage(localized("perferential_record"), *url);
}

void Bussiness4ViewController::rightButtonTouch(Control&) {
    traceClick("8", "4");
    // A refused camera ends the tap here, so the scan page is not pushed without one.
    if (ScanViewController::cameraRefused()) return;
    auto scan = std::make_shared<ScanViewController>();
    scan->setHidesBottomBarWhenPushed(true);
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(scan, true);
}

// Works as a switch, with the list's own visibility as the state. Opening first reveals the list
// through setArrowStatus and then unfolds it.
void Bussiness4ViewController::leftButtonTouch(Control&) {
    traceClick("8", "1");
    if (cityListShowing()) {
        setArrowStatus(true);
        return;
    }
    setArrowStatus(false);
    MerchantCityList::unfold(cityTableView_);
}

void Bussiness4ViewController::buttonTouch(Control& sender) {
    // Runs for each button that arrives here, so opening the search or refreshing also folds the
    // city list. For the arrow, whose tag has no case below, folding is all that happens.
    setArrowStatus(true);
    switch (sender.tag()) {
        case kSearchBoxTag:
            traceClick("8", "2");
            searchViewShow();
            break;
        case kSearchButtonTag: {
            const std::string keyword = searchTextView_->text();
            // An empty keyword sends nothing and leaves the keyboard up.
            if (keyword.empty()) break;
            searchTextView_->resignFirstResponder();
            searchMerchantProduct(keyword);
            break;
        }
        case kRefreshTag:
            // The empty view and the table swap places before the request, and handleMainReply
            // decides again which of them stays.
            noneView_->setHidden(true);
            mTableview_->setHidden(false);
            mTableview_->setReachedTheEnd(false);
            getMerchantMainPageInfo4("1");
            break;
        default: break;
    }
}

// The one place that changes the arrow picture together with the list, so that they agree. The
// arrow must exist by then, while the list may still be null.
void Bussiness4ViewController::setArrowStatus(bool collapsed) {
    arrowImage_->setImageForState(Image::named(collapsed ? "4_下拉_w" : "4_上拉_w"));
    if (cityTableView_) cityTableView_->setHidden(collapsed);
}

bool Bussiness4ViewController::cityListShowing() const { return cityTableView_ && !cityTableView_->isHidden(); }

// Resizes the button to its text and moves the arrow to its right edge. A button at x 10 with a
// name 32 wide puts the arrow at 42. The search box is not moved.
void Bussiness4ViewController::placeCityButton(const std::string& name) {
    cityButton_->setTitleForState(name);
    Rect f = cityButton_->frame();
    f.size.width = NSStringUtils::getLabelWidthForFontSize(name, 16);
    cityButton_->setFrame(f);
    Rect a = arrowImage_->frame();
    // Beside the name, not over its last character.
    a.origin.x = f.maxX();
    arrowImage_->setFrame(a);
}

void Bussiness4ViewController::chooseCity(std::size_t row) {
    // Folds the list even when the tapped city is already the current one, which then returns
    // without a request.
    setArrowStatus(true);
    if (row >= citynameArray_.size() || citynameArray_[row] == cityButton_->currentTitle()) return;
    placeCityButton(citynameArray_[row]);
    selectAreaIndex_ = int(row);
    // Names and codes are parallel lists, so one row serves both. The code must be set before the
    // request below, which reads it.
    cityCode_ = citycodeArray_[row];
    // Stored in the shared location object, from which requestCurrentLocation reads the name back.
    if (auto location = AppManager::defaultManager()->userLocation()) location->setSelectedCityName(citynameArray_[row]);
    getMerchantMainPageInfo4("1");
}

// ---- refresh and fading ----

void Bussiness4ViewController::pullingTableViewDidStartRefreshing(PullingRefreshTableView& table) {
    // The end mark from an earlier load is removed before a new one starts. A pull reloads the
    // whole page from region 1, not just the supplementary part.
    table.setReachedTheEnd(false);
    getMerchantMainPageInfo4("1");
}

void Bussiness4ViewController::setTopBarAlpha(double alpha) {
    topBanner_->setBackgroundColor(UIColorExtend::getColorAlpha("0091ea", alpha));
}

void Bussiness4ViewController::scrollViewDidScroll(ScrollView& scrollView) {
    // The city list reports its scrolling here too and must not fade the bar.
    if (&scrollView != mTableview_.get()) return;
    const double y = scrollView.contentOffset().y;
    // The colour grows over the first 300/750 of the width. At 375 wide that is 150 points, so an
    // offset of 75 gives half strength and 150 or more gives full. Pulling down past the top keeps
    // the bar clear.
    const double fade = double(width() * 300 / 750);
    if (y > 0) setTopBarAlpha(std::min(1.0, y / fade));
    else if (y < 0) setTopBarAlpha(0);
    mTableview_->tableViewDidScroll(scrollView);
}

void Bussiness4ViewController::scrollViewDidEndDraggingWillDecelerate(ScrollView& scrollView, bool) {
    if (&scrollView == mTableview_.get()) mTableview_->tableViewDidEndDragging(scrollView);
}

// ---- tables ----

double Bussiness4ViewController::sectionHeight(int type, int W, std::size_t items) {
    // Scales a length from a 750 wide design and drops the fraction. Each part of a sum is cut
    // separately: at 390 wide, type 108 gives 41 + 146 = 187, whereas scaling 362 at once would
    // give 188.
    auto u = [W](int k) { return double(W * k / 750); };
    switch (type) {
        case 101: return u(388);
        case 102: return (W / 4) * 1.06;
        // W / 4 is integer division before the factor applies: 375 gives 93, so the height is
        // 98.58.
        case 103: return u(64);
        case 104: return double(W * 225 / 375);
        case 105: return u(320);
        case 106: return u(80) + u(225);
        case 107: return u(80) + u(300);
        case 108: return u(80) + u(282);
        case 109: return u(282);
        case 110:
        case 111: return u(80) + u(450);
        case 112: return u(400) + u(290);
        case 113: return W / 75 + u(360) + u(300);
        case 114: return u(200);
        case 115: return SectionType115TableViewCell::contentHeightForItems(W, items);
        // The one height here that depends on the number of models, so the caller has to pass the
        // record's true count.
        case 116: return u(80);
        default: return 0;
    }
}

double Bussiness4ViewController::getBorderHeight(const std::string& borderType) const {
    return SectionTypeBaseTableViewCell::borderHeight(width(), borderType);
}

double Bussiness4ViewController::getTableviewHeight(long section) const {
    // A section outside the list has no height, which avoids reading past the end of mainArray_.
    if (section < 0 || std::size_t(section) >= mainArray_.size()) return 0;
    const MerchantSection& record = mainArray_[std::size_t(section)];
    // The border's height is added to the cell's own, also for an unknown type whose own height is
    // 0.
    return sectionHeight(merchantInteger(record.sectionType()), width(), std::size_t(record.modelsList().size())) +
           getBorderHeight(record.borderType());
}

// The main table has one section of one row per record, so path.section is the index into
// mainArray_. The city table is the reverse: one section, with path.row as the index into the
// names.
long Bussiness4ViewController::numberOfSectionsInTableView(TableView& table) {
    return &table == mTableview_.get() ? long(mainArray_.size()) : 1;
}

long Bussiness4ViewController::tableViewNumberOfRowsInSection(TableView& table, long) {
    return &table == mTableview_.get() ? 1 : long(citynameArray_.size());
}

double Bussiness4ViewController::tableViewHeightForRowAtIndexPath(TableView& table, const IndexPath& path) {
    return &table == mTableview_.get() ? getTableviewHeight(path.section) : MerchantCityList::kRowHeight;
}

double Bussiness4ViewController::tableViewHeightForHeaderInSection(TableView&, long) { return 0; }

TableViewCellPtr Bussiness4ViewController::tableViewCellForRowAtIndexPath(TableView& table, const IndexPath& path) {
    if (&table != mTableview_.get()) {
        static const char* kCityCell = "cityCell";
        auto cell = table.dequeueReusableCellWithIdentifier(kCityCell);
        if (!cell) {
            cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, kCityCell);
            // The rule is added only when a cell is created; adding it on reuse would pile up a
            // new line each time.
            auto line = std::make_shared<View>(Rect{15, 39, table.frame().size.width - 30, 1});
            line->setBackgroundColor(UIColorExtend::getColor("d2d2d2"));
            cell->contentView()->addSubview(line);
        }
        const std::string& name = citynameArray_[std::size_t(path.row)];
        cell->textLabel()->setText(name);
        cell->textLabel()->setFont(Font::systemFontOfSize(12));
        cell->textLabel()->setTextAlignment(TextAlignment::Center);
        // Set on each pass because a reused cell keeps the colour of its former row. The current
        // city is recognised by the button's title.
        cell->textLabel()->setTextColor(
            UIColorExtend::getColor(name == cityButton_->currentTitle() ? "0091ea" : "313131"));
        return cell;
    }
    const MerchantSection& record = mainArray_[std::size_t(path.section)];
    const int type = merchantInteger(record.sectionType());
    auto kind = cellKinds().find(type);
    // A type without an entry gets a plain blank cell, so a section kind this app does not know
    // cannot break the list.
    if (kind == cellKinds().end()) {
        static const char* kEmptyCell = "SectionTypeEmptyCell";
        auto cell = table.dequeueReusableCellWithIdentifier(kEmptyCell);
        return cell ? cell : std::make_shared<TableViewCell>(TableViewCellStyle::Default, kEmptyCell);
    }
    // The reuse identifier is the cell's class name, so the pool returns the right kind. A failed
    // cast gives null, and a new cell is made as if the pool were empty.
    auto cell = std::dynamic_pointer_cast<SectionTypeBaseTableViewCell>(
        table.dequeueReusableCellWithIdentifier(kind->second.first));
    if (!cell) cell = kind->second.second();
    cell->setDelegate(std::weak_ptr<SectionTypeClickDelegate>(sharedAs<Bussiness4ViewController>()));
    if (type == SectionType103TableViewCell::kType) {
        // Remembered so that viewWillAppear and viewWillDisappear can start and stop this cell's
        // scrolling.
        sectionType103TableViewCell_ = cell;
        cell->updateCellData(record);
    } else if (type == SectionType107TableViewCell::kType) {
        // Filled once per main reply, with that reply's timestamp; later passes, such as the
        // reload after the supplementary reply, leave it as it is. handleMainReply resets the
        // flag.
        if (!hasUpdate107_) {
            std::static_pointer_cast<SectionType107TableViewCell>(cell)->updateCellDataWithTimestamp(record, timestamp_);
            hasUpdate107_ = true;
        }
    } else {
        cell->updateCellData(record);
    }
    return cell;
}

// A row tapped in the main table only puts the city list away, since the section cells report
// their own taps through SectionTypeDidClickedWithTypeWithDict. A row in the city list chooses
// that city.
void Bussiness4ViewController::tableViewDidSelectRowAtIndexPath(TableView& table, const IndexPath& path) {
    if (&table == mTableview_.get()) {
        cityTableView_->setHidden(true);
        return;
    }
    chooseCity(std::size_t(path.row));
}
