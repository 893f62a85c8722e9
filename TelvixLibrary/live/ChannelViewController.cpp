/*
 * Runs the live screen: a channel column on the left, a child programme screen beside it and a
 * player on top. The guide's stations load first and the second platform's channels are merged in
 * afterwards; the first list to arrive also creates the programme screen. Choosing a row hands its
 * channel to that child, which calls back as delegate with a programme to play. Playing depends on
 * the network: monitoring runs only while the screen is showing, and on mobile data an alert asks
 * before the first play. The alerts' tags tell their answers apart.
 */
#include "TelvixLibrary/live/ChannelViewController.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "TelvixLibrary/TelvixGlobals.h"
#include "TelvixLibrary/live/ChannelCell.h"
#include "TelvixLibrary/live/LocalTVStationManager.h"
#include "TelvixLibrary/live/TVDataProvider.h"
#include "TelvixLibrary/net/TelvixReachabilityManager.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"
#include "platform/ui/kit/ImageLoader.h"

using namespace platform;

namespace {

// Lower-cases for comparing names. The unsigned char parameter matters because the names hold
// multi-byte text, and std::tolower has no defined result for negative values other than EOF.
std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// Reads the name inside an entry's "fields" object: {"fields": {"name": "CCTV1"}} gives "CCTV1". A
// value of another shape, or one without a name, gives an empty string, so callers need no checks.
std::string platformName(const Value& entry) {
    if (!entry.is_object()) return "";
    auto fields = entry.find("fields");
    if (fields == entry.end() || !fields->is_object()) return "";
    return TVRecordText(*fields, "name").value_or("");
}

}  // namespace

ChannelViewController::ChannelViewController() { initWithNibNameBundle(kClassName, nullptr); }

// The help picture hangs in the window and not in this screen's view, so it would stay behind if
// it were not removed here.
ChannelViewController::~ChannelViewController() {
    if (helpView_) helpView_->removeFromSuperview();
}

void ChannelViewController::declareConnections(InterfaceConnections& c) { c.outlet("channelTabView", channelTabView_); }

// A reference into the shared store, so the rows follow later visits without a copy being kept
// here.
const std::vector<TVStation>& ChannelViewController::recentTvsArray() const {
    return LocalTVStationManager::sharedInstance().visitedStations();
}

// The match is exact, including case, unlike the comparison of names in mergedChannels().
bool ChannelViewController::isExcludedName(const std::string& name) {
    static const std::set<std::string> excluded = {
        "CCTV3综艺",   "新CCTV4中文国际", "CCTV4欧",      "CCTV4美",      "CCTV6电影",     "新CCTV7军事农业",
        "CCTV8电视剧", "CCTV9",           "CCTV9Documentary", "CCTV10科教", "新CCTV11戏曲", "新CCTV12社会与法",
        "CCTV法语",    "CCTV俄语",        "CCTV阿拉伯语", "CCTV西班牙语", "藏语频道",      "CCTV13新闻",
        "CCTV10高清",  "CCTV1高清",       "CCTV8高清",    "CCTV14高清",   "新CCTV2财经"};
    return excluded.count(name) > 0;
}

// Keeps the guide's order and appends the platform's entries it does not already have. With
// "CCTV1" in the guide and "cctv1", "CCTV9" and "BTV" from the platform, the result is "CCTV1",
// "BTV": the first is a duplicate and the second is excluded.
std::vector<TVChannelEntry> ChannelViewController::mergedChannels(const std::vector<TVChannelEntry>& guide,
                                                                  const Value& videoPlatform) {
    // Works on a copy, so the reply stays as it is. A reply that is no array leaves this empty,
    // and the result is then just the guide.
    std::vector<Value> rest;
    if (videoPlatform.is_array()) rest.assign(videoPlatform.begin(), videoPlatform.end());
    for (const auto& station : guide) {
        // An entry holds either a station or a raw platform record; a null pointer here means the
        // record, which makes the std::get below valid.
        const auto* tv = std::get_if<TVStation>(&station);
        std::string name = lowered(tv ? tv->channelName.value_or("") : platformName(std::get<Value>(station)));
        // The exclusion is tested inside this walk only: with no guide station nothing is removed.
        rest.erase(std::remove_if(rest.begin(), rest.end(),
                                  [&](const Value& entry) {
                                      // Tested against the current guide name. A guide entry
                                      // without a name compares as empty, and so removes platform
                                      // entries that have no name either.
                                      std::string other = platformName(entry);
                                      return lowered(other) == name || isExcludedName(other);
                                  }),
                   rest.end());
    }
    std::vector<TVChannelEntry> merged = guide;
    for (auto& entry : rest) merged.emplace_back(std::move(entry));
    return merged;
}

// The data source and delegate are set before loadData(), because an arriving list reloads the
// table through them.
void ChannelViewController::viewDidLoad() {
    TelvixBaseViewController::viewDidLoad();
    channelTabView_->setClipsToBounds(true);
    channelTabView_->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    channelTabView_->setSeparatorInset({0, 0, 0, 0});
    auto self = sharedAs<ChannelViewController>();
    channelTabView_->setDataSource(std::weak_ptr<TableViewDataSource>(self));
    channelTabView_->setDelegate(std::weak_ptr<TableViewDelegate>(self));
    loadData();
    channelTabView_->setBackgroundColor(Color::rgb(232, 233, 232));
    setExtraCellLineHidden(*channelTabView_);
    channelHelp();
    createAVPlayerView();
}

// Undoes viewWillDisappear(), which stops the monitoring and tears the playback down, so both have
// to be started again at each appearance.
void ChannelViewController::viewWillAppear(bool animated) {
    TelvixBaseViewController::viewWillAppear(animated);
    addNetWorkListen();
    if (avplayerView_) avplayerView_->replay();
}

// Choosing a channel marks the store as changed without reloading the table. The recent section
// catches up here, and clearing the mark avoids a reload at the next appearance.
void ChannelViewController::viewDidAppear(bool animated) {
    TelvixBaseViewController::viewDidAppear(animated);
    auto& store = LocalTVStationManager::sharedInstance();
    if (store.changed()) {
        channelTabView_->reloadData();
        store.setChanged(false);
    }
}

void ChannelViewController::viewWillDisappear(bool animated) {
    TelvixBaseViewController::viewWillDisappear(animated);
    TelvixReachabilityManager::sharedManager().stopMonitoring();
    destoryAVPlayer();
}

// An empty footer keeps the table from drawing separator lines for rows that do not exist below
// the last one.
void ChannelViewController::setExtraCellLineHidden(TableView& table) {
    auto footer = std::make_shared<View>();
    footer->setBackgroundColor(Color::clear());
    table.setTableFooterView(footer);
}

// Shows the help picture over the whole window, once per installation's defaults. Without a key
// window it returns before the flag is stored, so a later load can try again.
void ChannelViewController::channelHelp() {
    auto& defaults = UserDefaults::standard();
    if (defaults.boolForKey(kHelpShownKey)) return;
    auto window = Application::sharedApplication().keyWindow();
    if (!window) return;
    helpView_ = std::make_shared<ImageView>(Image::named(kHelpImage));
    helpView_->setFrame(Screen::mainScreen().bounds());
    helpView_->setUserInteractionEnabled(true);
    auto tap = std::make_shared<TapGestureRecognizer>();
    // The target is weak, so the picture in the window does not keep this screen alive.
    tap->addTarget(std::weak_ptr<ChannelViewController>(sharedAs<ChannelViewController>()),
                   &ChannelViewController::viewTapped);
    helpView_->addGestureRecognizer(tap);
    window->addSubview(helpView_);
    // Stored when the picture is shown, not when it is tapped away, so leaving the app before the
    // tap does not bring it back.
    defaults.setBoolForKey(true, kHelpShownKey);
}

// Fades the picture out over half a second. Touches are switched off at once so that the invisible
// picture does not block the screen; the view itself stays in the window until the destructor
// removes it.
void ChannelViewController::viewTapped(GestureRecognizer&) {
    if (!helpView_) return;
    auto help = helpView_;
    View::animateWithDurationAnimations(0.5, [help] { help->setAlpha(0); });
    help->setUserInteractionEnabled(false);
}

// The player is told of this screen as a weak delegate, since the screen already owns the player.
void ChannelViewController::createAVPlayerView() {
    avplayerView_ = LRLAVPlayerView::topPlayerInView(view(), kPlayerHeight,
                                                     std::weak_ptr<LRLAVPlayDelegate>(sharedAs<ChannelViewController>()));
}

// Two requests in sequence: the platform's list is asked for only after the guide has been stored,
// because it is merged into that list. If the second fails, the guide simply stays; if the first
// fails, the user gets the network error and the second is not sent.
void ChannelViewController::loadData() {
    // The callbacks hold the screen weakly, so a reply that arrives after it is gone is dropped.
    std::weak_ptr<ChannelViewController> weak = sharedAs<ChannelViewController>();
    auto provider = TVDataProvider::sharedInstance();
    provider->getTVListWithCompletionFailure(
        [weak, provider](std::vector<TVStation> stations) {
            auto self = weak.lock();
            if (!self) return;
            self->setTvsArray(std::vector<TVChannelEntry>(stations.begin(), stations.end()));
            provider->getOrbiskTvListWithDateCompletionFailure(
                std::nullopt,
                [weak](const Value& reply) {
                    if (auto self = weak.lock()) self->setTvsArray(mergedChannels(self->tvsArray_, reply));
                },
                [](const std::string&) {});
        },
        [weak](const std::string&) {
            if (auto self = weak.lock()) self->p_handleNetworkError();
        });
}

// Every new list reloads the table, but the programme screen is created only once, by the first
// list to arrive, even an empty one. Later lists leave the channel it shows alone.
void ChannelViewController::setTvsArray(std::vector<TVChannelEntry> channels) {
    tvsArray_ = std::move(channels);
    channelTabView_->reloadData();
    if (programViewController_) return;
    // A visited station goes before the first channel of the list; with neither, the programme
    // screen starts without a station.
    std::optional<TVChannelEntry> first;
    if (!recentTvsArray().empty()) first = recentTvsArray().front();
    else if (!tvsArray_.empty()) first = tvsArray_.front();
    programViewController_ = ProgramViewController::initWithTVStation(std::move(first));
    double top = channelTabView_->frame().y();
    // Fills the space right of the column, from the table's top to the bottom of the view: with
    // the table at y 200 in a view 568 high, the height is 368.
    programViewController_->view()->setFrame({kColumnWidth, top, Screen::mainScreen().bounds().width() - kColumnWidth,
                                              view()->frame().height() - top});
    programViewController_->setDelegate(std::weak_ptr<ProgramViewControllerDelegate>(sharedAs<ChannelViewController>()));
    programViewController_->view()->setClipsToBounds(true);
    view()->addSubview(programViewController_->view());
    addChildViewController(programViewController_);
}

// Despite their names, the flags are true when a section is folded, and a folded section reports 0
// rows. Both the recent and the full list are otherwise counted as they stand now.
long ChannelViewController::tableViewNumberOfRowsInSection(TableView&, long section) {
    if (section == 0) return recently_open_ ? 0 : long(recentTvsArray().size());
    return channel_open_ ? 0 : long(tvsArray_.size());
}

std::shared_ptr<View> ChannelViewController::tableViewViewForHeaderInSection(TableView&, long section) {
    auto header = std::make_shared<Button>(Rect{0, 0, kColumnWidth, kHeaderHeight});
    header->setBackgroundColor(Color::clear());
    header->titleLabel()->setFont(Font::boldSystemFontOfSize(16));
    header->setTitleColorForState(Color::rgb(72, 168, 218));
    header->setTitleForState(section == 0 ? "最近观看" : "频道列表");
    // startToCharge() reads the section back from this tag, so the tag and the section number have
    // to stay the same.
    header->setTag(section);
    header->addTargetActionForControlEvents(std::weak_ptr<ChannelViewController>(sharedAs<ChannelViewController>()),
                                            &ChannelViewController::startToCharge, ControlEventTouchUpInside);
    return header;
}

// Folds or unfolds the tapped section. The reload makes the table ask for the row counts again,
// which is where the flag takes effect.
void ChannelViewController::startToCharge(Control& sender) {
    if (sender.tag() == 0) recently_open_ = !recently_open_;
    else if (sender.tag() == 1) channel_open_ = !channel_open_;
    channelTabView_->reloadData();
}

// Turns a table position into a channel, or nothing when the row is past the end. A negative row
// becomes a huge unsigned number and fails the same check. The result is a copy, so it stays valid
// when the lists change.
std::optional<TVChannelEntry> ChannelViewController::entryAt(const IndexPath& path) const {
    std::size_t row = std::size_t(path.row);
    if (path.section == 0) {
        const auto& recent = recentTvsArray();
        return row < recent.size() ? std::optional<TVChannelEntry>(recent[row]) : std::nullopt;
    }
    return row < tvsArray_.size() ? std::optional<TVChannelEntry>(tvsArray_[row]) : std::nullopt;
}

// Registers the cell factory on first need: the plain dequeue finds nothing then, and the second
// dequeue builds the row from the interface file.
TableViewCellPtr ChannelViewController::tableViewCellForRowAtIndexPath(TableView& table, const IndexPath& path) {
    auto cell = table.dequeueReusableCellWithIdentifier(ChannelCell::kReuseIdentifier);
    if (!cell) {
        table.registerClassForCellReuseIdentifier(InterfaceFile::tableViewCellFactory(ChannelCell::kClassName),
                                                  ChannelCell::kReuseIdentifier);
        cell = table.dequeueReusableCellWithIdentifierForIndexPath(ChannelCell::kReuseIdentifier, path);
    }
    cell->setBackgroundColor(Color::clear());
    auto channel = std::dynamic_pointer_cast<ChannelCell>(cell);
    auto entry = entryAt(path);
    if (channel && entry)
        if (auto logo = channel->channelImg()) {
            // A station's logo address is used as it is. A platform record's is put together from
            // the host, its "imageUrl" and a fixed ending, so "/img/a" becomes the host followed
            // by "/img/a/_IPHONE.png".
            if (const auto* tv = std::get_if<TVStation>(&*entry)) {
                // A station without a logo would leave its row blank: the column tells rows apart by picture.
                if (tv->logo.value_or("").empty()) {
                    // A reused row may still be loading the logo of its former channel, which
                    // would replace this picture when it arrived.
                    ImageLoader::cancelCurrentImageLoad(*logo);
                    logo->setImage(Image::named(kNoLogoImage));
                } else {
                    ImageLoader::setImageWithURLPlaceholderImage(logo, *tv->logo);
                }
            } else
                ImageLoader::setImageWithURLPlaceholderImage(
                    logo, TVDataProvider::sharedInstance()->getOrbiskHost() +
                              TVRecordText(std::get<Value>(*entry), "imageUrl").value_or("") + "/_IPHONE.png");
        }
    auto selected = std::make_shared<View>(cell->bounds());
    selected->setBackgroundColor(Color::black().withAlpha(0.5));
    cell->setSelectedBackgroundView(selected);
    return cell;
}

// The station is handed over before the programme list is refreshed, so that the refresh is for
// the new channel. Marking the store makes viewDidAppear() redraw the recent section.
void ChannelViewController::tableViewDidSelectRowAtIndexPath(TableView&, const IndexPath& path) {
    auto entry = entryAt(path);
    if (!entry || !programViewController_) return;
    programViewController_->setStation(std::move(entry));
    programViewController_->refashProgramList();
    LocalTVStationManager::sharedInstance().setChanged(true);
}

// Pulls the top inset up along with the scrolling, by at most one row height: an offset of 10
// gives -10, and far down it stays at -kRowHeight. Pulling below the top, y < 0, leaves the inset
// alone.
void ChannelViewController::scrollViewDidScroll(ScrollView& scrollView) {
    if (&scrollView != channelTabView_.get()) return;
    double y = scrollView.contentOffset().y;
    if (y < 0) return;
    scrollView.setContentInset({-std::min(y, kRowHeight), 0, 0, 0});
}

// The tag travels with the alert, as the shared answer handler needs it to know which question was
// asked.
void ChannelViewController::raiseAlert(const std::string& message, const std::string& cancel,
                                       std::vector<std::string> others, long tag) {
    auto alert = std::make_shared<AlertView>(kAlertTitle, message,
                                             std::weak_ptr<AlertViewDelegate>(sharedAs<ChannelViewController>()),
                                             cancel, std::move(others));
    alert->setTag(tag);
    alert->show();
}

// The programme is remembered first, because the answer to the alert arrives later and plays it
// from there. The network name is compared in lower case, so "WiFi" counts as "wifi".
void ChannelViewController::PlayVideoWithTitleIsStreaming(const TVProgramPtr& program, const std::string&, bool) {
    selectProgram_ = program;
    auto& globals = TelvixGlobals::sharedInstance();
    if (lowered(TelvixGlobals::getNetWorkStates()) != "wifi" && globals.isFirstTime())
        raiseAlert(kMobileDataMessage, "停止播放", {"继续播放"}, kFirstPlayAlertTag);
    else
        playSelectedProgram();
    // Cleared whichever way was taken, even while the alert is still open, so the question comes
    // once. It also lets handleNetworkStatus() ask from now on when the connection changes to
    // mobile data.
    globals.setIsFirstTime(false);
}

// Starts the remembered programme. Without one the player is reset with an empty value; with one
// that has no address, the error is shown and the player is not touched.
void ChannelViewController::playSelectedProgram() {
    if (!avplayerView_) return;
    if (selectProgram_ && !selectProgram_->programUrl) {
        // A programme the platform gave no address for cannot play.
        p_handleNetworkError();
        return;
    }
    avplayerView_->resetPlayUrl(selectProgram_ ? std::optional<TVProgram>(*selectProgram_) : std::nullopt);
}

// Ends the playback but keeps the player view, which replay() and resetPlayUrl() go on using.
void ChannelViewController::destoryAVPlayer() {
    if (avplayerView_) avplayerView_->destoryAVPlayer();
}

// The block is set before monitoring starts, so the first status report already finds its
// receiver.
void ChannelViewController::addNetWorkListen() {
    std::weak_ptr<ChannelViewController> weak = sharedAs<ChannelViewController>();
    auto& monitor = TelvixReachabilityManager::sharedManager();
    monitor.setReachabilityStatusChangeBlock([weak](int status) {
        if (auto self = weak.lock()) self->handleNetworkStatus(status);
    });
    monitor.startMonitoring();
}

// Losing the network raises a notice, mobile data raises a question once a first play has been
// tried, and Wi-Fi resumes a player that is not playing.
void ChannelViewController::handleNetworkStatus(int status) {
    Log::system().info("network status:{}", status);
    switch (status) {
    case TelvixReachabilityManager::NotReachable: raiseAlert(kNoNetworkMessage, "确定", {}, 0); break;
    case TelvixReachabilityManager::ReachableViaWWAN:
        // Here "continue" is the cancel button and "stop" the other one, the reverse of the
        // first-play alert; the handler relies on that.
        if (!TelvixGlobals::sharedInstance().isFirstTime()) raiseAlert(kMobileDataMessage, "继续播放", {"停止播放"}, 0);
        break;
    case TelvixReachabilityManager::ReachableViaWiFi:
        if (avplayerView_ && !avplayerView_->isVideoPlaying()) avplayerView_->replay();
        break;
    default: break;
    }
}

// For the first-play alert the other button means play and cancel means leave it. For the network
// alerts the other button means stop, and cancel means carry on.
void ChannelViewController::alertViewClickedButtonAtIndex(AlertView& alert, long index) {
    if (alert.tag() == kFirstPlayAlertTag) {
        if (index != alert.cancelButtonIndex()) playSelectedProgram();
        return;
    }
    if (index != alert.cancelButtonIndex()) {
        // Cancel plays the remembered programme again only if nothing is playing. The no-network
        // notice has just a cancel button, so confirming it comes this way too.
        destoryAVPlayer();
    } else if (avplayerView_ && !avplayerView_->isVideoPlaying()) {
        playSelectedProgram();
    }
}

namespace {
// Registered during static initialisation, under the same name that the constructor loads its
// interface file by.
const RegisterViewController<ChannelViewController> registeredChannelViewController(ChannelViewController::kClassName);
}
