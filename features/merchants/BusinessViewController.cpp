/*
 * Runs the merchant main page: a city choice in the title bar over a table of banner, four tiles
 * and merchant categories, all filled from one server reply for the chosen city. Loading reads the
 * city arrays, builds the views and sends the first request; choosing a city, pulling down or
 * pressing refresh leads back to the same request. The reply is copied into topList_, midList_ and
 * tailList_, and the table callbacks build cells from those lists. The main table and the
 * drop-down city list share this object as data source and delegate, so the callbacks first check
 * which table is asking. Taps on the content lead to web pages, the scanner or the shake page.
 */
#include "features/merchants/BusinessViewController.h"

#include <algorithm>

#include "app/UIButtonButtonStyle.h"
#include "app/UIColorExtend.h"
#include "app/UserContext.h"
#include "app/UserLocation.h"
#include "shell/AppManager.h"
#include "shell/PXTracer.h"
#include "shell/RedBadgeManager.h"
#include "app/transport/PostUtil.h"
#include "app/widgets/EMAsyncImageView.h"
#include "app/widgets/UIViewBadge.h"
#include "features/merchants/BusinessShakeViewController.h"
#include "features/merchants/MerchantButton.h"
#include "features/merchants/MerchantCityList.h"
#include "features/merchants/MerchantCityTable.h"
#include "features/merchants/MerchantLinks.h"
#include "features/merchants/MerchantLocationReport.h"
#include "features/merchants/MerchantText.h"
#include "features/merchants/MerchantWebPage.h"
#include "features/merchants/ScanViewController.h"
#include "features/merchants/TopMerchantCell.h"
#include "messages/reply/PortReply.h"
#include "messages/rewards/GetMerchantMainPageInfoNew2.pb.h"
#include "platform/foundation/Dispatch.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/ViewAnimation.h"

using namespace platform;

namespace {

// Constructed during static initialization, so the registration under kClassName needs no call
// from elsewhere.
const RegisterViewController<BusinessViewController> registeredBusinessViewController(
    BusinessViewController::kClassName);

using merchanttext::localized;

constexpr double kHeaderHeight = 15, kCategoryHeaderHeight = 30;
// Each kind of cell needs its own identifier, because a dequeued cell is taken to hold the
// subviews that its builder once added. Sharing one would hand, for example, a banner cell to
// configureTiles, which would not find its tiles.
constexpr const char* kBannerCell = "bannerCell";
constexpr const char* kTilesCell = "tilesCell";
constexpr const char* kCategoryHeaderCell = "categoryHeaderCell";
constexpr const char* kCityCell = "cityCell";

// The module strings tell the taps apart: "1" orders, "2" scanner, "3" banner, "4" ordinary tiles,
// "5" the shake tile, "6" the category header row and "7" a category row. Each is recorded before
// the checks that may stop the page from opening.
void traceMerchantClick(const char* module) { PXTracer::clickCaptureRecordWithSubSystemIdSubModuleIdFunctionId("5", module, ""); }

// Takes a level from 0 to 1 and truncates instead of rounding, so 0.5 gives 127.5 and then 127 for
// each component.
Color grey(double level) { return Color::rgb(int(level * 255), int(level * 255), int(level * 255)); }

std::shared_ptr<Label> makeColorLabel(const Rect& frame, const std::string& text, double size, const Color& colour) {
    auto label = std::make_shared<Label>(frame);
    label->setText(text);
    label->setFont(Font::systemFontOfSize(size));
    label->setTextColor(colour);
    return label;
}

// A picture's address where the entry names one.
std::optional<std::string> usable(bool has, const std::string& address) {
    // Only the flag decides: an entry flagged as having a picture passes its address on even when
    // that is empty. The empty optional is what the callers use to skip a banner or leave a
    // picture cleared.
    return has ? std::optional<std::string>(address) : std::nullopt;
}

}  // namespace

BusinessViewController::~BusinessViewController() {
    // Other owners may keep the scroller alive a little longer than this controller, so its timer
    // is stopped explicitly. The pointer stays null until bannerCell has had at least one picture
    // to show.
    if (scroller_) scroller_->stopTimer();
}

// ---- start ----

void BusinessViewController::viewDidLoad() {
    PelixBaseViewController::viewDidLoad();
    // The order below matters. The user context must be set before a request is built, the city
    // arrays must be filled before requestCurrentLocation searches them, and the views must exist
    // before a reply shows or hides them.
    userContext_ = UserContext::getInstance();
    initBar();
    topList_.clear();
    midList_.clear();
    tailList_.clear();
    topImageList_.clear();
    topImageEntries_.clear();
    const MerchantCityTable cities = MerchantCityTable::current();
    // The three arrays are read together and run in parallel: one index names a city in
    // citynameArray_ and its code in citycodeArray_. chooseCity relies on this when it checks the
    // index against the names only.
    areaArray_ = cities.areaArray();
    citynameArray_ = cities.citynameArray();
    citycodeArray_ = cities.citycodeArray();
    selectAreaIndex_ = 0;
    // The first city is the default until requestCurrentLocation finds a stored choice. An empty
    // table gives a blank button and an empty code.
    cityCode_ = citycodeArray_.empty() ? std::string() : citycodeArray_[0];
    cityButton()->setTitleForState(citynameArray_.empty() ? std::string() : citynameArray_[0]);
    initViews();
    requestCurrentLocation();
}

void BusinessViewController::initBar() {
    setTitleString(localized("business_title"));
    setTitleLabelFont(24);
    setLeftButtonHiden(false);
    setRightButtonHiden(false);
    setSoundButtonHiden(false);
    // The back button is the city button.
    auto city = cityButton();
    city->setFrame(Rect{0, 0, 48, buttonHeight()});
    city->setImageForState(nullptr);
    city->titleLabel()->setFont(Font::systemFontOfSize(16));
    arrowImage_ = std::make_shared<Button>(Rect{54, 14, 16, 16});
    arrowImage_->setTag(kArrowTag);
    arrowImage_->addTargetActionForControlEvents(weakSelf<BusinessViewController>(), &BusinessViewController::buttonTouch,
                                                 ControlEventTouchUpInside);
    city->addSubview(arrowImage_);
    // The city list does not exist yet at this point, so this only sets the arrow's picture; the
    // null check in setArrowStatus is what allows the early call.
    setArrowStatus(true);
    soundButton()->setTitleForState("");
    soundButton()->setImageForState(Image::named("订单"));
    // The badge is only given its identity here. viewWillAppear shows it, and soundButtonTouch
    // clears it when the orders are opened.
    UIViewBadge::setBadgeId(*soundButton(), std::string(kOrderBadge));
    rightButton()->setTitleForState("");
    rightButton()->setImageForState(Image::named("4_扫一扫"));
    setRightItem();
}

void BusinessViewController::initViews() {
    const double W = width(), H = height();
    auto self = sharedAs<BusinessViewController>();
    const Color background = grey(239.0 / 255);
    view()->setBackgroundColor(background);
    auto tap = std::make_shared<TapGestureRecognizer>();
    // The view owns the recognizer and this controller owns the view, so a strong capture would
    // form a cycle and keep the page from ever being freed.
    tap->addAction([weak = weakSelf<BusinessViewController>()](GestureRecognizer& g) {
        if (auto s = weak.lock(); s && g.state() == GestureRecognizerStateRecognized) s->backgroundTap();
    });
    // Buttons and rows under the finger must still get their touches. With cancelling left on, a
    // recognized background tap would swallow them.
    tap->setCancelsTouchesInView(false);
    tap->setDelegate(std::weak_ptr<GestureRecognizerDelegate>(self));
    view()->addGestureRecognizer(tap);

    // The table and noneView_ cover the same area. Both start hidden, so the page stays plain
    // until the first reply decides which of them to show.
    tableview_ = std::make_shared<PullingRefreshTableView>(Rect{0, 0, W, H - 113});
    tableview_->setHeaderOnly(true);
    tableview_->setPullingDelegate(std::weak_ptr<PullingRefreshTableViewDelegate>(self));
    tableview_->setDataSource(std::weak_ptr<TableViewDataSource>(self));
    tableview_->setDelegate(std::weak_ptr<TableViewDelegate>(self));
    tableview_->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    tableview_->setBackgroundColor(background);
    tableview_->setHidden(true);
    auto footer = std::make_shared<View>(Rect{0, 0, W, 30});
    auto note = makeColorLabel(Rect{0, 8, W, 12}, localized("app_not_with_apple"), 12, UIColorExtend::getColor("757575"));
    note->setTextAlignment(TextAlignment::Center);
    footer->addSubview(note);
    tableview_->setTableFooterView(footer);
    view()->addSubview(tableview_);

    noneView_ = std::make_shared<View>(Rect{0, 0, W, H - 113});
    noneView_->setBackgroundColor(Color::white());
    noneView_->setHidden(true);
    auto picture = std::make_shared<ImageView>(Rect{(W - 315) / 2, 35, 315, 234});
    picture->setImage(Image::named("bg_no_data"));
    noneView_->addSubview(picture);
    auto refresh = std::make_shared<Button>(
        Rect{buttonMargin(), picture->frame().maxY() + buttonMargin(), W - 2 * buttonMargin(), buttonHeight()});
    UIButtonButtonStyle::setButtonStyleAndTextAndTag(*refresh, "1", localized("business_refresh"), kRefreshTag);
    // The refresh icon is placed by hand, so the text is inset by 25 to make room for it. On a
    // button 300 wide the icon starts at 150 - 20 - 35 = 95 and ends at 130, 20 points short of
    // the middle.
    refresh->setContentEdgeInsets(EdgeInsets{0, 25, 0, 0});
    const Rect r = refresh->frame();
    auto icon = std::make_shared<ImageView>(Rect{r.width() / 2 - 20 - 35, (r.height() - 28) / 2, 35, 28});
    icon->setImage(Image::named("icon_contact_sync"));
    refresh->addSubview(icon);
    refresh->addTargetActionForControlEvents(weakSelf<BusinessViewController>(), &BusinessViewController::buttonTouch,
                                             ControlEventTouchUpInside);
    noneView_->addSubview(refresh);
    view()->addSubview(noneView_);

    // Added last so that it drops down over both the table and noneView_. It starts with no
    // height; leftButtonTouch unhides it and then has MerchantCityList unfold it.
    cityTableView_ = MerchantCityList::make(Rect{8, 0, 2 * margin() + 44, 0},
                                            std::weak_ptr<TableViewDataSource>(self), std::weak_ptr<TableViewDelegate>(self));
    view()->addSubview(cityTableView_);
}

// ---- appearance ----

void BusinessViewController::viewWillAppear(bool animated) {
    PelixBaseViewController::viewWillAppear(animated);
    // The banner's timer runs only while the page is in front; viewWillDisappear stops it again.
    // On the first appearance there may be no scroller yet.
    if (scroller_) scroller_->startTimer();
    UIViewBadge::showBadge(*soundButton());
    RedBadgeManager::defaultManager()->requestRedBadgeList();
}

void BusinessViewController::viewWillDisappear(bool animated) {
    PelixBaseViewController::viewWillDisappear(animated);
    if (scroller_) scroller_->stopTimer();
}

// ---- requests ----

void BusinessViewController::requestCurrentLocation() {
    MerchantLocationReport::send(sharedAs<BusinessViewController>());
    auto location = AppManager::defaultManager()->userLocation();
    const std::string selected = location ? location->selectedCityName() : std::string();
    if (!selected.empty()) cityButton()->setTitleForState(selected);
    auto it = std::find(citynameArray_.begin(), citynameArray_.end(), selected);
    // Only a name found in citynameArray_ moves the index; otherwise the index, and with it the
    // code, stays where it was. A stored city at position 3 makes the request use
    // citycodeArray_[3]. The size check on the next line also covers an empty city table.
    if (it != citynameArray_.end()) selectAreaIndex_ = int(it - citynameArray_.begin());
    if (std::size_t(selectAreaIndex_) < citycodeArray_.size()) cityCode_ = citycodeArray_[std::size_t(selectAreaIndex_)];
    getNewMerchant();
}

// The city code is read when the request is built, so callers must set cityCode_ first.
void BusinessViewController::getNewMerchant() {
    auto content = GetMerchantMainPageInfoNew2::builder()
                       .setCellphone(userContext_->userTelNumber())
                       .setAccessToken(userContext_->userToken())
                       .setCityCode(cityCode_)
                       .build()
                       ->data();
    // The page type serves both as the message type and as the request's name, and the callback
    // uses that name to recognise its own reply.
    PostUtil::create()->newMsgTypeContentDelegateWithName(kPageType, content, sharedAs<BusinessViewController>(), kPageType);
}

void BusinessViewController::sendLater() {
    // Holds only a weak reference during the delay, so leaving the page drops the request. The
    // city code is read when the delay ends, so a city chosen meanwhile is the one asked for.
    Dispatch::main().after(std::chrono::milliseconds(kRetryDelayMs), [weak = weakSelf<BusinessViewController>()] {
        if (auto self = weak.lock()) self->getNewMerchant();
    });
}

void BusinessViewController::callBackStringErrorCodeWithName(const Value* reply, long code, const std::string& name) {
    if (name != kPageType) return;
    const auto read = messages::readPortReply<Page>(reply, messages::TextRule::AsSent);
    const Page& content = read.content;
    // Two separate successes are needed: code 1 from the call itself and a succeeded status inside
    // the reply. Failing either replaces the table with noneView_ and leaves the lists as they
    // were.
    if (code != 1 || !read.succeeded()) {
        noneView_->setHidden(false);
        tableview_->setHidden(true);
        if (code == 1) tableview_->tableViewDidFinishedLoading();
        return;
    }
    // A successful reply of another type leaves the lists alone, and the table is shown with what
    // it already had.
    if (read.is(GetMerchantMainPageInfoNew2::replyType)) {
        // The entries are copied because content belongs to the local read, which is gone when
        // this method returns, while the cells are built later from the members.
        topList_.assign(content.topListList().begin(), content.topListList().end());
        midList_.assign(content.midListList().begin(), content.midListList().end());
        tailList_.assign(content.tailListList().begin(), content.tailListList().end());
        // The pictures and their entry indexes are filled in step, because entries without a
        // picture are left out of the banner. If the second of three entries has none,
        // topImageEntries_ becomes {0, 2}, and the second picture still leads to the third entry.
        topImageList_.clear();
        topImageEntries_.clear();
        for (std::size_t i = 0; i < topList_.size(); ++i)
            if (auto img = usable(topList_[i].hasImg(), topList_[i].img())) {
                topImageList_.push_back(*img);
                topImageEntries_.push_back(i);
            }
        tableview_->reloadData();
        tableview_->tableViewDidFinishedLoading();
    }
    noneView_->setHidden(true);
    tableview_->setHidden(false);
    // These three indexes must match the section count returned by numberOfSectionsInTableView.
    tableview_->reloadSectionsWithRowAnimation({0, 1, 2}, TableViewRowAnimation::Bottom);
}

// ---- taps ----

void BusinessViewController::openEntry(const std::string& title, const std::string& url) {
    // Addresses taken from the server's reply go through pushIfAllowed, here and in enterMerchant,
    // while pages built from MerchantLinks use push directly. A new link from the reply belongs on
    // this path.
    MerchantWebPage::pushIfAllowed(*this, title, url);
}

void BusinessViewController::soundButtonTouch(Control&) {
    traceMerchantClick("1");
    // The badge goes away on the tap itself, whether or not an address for the orders page can be
    // built.
    UIViewBadge::clearBadge(*soundButton());
    // The terminal id goes only to the mall, and is never logged.
    if (auto url = MerchantLinks::mallPageWithTerminalId(MerchantLinks::kOrdersPage))
        MerchantWebPage::push(*this, localized("perferential_record"), *url);
}

void BusinessViewController::rightButtonTouch(Control&) {
    traceMerchantClick("2");
    // Asked before the scanner is created, so a refused camera leaves the user on this page.
    if (ScanViewController::cameraRefused()) return;
    auto scan = std::make_shared<ScanViewController>();
    scan->setHidesBottomBarWhenPushed(true);
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(scan, true);
}

void BusinessViewController::EScrollerViewDidClicked(std::size_t position) {
    traceMerchantClick("3");
    // Positions count from 1, so 0 and anything past the last picture are dropped. Position 2
    // reads topImageEntries_[1], which gives the entry's place in topList_.
    if (position == 0 || position > topImageEntries_.size()) return;
    const Page::Link& banner = topList_[topImageEntries_[position - 1]];
    openEntry(banner.name(), banner.address());
}

void BusinessViewController::tileTouch(Control& sender) {
    const long tile = sender.tag() - kFirstTileTag;
    // The second tile is fixed: it opens the shake page whatever address its entry carries, and
    // midList_ supplies only its picture.
    if (tile == 1) {
        traceMerchantClick("5");
        auto shake = std::make_shared<BusinessShakeViewController>();
        // The chosen city travels to the shake page as JSON. If the conversion yields nothing, the
        // page opens without it.
        if (auto json = toJson(Value{{"cityCode", cityCode_}})) shake->setExchangeJsonString(*json);
        shake->setHidesBottomBarWhenPushed(true);
        if (auto nav = navigationController()) nav->pushViewControllerAnimated(shake, true);
        return;
    }
    traceMerchantClick("4");
    // Tile 10 stands for mid entry 1, 12 for entry 3, 13 for entry 4.
    const std::size_t entry = tile == 0 ? 0 : std::size_t(tile);
    // The tile number is tested for being negative before entry is used, since the unsigned
    // conversion would turn a negative one into a huge index. The size check keeps a tap harmless
    // while the reply holds fewer entries than there are tiles.
    if (tile >= 0 && tile <= 3 && entry < midList_.size()) openEntry(midList_[entry].name(), midList_[entry].address());
}

void BusinessViewController::enterMerchant(Control& sender) {
    // The button carries its own name and address, refreshed by categoryCell each time, so a
    // reused cell opens the goods it shows now. A sender of another class is ignored.
    auto button = dynamic_cast<MerchantButton*>(&sender);
    if (button) MerchantWebPage::pushIfAllowed(*this, button->goodName(), button->url());
}

void BusinessViewController::buttonTouch(Control& sender) {
    switch (sender.tag()) {
        case kArrowTag: setArrowStatus(true); break;
        case kRefreshTag:
            // The table is already hidden whenever this button can be pressed, so the page goes
            // blank until the reply shows one of the two views again.
            noneView_->setHidden(true);
            sendLater();
            break;
        default: break;
    }
}

void BusinessViewController::leftButtonTouch(Control&) {
    if (cityListShowing()) {
        setArrowStatus(true);
        return;
    }
    // The list is unhidden before it is unfolded. On the next tap cityListShowing finds it
    // visible, and the same button folds it away.
    setArrowStatus(false);
    MerchantCityList::unfold(cityTableView_);
}

void BusinessViewController::setArrowStatus(bool collapsed) {
    // True means folded: the arrow gets its folded picture and the list is hidden. Callers that
    // fold the list through here keep the two in step.
    arrowImage_->setBackgroundImageForState(Image::named(collapsed ? "4_下拉_w" : "4_上拉_w"));
    if (cityTableView_) cityTableView_->setHidden(collapsed);
}

// The list's hidden flag is the only record of whether it is open; no separate state has to be
// kept up to date.
bool BusinessViewController::cityListShowing() const { return cityTableView_ && !cityTableView_->isHidden(); }

void BusinessViewController::backgroundTap() {
    if (cityListShowing()) setArrowStatus(true);
}

bool BusinessViewController::gestureRecognizerShouldReceiveTouch(GestureRecognizer&, const Touch& touch) {
    // A city row chooses its city itself.
    auto v = touch.view();
    auto cell = v ? std::dynamic_pointer_cast<TableViewCell>(v->superview()) : nullptr;
    // A touch directly on a cell's content view is refused, so the background tap does not fold
    // the list before the row is selected. A button inside a cell has the content view as its
    // parent, not the cell, so its touches still reach the recognizer, as do touches without a
    // view.
    return !(cell && cell->contentView() == v);
}

void BusinessViewController::chooseCity(std::size_t row) {
    setArrowStatus(true);
    // The list has been folded by now, so choosing the current city simply closes it. Comparing
    // with the button's title avoids asking again for content already requested.
    if (row >= citynameArray_.size() || citynameArray_[row] == cityButton()->currentTitle()) return;
    cityButton()->setTitleForState(citynameArray_[row]);
    selectAreaIndex_ = int(row);
    cityCode_ = citycodeArray_[row];
    getNewMerchant();
}

void BusinessViewController::pullingTableViewDidStartRefreshing(PullingRefreshTableView&) { sendLater(); }

void BusinessViewController::scrollViewDidScroll(ScrollView& scrollView) {
    // The table needs its own scroll events to follow the pull. The city list reports to the same
    // delegate, and its scrolling must not move the refresh header.
    if (&scrollView == tableview_.get()) tableview_->tableViewDidScroll(scrollView);
}

void BusinessViewController::scrollViewDidEndDraggingWillDecelerate(ScrollView& scrollView, bool) {
    if (&scrollView == tableview_.get()) tableview_->tableViewDidEndDragging(scrollView);
}

// ---- tables ----

long BusinessViewController::numberOfSectionsInTableView(TableView& table) {
    return &table == tableview_.get() ? 3 : 1;
}

long BusinessViewController::tableViewNumberOfRowsInSection(TableView& table, long section) {
    if (&table != tableview_.get()) return long(citynameArray_.size());
    // The banner and the tiles keep their single row even when their lists are empty.
    if (section < 2) return 1;
    // The extra row is the category header, so five categories give six rows. With no categories
    // the header disappears too.
    return tailList_.empty() ? 0 : long(tailList_.size()) + 1;
}

double BusinessViewController::tableViewHeightForRowAtIndexPath(TableView& table, const IndexPath& path) {
    if (&table != tableview_.get()) return MerchantCityList::kRowHeight;
    // The width is cut to a whole number and the first two heights use integer division, matching
    // the sizes in bannerCell and tilesCell. At 320 wide the rows are 100 and 150 high, and a
    // category row is 320 * 0.3 * 0.88 + 20 = 104.48.
    const int W = width();
    if (path.section == 0) return double(W * 200 / 640);
    if (path.section == 1) return double(W * 150 / 320);
    return path.row == 0 ? kCategoryHeaderHeight : W * 0.3 * 0.88 + 20;
}

double BusinessViewController::tableViewHeightForHeaderInSection(TableView& table, long section) {
    // The header serves as a gap above the second and third sections.
    // tableViewViewForHeaderInSection must leave out the same section, so change both together.
    return &table == tableview_.get() && section > 0 ? kHeaderHeight : 0;
}

std::shared_ptr<View> BusinessViewController::tableViewViewForHeaderInSection(TableView& table, long section) {
    if (&table != tableview_.get() || section == 0) return nullptr;
    auto header = makeColorLabel(Rect{0, 0, double(width()), kHeaderHeight}, "", 13, grey(0.5));
    header->setBackgroundColor(grey(239.0 / 255));
    return header;
}

TableViewCellPtr BusinessViewController::tableViewCellForRowAtIndexPath(TableView& table, const IndexPath& path) {
    if (&table != tableview_.get()) return cityCell(table, path.row);
    if (path.section == 0) return bannerCell(table);
    if (path.section == 1) return tilesCell(table);
    if (path.row == 0) return categoryHeaderCell(table);
    // Row 0 has been handled above, so categoryCell always gets a row of at least 1 and can
    // subtract one.
    return categoryCell(table, std::size_t(path.row));
}

std::shared_ptr<TableViewCell> BusinessViewController::bannerCell(TableView& table) {
    auto cell = table.dequeueReusableCellWithIdentifier(kBannerCell);
    if (!cell) {
        cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, kBannerCell);
        cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    }
    if (!topImageList_.empty()) {
        if (scroller_) {
            // The scroller is replaced each time this cell is asked for, so that it picks up the
            // latest pictures. The old one must be stopped and removed first, or it would go on
            // ticking underneath the new one.
            scroller_->stopTimer();
            scroller_->removeFromSuperview();
        }
        const int W = width();
        // At 320 wide the height is 320 * 10 / 32 = 100, the same as the row's.
        scroller_ = EScrollerView::initWithFrameRectImageArray(Rect{0, 0, double(W), double(W * 10 / 32)}, topImageList_);
        scroller_->setDelegate(std::weak_ptr<EScrollerViewDelegate>(sharedAs<BusinessViewController>()));
        cell->contentView()->addSubview(scroller_);
    }
    return cell;
}

std::shared_ptr<TableViewCell> BusinessViewController::tilesCell(TableView& table) {
    auto cell = table.dequeueReusableCellWithIdentifier(kTilesCell);
    if (!cell) {
        cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, kTilesCell);
        cell->setSelectionStyle(TableViewCellSelectionStyle::None);
        // T is the height of one tile, in integer arithmetic: 320 * 15 / 64 = 75. The four tiles
        // then start at (0, 0), (160, 0), (0, 75) and (160, 75), filling the 150-point row.
        const int W = width(), T = W * 15 / 64;
        for (int i = 0; i < 4; ++i) {
            const double x = (i % 2) * (W / 2), y = (i / 2) * T;
            auto tile = std::make_shared<Button>(Rect{x, y, double(i == 1 ? W / 2 : W / 2 - 1), double(T)});
            tile->setTag(kFirstTileTag + i);
            tile->addTargetActionForControlEvents(weakSelf<BusinessViewController>(), &BusinessViewController::tileTouch,
                                                  ControlEventTouchUpInside);
            auto picture = std::make_shared<EMAsyncImageView>(Rect{0, 0, double(W / 2), double(T)});
            picture->setTag(kFirstTileImageTag + i);
            // The picture covers the tile, so it has to let touches through to the button below.
            picture->setUserInteractionEnabled(false);
            tile->addSubview(picture);
            cell->contentView()->addSubview(tile);
        }
        auto vertical = std::make_shared<View>(Rect{double(W / 2), 10, 1, double(W * 15 / 32 - 20)});
        auto horizontal = std::make_shared<View>(Rect{10, double(T), double(W - 20), 1});
        for (const auto& line : {vertical, horizontal}) {
            line->setBackgroundColor(grey(0.8));
            // The tag marks the dividing lines, which are not kept in members, so that
            // configureTiles can find and hide them.
            line->setTag(-1);
            cell->contentView()->addSubview(line);
        }
    }
    configureTiles(*cell);
    return cell;
}

// Runs on new and reused cells alike, so it cannot assume which layout it finds. It looks the
// views up by tag and needs all four tiles and pictures that tilesCell made. Picture addresses are
// assigned only for exactly one entry or exactly four; with other counts just the layout is reset.
void BusinessViewController::configureTiles(TableViewCell& cell) {
    const int W = width(), T = W * 15 / 64;
    View& content = *cell.contentView();
    auto tile = [&](int i) { return content.viewWithTag(kFirstTileTag + i); };
    auto picture = [&](int i) { return std::dynamic_pointer_cast<EMAsyncImageView>(content.viewWithTag(kFirstTileImageTag + i)); };
    const bool single = midList_.size() == 1;
    // Back to the four-tile layout, then the one-tile one where it applies.
    for (int i = 0; i < 4; ++i) {
        tile(i)->setHidden(single && i > 0);
        tile(i)->setFrame(Rect{double((i % 2) * (W / 2)), double((i / 2) * T), double(i == 1 ? W / 2 : W / 2 - 1), double(T)});
        picture(i)->setFrame(Rect{0, 0, double(W / 2), double(T)});
    }
    for (const auto& v : content.subviews())
        if (v->tag() == -1) v->setHidden(single);
    if (single) {
        // A lone entry takes the whole row while its picture keeps its usual size in the middle.
        // At 320 wide the tile is 320 by 150 and the picture, 160 by 75, sits at (80, 37.5).
        tile(0)->setFrame(Rect{0, 0, double(W), double(W * 15 / 32)});
        picture(0)->setFrame(Rect{(W - W / 2) / 2.0, (W * 15 / 32 - T) / 2.0, double(W / 2), double(T)});
        // Cleared first so that an entry without a picture does not keep the one the reused cell
        // showed before.
        picture(0)->setImageUrl(std::nullopt);
        if (auto img = usable(midList_[0].hasImg(), midList_[0].img())) picture(0)->setImageUrl(*img);
    } else if (midList_.size() == 4) {
        for (int i = 0; i < 4; ++i) {
            picture(i)->setImageUrl(std::nullopt);
            const Page::Link& tile = midList_[std::size_t(i)];
            if (auto img = usable(tile.hasImg(), tile.img())) picture(i)->setImageUrl(*img);
        }
    }
}

std::shared_ptr<TableViewCell> BusinessViewController::categoryHeaderCell(TableView& table) {
    auto cell = table.dequeueReusableCellWithIdentifier(kCategoryHeaderCell);
    // Its texts and layout do not depend on the reply, so a reused cell needs no further work.
    if (cell) return cell;
    cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, kCategoryHeaderCell);
    cell->contentView()->addSubview(makeColorLabel(Rect{15, 0, 80, kCategoryHeaderHeight}, localized("title_select_good_juan"), 14, grey(0.2)));
    auto more = makeColorLabel(Rect{double(width() - 60), 0, 50, kCategoryHeaderHeight}, localized("business_more"), 12,
                               UIColorExtend::getColor("757575"));
    more->setTextAlignment(TextAlignment::Right);
    cell->contentView()->addSubview(more);
    return cell;
}

std::shared_ptr<TableViewCell> BusinessViewController::categoryCell(TableView& table, std::size_t row) {
    auto cell = std::dynamic_pointer_cast<TopMerchantCell>(table.dequeueReusableCellWithIdentifier(TopMerchantCell::kIdentifier));
    if (!cell) {
        cell = std::make_shared<TopMerchantCell>();
        // The targets are attached only when the cell is created; doing it on each reuse would
        // register them again and again.
        for (const auto& b : {cell->merchantButton01(), cell->merchantButton02()})
            b->addTargetActionForControlEvents(weakSelf<BusinessViewController>(), &BusinessViewController::enterMerchant,
                                               ControlEventTouchUpInside);
    }
    // Rows count from 1 here because the header takes row 0, so row 1 shows tailList_[0].
    const Page::Category& entry = tailList_[row - 1];
    cell->iconImageView()->setImageUrl(std::nullopt);
    cell->iconImageView()->setImageUrl(usable(entry.hasTypeImg(), entry.typeImg()));
    // Pairs each button with its half of the entry so that one loop fills both. Address and name
    // are held by reference, so this array must not outlive the call.
    const struct {
        std::shared_ptr<MerchantButton> button;
        std::optional<std::string> image;
        const std::string &address, &name;
    } goods[] = {
        {cell->merchantButton01(), usable(entry.hasGoodImg1(), entry.goodImg1()), entry.goodAddress1(), entry.goodName1()},
        {cell->merchantButton02(), usable(entry.hasGoodImg2(), entry.goodImg2()), entry.goodAddress2(), entry.goodName2()},
    };
    for (const auto& g : goods) {
        g.button->setImageURL(std::nullopt);
        g.button->setImageURL(g.image);
        g.button->setUrl(g.address);
        g.button->setGoodName(g.name);
    }
    return cell;
}

TableViewCellPtr BusinessViewController::cityCell(TableView& table, long row) {
    auto cell = table.dequeueReusableCellWithIdentifier(kCityCell);
    const double labelWidth = cityButton()->frame().width() + 2 * margin();
    if (!cell) {
        cell = std::make_shared<TableViewCell>(TableViewCellStyle::Default, kCityCell);
        cell->setBackgroundColor(Color::clear());
        auto label = makeColorLabel(Rect{0, 0, labelWidth, MerchantCityList::kRowHeight}, "", 12,
                                    UIColorExtend::getColor("313131"));
        label->setTag(1);
        label->setTextAlignment(TextAlignment::Center);
        cell->contentView()->addSubview(label);
        auto line = std::make_shared<View>(Rect{15, 39, labelWidth - 30, 1});
        line->setBackgroundColor(UIColorExtend::getColor("d2d2d2"));
        cell->contentView()->addSubview(line);
    }
    // Finds the label by the tag set at creation, since a reused cell arrives without a pointer to
    // it.
    auto label = std::dynamic_pointer_cast<Label>(cell->contentView()->viewWithTag(1));
    const std::string& name = citynameArray_[std::size_t(row)];
    label->setText(name);
    // Both colours are set explicitly, because a reused cell may still carry the highlight of the
    // city it showed before.
    label->setTextColor(UIColorExtend::getColor(name == cityButton()->currentTitle() ? "0091ea" : "313131"));
    return cell;
}

void BusinessViewController::tableViewDidSelectRowAtIndexPath(TableView& table, const IndexPath& path) {
    if (&table != tableview_.get()) {
        chooseCity(std::size_t(path.row));
        return;
    }
    cityTableView_->setHidden(true);
    table.deselectRowAtIndexPathAnimated(path, false);
    // The banner and the tiles handle their own taps through the scroller and the buttons, so only
    // the category section goes on from here.
    if (path.section != 2) return;
    if (path.row == 0) {
        traceMerchantClick("6");
        auto id = MerchantLinks::terminalId(userContext_->userTelNumber());
        // The goods page needs a terminal id in its address; without one the tap is recorded but
        // nothing opens.
        if (!id) return;
        auto location = AppManager::defaultManager()->userLocation();
        // x carries the longitude and y the latitude. Without a location both stay empty and the
        // address ends in "&x=&y=".
        const std::string x = location ? location->longitude() : std::string(), y = location ? location->latitude() : std::string();
        MerchantWebPage::push(*this, localized("title_select_good_juan"),
                              MerchantLinks::mallPage(MerchantLinks::kGoodsPage) + "?terminalId=" + *id +
                                  "&cityCode=" + cityCode_ + "&x=" + x + "&y=" + y);
        return;
    }
    traceMerchantClick("7");
    // With five categories, rows 1 to 5 are valid and map to entries 0 to 4. The check covers a
    // row that no longer fits the current list.
    if (std::size_t(path.row) > tailList_.size()) return;
    const Page::Category& category = tailList_[std::size_t(path.row) - 1];
    openEntry(category.typeName(), category.typeAddress());
}
