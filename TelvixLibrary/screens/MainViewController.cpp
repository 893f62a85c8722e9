/*
 * Runs the video home: a table with a carousel row, a row of buttons and a row per menu box. A
 * refresh, the first one started while the view loads, sets off two independent chains: one builds
 * the banners from the globals and a recommendation reply, the other loads the menu and then a
 * short title list for each box. Replies write into bannerSource_, headImageArray_ and
 * boxesSource_ and reload the table, whose data source methods read them. Taps come back through
 * the delegate methods and end in push. Leaving the screen goes through endModule, which takes
 * down the logo and the network monitoring.
 */
#include "TelvixLibrary/screens/MainViewController.h"

#include "TelvixLibrary/TelvixGlobals.h"
#include "TelvixLibrary/live/LiveViewController.h"
#include "TelvixLibrary/net/BaseAFHTTPManager.h"
#include "TelvixLibrary/net/TelvixReachabilityManager.h"
#include "TelvixLibrary/screens/FilmViewController.h"
#include "TelvixLibrary/screens/VideoDetailModelReceiver.h"
#include "TelvixLibrary/screens/WebViewController.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/kit/CarouselView.h"
#include "platform/ui/kit/RefreshControl.h"

using namespace platform;

namespace {

std::string text(const Value& entry, const char* key) {
    auto it = entry.find(key);
    if (it == entry.end()) return "";
    return JSONModelText(*it).value_or("");
}

// Only the exact text "1" counts; an unset flag, "0" or "true" is off.
bool isOn(const std::optional<std::string>& flag) { return flag == std::optional<std::string>("1"); }

// An activity of the boot reply, or a phone activity: opened as itself.
bool isActivity(const Value& entry) { return text(entry, "flag") == "activities" || entry.contains("phoneActivities"); }

}  // namespace

MainViewController::~MainViewController() = default;

// Follows the keys down and evens out the result to a list. A lone child can arrive as an object
// instead of a list, so {"menus":{"menu":{"id":"5"}}} with the path menus, menu gives a list of
// one entry. A missing key, a non-object on the way or plain text at the end gives an empty list,
// so callers can loop without checks.
Value MainViewController::entriesAt(const Value& reply, std::initializer_list<const char*> path) {
    const Value* at = &reply;
    for (const char* key : path) {
        if (!at->is_object()) return Value::array();
        auto it = at->find(key);
        if (it == at->end()) return Value::array();
        at = &*it;
    }
    if (at->is_array()) return *at;
    if (at->is_object()) return Value::array({*at});
    return Value::array();
}

std::string MainViewController::catalogueAddress(const std::string& path) {
    std::string base = Settings::shared().string("telvix.catalogue_base_url");
    // Drops one of two meeting slashes: "a/" and "/b" become "a/b".
    if (!base.empty() && base.back() == '/' && !path.empty() && path.front() == '/') base.pop_back();
    return base + path;
}

// Points before scaling: 40 for the header, the cards' part by type, and 5 for the gap above the
// container. Type 2 gives 40 + 200 + 5 = 245, type 1 gives 345, and other or non-numeric types
// give 45. tableViewHeightForRowAtIndexPath multiplies the result by the screen scale.
float MainViewController::getHeight(const BoxesModel& box) {
    float height = 40;
    long type = box.display_type.is_number() ? box.display_type.get<long>() : 0;
    if (type == 1) height += 300;
    else if (type == 2) height += 200;
    return height + 5;
}

void MainViewController::viewDidLoad() {
    ExchangeBaseViewController::viewDidLoad();
    // The lists are emptied before the table is built, as initTableView starts the first load.
    headImageArray_.clear();
    boxesSource_.clear();
    bannerSource_.clear();
    initTableView();
}

void MainViewController::viewWillAppear(bool animated) {
    ExchangeBaseViewController::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->navigationBar()->setTranslucent(false);
    showBarLogo();
}

void MainViewController::initTableView() {
    Rect screen = Screen::mainScreen().bounds();
    tableView_ = std::make_shared<TableView>(Rect{0, 0, screen.width(), screen.height() - 49}, TableViewStyle::Plain);
    auto self = sharedAs<MainViewController>();
    tableView_->setDelegate(std::weak_ptr<TableViewDelegate>(self));
    tableView_->setDataSource(std::weak_ptr<TableViewDataSource>(self));
    tableView_->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    view()->addSubview(tableView_);
    // Comes last because the header attaches to tableView_ and begins refreshing at once.
    setupRefresh();
}

void MainViewController::setupRefresh() {
    std::weak_ptr<MainViewController> weak = sharedAs<MainViewController>();
    header_ = RefreshHeader::headerWithRefreshingBlock([weak] {
        if (auto self = weak.lock()) self->loadNewData();
    });
    header_->setAutomaticallyChangeAlpha(true);
    header_->attachTo(tableView_);
    header_->beginRefreshing();
}

void MainViewController::loadNewData() {
    reloadRecommendlist();
    getMenuList();
}

void MainViewController::endRefreshing() {
    if (header_) header_->endRefreshing();
}

// Shared by the menu and title requests, whose replies also end the refresh. The banner request
// has an empty failure handler instead, so the header keeps turning until the menu chain stops it.
std::function<void(const std::string&)> MainViewController::refreshEndingFailure() {
    std::weak_ptr<MainViewController> weak = sharedAs<MainViewController>();
    return [weak](const std::string&) {
        if (auto self = weak.lock()) self->endRefreshing();
    };
}

void MainViewController::getMenuList() {
    std::string address = catalogueAddress(
        "/kwandel-epg/web/program!getMenuList.action?parentCatgId=0&pageNumber=0&pageSize=100&templateId=" +
        Settings::shared().string("telvix.catalogue_template_id"));
    std::weak_ptr<MainViewController> weak = sharedAs<MainViewController>();
    BaseAFHTTPManager::requestXMLWithParameterForHostCompletionFailure(
        address, "",
        [weak](const Value& reply) {
            auto self = weak.lock();
            if (!self) return;
            // Raised before the title requests below so that they carry the new number and replies
            // for the old menu can be told apart.
            ++self->menuGeneration_;
            self->boxesSource_.clear();
            Value menus = entriesAt(reply, {"menuCollection", "menus", "menu"});
            for (const auto& entry : menus) {
                if (self->boxesSource_.size() == kMaxBoxes) break;
                BoxesModel box;
                box.tid = text(entry, "id");
                box.name = text(entry, "name");
                box.outerimg = text(entry, "outerimg");
                box.action = text(entry, "action");
                box.actionURL = text(entry, "actionURL");
                box.childStyle = text(entry, "childStyle");
                box.parent_id = text(entry, "parent_id");
                // Set before getHeight, which reads it: without a number here the box would get 45
                // points instead of 245.
                box.display_type = 2;
                box.height = getHeight(box);
                self->boxesSource_.push_back(std::move(box));
            }
            for (std::size_t i = 0; i < self->boxesSource_.size(); ++i) self->requestTitles(i);
            // No title list follows an empty menu: nothing else would end the refresh.
            if (self->boxesSource_.empty()) {
                self->endRefreshing();
                self->tableView_->reloadData();
            }
        },
        refreshEndingFailure());
}

// Asks for three films for one box, as many as HomeVideoBoxCell has cards. The reply handler
// remembers the box by index and generation, not by reference, since a new menu replaces the
// contents of the vector.
void MainViewController::requestTitles(std::size_t index) {
    std::string address = catalogueAddress("kwandel-epg/web/program!getMovieList.action?catgId=" +
                                           boxesSource_[index].tid + "&pageNumber=1&pageSize=3&templateId=" +
                                           Settings::shared().string("telvix.catalogue_template_id"));
    std::weak_ptr<MainViewController> weak = sharedAs<MainViewController>();
    unsigned generation = menuGeneration_;
    BaseAFHTTPManager::requestXMLWithParameterForHostCompletionFailure(
        address, "",
        [weak, generation, index](const Value& reply) {
            auto self = weak.lock();
            if (!self) return;
            // If menu 5 has loaded when a reply for menu 4 comes in, its films are dropped, but
            // the refresh still ends and the table reloads. The index check guards the access
            // itself.
            if (generation == self->menuGeneration_ && index < self->boxesSource_.size())
                self->boxesSource_[index].videos = entriesAt(reply, {"menuCollection", "menus", "menu"});
            self->endRefreshing();
            self->tableView_->reloadData();
        },
        refreshEndingFailure());
}

// Rebuilds the banners in a fixed order: the main activity, the further activities, then the
// reply's entries. Activities need showImage "1"; reply entries are taken as they are. One shown
// activity, one shown out of two further ones and four entries make six banners.
void MainViewController::reloadRecommendlist() {
    std::string address = Settings::shared().string("telvix.image_base_url") + kRecommendListPath;
    std::weak_ptr<MainViewController> weak = sharedAs<MainViewController>();
    BaseAFHTTPManager::requestXMLWithParameterForHostCompletionFailure(
        address, "",
        [weak](const Value& reply) {
            auto self = weak.lock();
            if (!self) return;
            self->headImageArray_.clear();
            self->bannerSource_.clear();
            auto& globals = TelvixGlobals::sharedInstance();
            const Value& activity = globals.activitiesDict();
            if (activity.is_object() && text(activity, "showImage") == "1") self->bannerSource_.push_back(activity);
            if (globals.moreActivitiesArr().is_array())
                for (const auto& more : globals.moreActivitiesArr())
                    if (more.is_object() && text(more, "showImage") == "1") self->bannerSource_.push_back(more);
            for (const auto& entry : entriesAt(reply, {"Menus", "menu"})) self->bannerSource_.push_back(entry);
            // One picture per banner, even if its address is empty, because the carousel's index
            // is later used on bannerSource_.
            for (const auto& entry : self->bannerSource_)
                self->headImageArray_.push_back(text(entry, isActivity(entry) ? "imagePath" : "image"));
            self->tableView_->reloadData();
        },
        [](const std::string&) {});
}

// Nothing is shown until there are banners, even if boxes have loaded. After that the carousel and
// the buttons come first, so three boxes make five rows and box k, counted from 0, sits in row k +
// 2.
long MainViewController::tableViewNumberOfRowsInSection(TableView&, long) {
    return bannerSource_.empty() ? 0 : long(boxesSource_.size()) + 2;
}

double MainViewController::tableViewHeightForRowAtIndexPath(TableView&, const IndexPath& path) {
    double s = TelvixGlobals::getDPScale();
    auto& globals = TelvixGlobals::sharedInstance();
    if (path.row == 0) return 180 * s;
    if (path.row == 1) return (isOn(globals.orbiskMusicShow()) || isOn(globals.youkuShow()) ? 100 : 50) * s;
    std::size_t box = std::size_t(path.row - 2);
    return box < boxesSource_.size() ? boxesSource_[box].height * s : 0;
}

TableViewCellPtr MainViewController::tableViewCellForRowAtIndexPath(TableView& table, const IndexPath& path) {
    auto self = sharedAs<MainViewController>();
    auto& globals = TelvixGlobals::sharedInstance();
    if (path.row == 0) {
        const std::string id = "imageScrollCell0";
        auto cell = std::dynamic_pointer_cast<ImageScrollCell>(table.dequeueReusableCellWithIdentifier(id));
        if (!cell) cell = ImageScrollCell::initWithStyleReuseIdentifier(TableViewCellStyle::Default, id);
        if (!headImageArray_.empty()) cell->setImageArray(headImageArray_);
        // Set each time the row is configured, replacing the handler the cell installed. Both
        // captures are weak: the carousel stores this closure, so a strong pointer to it would be
        // a cycle.
        std::weak_ptr<MainViewController> weak = self;
        std::weak_ptr<CarouselView> carousel = cell->imageScrollView();
        cell->imageScrollView()->onSelect = [weak, carousel](long index) {
            auto home = weak.lock();
            auto view = carousel.lock();
            if (home && view) home->cycleScrollViewDidSelectItemAtIndex(*view, index);
        };
        return cell;
    }
    if (path.row == 1) {
        const std::string id = "TopTypeCell";
        auto cell = std::dynamic_pointer_cast<TopTypeCell>(table.dequeueReusableCellWithIdentifier(id));
        if (!cell) cell = TopTypeCell::initWithStyleReuseIdentifier(TableViewCellStyle::Default, id);
        cell->setDelegate(std::weak_ptr<TopTypeCellDelegate>(self));
        cell->setClipsToBounds(true);
        cell->setSelectionStyle(TableViewCellSelectionStyle::None);
        bool music = isOn(globals.orbiskMusicShow()), partner = isOn(globals.youkuShow());
        cell->orbiskButton()->setHidden(!music);
        cell->youkuButton()->setHidden(!partner);
        if (partner && !music) cell->youkuButton()->setFrame(cell->orbiskButton()->frame());
        return cell;
    }
    std::size_t index = std::size_t(path.row - 2);
    // Type 0 stands for a missing box or a type that is not a number; both branches that index
    // boxesSource_ are then skipped.
    long type = index < boxesSource_.size() && boxesSource_[index].display_type.is_number()
                    ? boxesSource_[index].display_type.get<long>()
                    : 0;
    TableViewCellPtr out;
    if (type == 1) {
        auto cell = std::dynamic_pointer_cast<HomeBoxCell>(table.dequeueReusableCellWithIdentifier("cardCell1"));
        if (!cell) cell = HomeBoxCell::initWithStyleReuseIdentifier(TableViewCellStyle::Default, "cardCell1");
        cell->setDelegate(std::weak_ptr<HomeBoxDelegate>(self));
        cell->setBoxes(boxesSource_[index]);
        out = cell;
    } else if (type == 2) {
        auto cell = std::dynamic_pointer_cast<HomeVideoBoxCell>(table.dequeueReusableCellWithIdentifier("cardCell2"));
        if (!cell) cell = HomeVideoBoxCell::initWithStyleReuseIdentifier(TableViewCellStyle::Default, "cardCell2");
        cell->setDelegate(std::weak_ptr<HomeVideoBoxDelegate>(self));
        cell->setBoxes(boxesSource_[index]);
        out = cell;
    } else {
        // A box of another kind (or one not there any more) shows an empty row.
        out = table.dequeueReusableCellWithIdentifier("cardCell0");
        if (!out) out = std::make_shared<TableViewCell>(TableViewCellStyle::Default, "cardCell0");
    }
    out->setSelectionStyle(TableViewCellSelectionStyle::None);
    return out;
}

void MainViewController::push(const std::shared_ptr<ViewController>& screen) {
    if (!screen) return;
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(screen, true);
}

void MainViewController::openFilmList(std::optional<std::string> category) {
    auto films = std::make_shared<FilmViewController>();
    films->setCatgid(std::move(category));
    push(films);
}

void MainViewController::openWebPage(const std::optional<std::string>& address) {
    auto page = std::make_shared<WebViewController>();
    page->setUrlPath(address.value_or(""));
    push(page);
}

void MainViewController::liveButtonTag(Button&) { push(std::make_shared<LiveViewController>()); }

// Takes the first box named kFilmsBoxName; if none is loaded, the film list opens without a
// category.
void MainViewController::filmButtonTag(Button&) {
    std::optional<std::string> category;
    for (const auto& box : boxesSource_)
        if (box.name == kFilmsBoxName) {
            category = box.tid;
            break;
        }
    openFilmList(category);
}

void MainViewController::orbiskButtonTag(Button&) { openWebPage(TelvixGlobals::sharedInstance().orbiskMusicArea()); }

void MainViewController::youkuButtonTag(Button&) { openWebPage(TelvixGlobals::sharedInstance().youkuArea()); }

// One override serves both cell types, since HomeBoxDelegate and HomeVideoBoxDelegate declare the
// same signature.
void MainViewController::didSelectHomeBox(const std::optional<VideosModel>& video) {
    // A card without a film has no page to open.
    if (!video) return;
    Log::system().debug("homebox video:{}", video->description());
    push(VideoDetailModelReceiver::makeVideoDetailViewController(*video));
}

void MainViewController::moreButtonTag(const BoxesModel& box) {
    Log::system().debug("homebox video:{}", box.name);
    openFilmList(box.tid);
}

void MainViewController::cycleScrollViewDidSelectItemAtIndex(CarouselView&, long index) {
    Log::system().debug("---点击了第{}张图片", index);
    // The carousel may still show pictures from before a rebuild, so an index beyond the present
    // banners is ignored.
    if (index < 0 || std::size_t(index) >= bannerSource_.size()) return;
    const Value& entry = bannerSource_[std::size_t(index)];
    if (isActivity(entry)) push(VideoDetailModelReceiver::makeVideoDetailViewController(entry));
    else push(VideoDetailModelReceiver::makeVideoDetailViewController(VideosModel::initWithDict(entry)));
}

void MainViewController::backButtonTapped() {
    Log::system().info("back button tapped:{}", Date::now().description());
    auto nav = navigationController();
    if (!nav) return;
    // Done before the pop, because endModule finds the bar through navigationController(), which a
    // popped screen no longer has.
    endModule();
    if (auto root = TelvixGlobals::sharedInstance().rootViewController()) nav->popToViewControllerAnimated(root, true);
}

void MainViewController::viewWillDisappear(bool animated) {
    ExchangeBaseViewController::viewWillDisappear(animated);
    // True when the screen is popped, not when another is pushed over it, so the logo and the
    // monitoring are left alone during a visit to a detail page. After backButtonTapped, endModule
    // can run a second time; it then finds no logo to remove.
    if (isMovingFromParentViewController()) endModule();
}

void MainViewController::endModule() {
    if (auto nav = navigationController())
        if (auto logo = nav->navigationBar()->viewWithTag(kBarLogoTag)) logo->removeFromSuperview();
    TelvixReachabilityManager::sharedManager().stopMonitoring();
}

namespace {
// Not used by name: its constructor registers the class under kClassName during static
// initialisation, so it must stay although nothing refers to it.
const RegisterViewController<MainViewController> registeredMainViewController(MainViewController::kClassName);
}
