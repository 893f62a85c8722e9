#include <gtest/gtest.h>

#include "TelvixLibrary/TelvixConstants.h"
#include "TelvixLibrary/VideoPlayerView.h"
#include "TelvixLibrary/live/BaseProgramViewController.h"
#include "TelvixLibrary/live/ChannelCell.h"
#include "TelvixLibrary/live/ChannelViewController.h"
#include "TelvixLibrary/live/LiveViewController.h"
#include "TelvixLibrary/live/LocalTVStationManager.h"
#include "TelvixLibrary/live/ProgramCell.h"
#include "TelvixLibrary/live/ProgramViewController.h"
#include "TelvixLibrary/live/TVDetailDateViewController.h"
#include "TelvixLibrary/live/TelvixDateView.h"
#include "TelvixLibrary/net/TelvixReachabilityManager.h"
#include "TelvixLibrary/tests/TelvixScreensTestSupport.h"
#include "platform/device/telephony/CTTelephonyNetworkInfo.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/kit/ProgressHUD.h"

using namespace platform;
using sandbox::IptvStandIn;
using sandbox::Reply;

namespace {

// Takes the player's place as the programme screen's delegate and plays nothing. The tests read
// the size of `calls` as well as its entries, since an unwanted extra call is a failure too.
class RecordingPlayer : public ProgramViewControllerDelegate {
public:
    // The programme is held by pointer, so a change the screen makes to it after the call shows up
    // here as well.
    struct Call {
        TVProgramPtr program;
        std::string title;
        bool live;
    };
    void PlayVideoWithTitleIsStreaming(const TVProgramPtr& p, const std::string& title, bool live) override {
        calls.push_back({p, title, live});
    }
    std::vector<Call> calls;
};

// The Latin part of the name matters: the merge test offers the platform's "KESTAL卫视" against it
// to show that names are matched without regard to case.
TVStation kestal() { return TVStation::modelObjectWithDictionary(Value{{"channelName", "Kestal卫视"}, {"uuid", "kestal-1"}}); }

// A video-platform channel stays a raw Value, while a guide station is a TVStation, and
// TVChannelEntry holds either. The ids come back in the address requests as `channelid` (from
// `channelId`) and `contentid` (from `contid`), and the two paths are the stems of the logo and
// playbill requests.
Value orbiskEntry(const std::string& name = "Orbisk综合") {
    return Value{{"channelId", "ob-101"}, {"contid", "c101"}, {"fields", Value{{"name", name}}},
                 {"imageUrl", "/images/ob-101"}, {"playbill", "/playbill/ob-101"}};
}

// A guide programme of the day starting at `start` (seconds since 1970).
Value guideProgramme(long long id, const std::string& name, double start, const char* urlType) {
    // Times travel as strings of whole seconds, and a programme lasts 1800 s, so one starting at
    // 08:00 ends at 08:30. `urlType` decides whether it can be watched: "play" is on air, "replay"
    // can be played back, and an empty string is neither.
    return Value{{"programId", id},
                 {"programName", name},
                 {"startTime", std::to_string(static_cast<long long>(start))},
                 {"endTime", std::to_string(static_cast<long long>(start + 1800))},
                 {"urlType", urlType},
                 {"programUrl", "https://127.0.0.1/" + name + ".m3u8"}};
}

// Formatting the date without its time and parsing it again cuts the time of day off, which leaves
// midnight in the formatter's time zone. The result can be dereferenced because the string was
// just made with the same pattern.
double startOfToday() {
    DateFormatter day("yyyy-MM-dd");
    return day.dateFromString(day.stringFromDate(Date::now()))->timeIntervalSince1970();
}

// Seven past days ending with today, oldest first; only today has a programme on air.
std::vector<TVStationDetail> sevenDays() {
    std::vector<TVStationDetail> days;
    double today = startOfToday();
    // Counts down so that the oldest day is pushed first and today last, the order the pager
    // expects from its input and turns round for its tabs.
    for (int back = 6; back >= 0; --back) {
        double day = today - back * 86400.0;
        // Ids come from the day's distance: 61 for six days back down to 11 for yesterday and 1
        // for today. Today's extra programmes take 2 and 3, so no id occurs twice in the week.
        Value programmes = Value::array({guideProgramme(back * 10 + 1, "早" + std::to_string(back), day + 8 * 3600, "replay")});
        // Today gets one programme of each kind: replayable at 08:00, on air at 09:00 and
        // unwatchable at 22:00. The day list has to pass over the latest one to find the one to
        // start.
        if (back == 0) {
            programmes.push_back(guideProgramme(2, "正在播", day + 9 * 3600, "play"));
            programmes.push_back(guideProgramme(3, "稍后", day + 22 * 3600, ""));
        }
        days.push_back(TVStationDetail::modelObjectWithDictionary(
            Value{{"playDate", std::to_string(static_cast<long long>(day))}, {"programs", programmes}}));
    }
    return days;
}

// `time` must have the form HH:mm, for instance "09:30", because the parsed result is dereferenced
// without a test.
Date todayAt(const std::string& time) {
    DateFormatter day("yyyy-MM-dd");
    return *DateFormatter("yyyy-MM-dd HH:mm").dateFromString(day.stringFromDate(Date::now()) + " " + time);
}

// An empty `url` leaves `programUrl` unset instead of storing an empty string, so the programme
// looks like one for which no address was given.
TVProgramPtr withAddress(const std::string& url, const std::string& name = "节目") {
    auto p = std::make_shared<TVProgram>();
    p->programName = name;
    if (!url.empty()) p->programUrl = url;
    return p;
}

// Keeps the screen under test in a member, so that TearDown can take it apart even when an
// assertion ends the test early.
class TelvixLiveTest : public telvixtest::TelvixScreensTest {
protected:
    void SetUp() override {
        TelvixScreensTest::SetUp();
        // Marks the help overlay as already shown, so it does not lie over the channel list. The
        // test of the overlay removes the key again.
        UserDefaults::standard().setBoolForKey(true, ChannelViewController::kHelpShownKey);
        // On WiFi the first play starts without the mobile-data question. Tests that want the
        // question override the status before they show the screen.
        Reachability::setStatusOverride(ReachabilityStatus::WiFi);
        // The manager is shared by the whole process: stations visited in an earlier test would
        // otherwise add rows to the recently watched section and upset the counts.
        LocalTVStationManager::sharedInstance().removeAllTVStations();
        LocalTVStationManager::sharedInstance().setChanged(false);
        // This number is what the address requests are expected to carry as `userid`.
        TelvixGlobals::sharedInstance().setPhoneNum("13800000000");
        // The block captures `this`, and the fixture is also passed as the owner, which lets
        // TearDown remove the observer by that owner.
        NotificationCenter::defaultCenter().addObserver(
            TelvixConstants::TelvixConstantsPlayNotificationName(),
            [this](const Notification& note) {
                // The pointer form of any_cast gives null for another type instead of throwing, so
                // a notification with a different object is passed over.
                if (const auto* pick = std::any_cast<TelvixPlayNotificationObject>(&note.object)) posted.push_back(*pick);
            },
            this);
    }
    void TearDown() override {
        // Goes first, so that nothing posted while the screens are taken down runs a block that
        // points into this fixture.
        NotificationCenter::defaultCenter().removeObserversOwnedBy(this);
        // The player is destroyed while its screen still exists. Tests that show only a programme
        // screen or a pager leave `channel` null.
        if (channel) channel->destoryAVPlayer();
        channel.reset();
        program.reset();
        window->setRootViewController(nullptr);
        TelvixScreensTest::TearDown();
        auto& monitor = TelvixReachabilityManager::sharedManager();
        monitor.stopMonitoring();
        // The shared monitor outlives the screens, so a block left in it could still be called for
        // a screen that is gone.
        monitor.setReachabilityStatusChangeBlock(nullptr);
        Reachability::setStatusOverride(std::nullopt);
        CTTelephonyNetworkInfo::reset();
        Clock::release();
        LocalTVStationManager::sharedInstance().removeAllTVStations();
        // Removing the key, rather than setting it to false, leaves the defaults as if the overlay
        // had not been shown yet.
        UserDefaults::standard().removeObjectForKey(ChannelViewController::kHelpShownKey);
    }
    void showChannelList() {
        channel = std::make_shared<ChannelViewController>();
        window->setRootViewController(channel);
        settle();
    }
    // The delegate is set before the window takes the screen, because the screen starts a
    // programme by itself once its list has come. It holds the delegate weakly, so the `recorder`
    // member keeps it alive. There is no settling here, which lets a test look at the loading
    // overlay before the answer arrives.
    void showProgrammes(TVChannelEntry station) {
        program = ProgramViewController::initWithTVStation(std::move(station));
        program->setDelegate(std::weak_ptr<ProgramViewControllerDelegate>(recorder));
        window->setRootViewController(program);
    }
    // The pager's overlay that is showing (not one fading out).
    std::shared_ptr<ProgressHUD> loadingOverlay() {
        // An overlay that is fading out is still listed for the view, so the first one that says
        // it is showing is taken. Null means loading is over.
        for (auto& hud : ProgressHUD::allHUDsForView(program->detailDateController()->view()))
            if (hud->isShowing()) return hud;
        return nullptr;
    }
    // Null when no alert is on screen, which the tests use to check that no question was asked.
    std::shared_ptr<AlertView> alert() const { return driver.findOfType<AlertView>(); }

    std::shared_ptr<ChannelViewController> channel;
    std::shared_ptr<ProgramViewController> program;
    std::shared_ptr<RecordingPlayer> recorder = std::make_shared<RecordingPlayer>();
    // In order of posting. Tests compare its size before and after an action to see whether a day
    // list started something.
    std::vector<TelvixPlayNotificationObject> posted;
};

// ---- the channel list ----

TEST(TelvixChannelMergeTest, GuideStationsFirstThenTheVideoPlatformsOthers) {
    // The three names cover the three outcomes: one equal to the guide station apart from case,
    // one excluded by its name, and one that stays.
    Value platform = Value::array({orbiskEntry("KESTAL卫视"), orbiskEntry("CCTV9"), orbiskEntry("Orbisk综合")});
    struct Case {
        const char* name;
        std::vector<TVChannelEntry> guide;
        std::vector<std::string> kept;
    };
    // Without guide stations nothing is filtered and the platform's order is kept. With Kestal卫视
    // in the guide, "KESTAL卫视" goes as a duplicate and "CCTV9" goes as an excluded name, although
    // the guide has no such station, so only "Orbisk综合" follows.
    for (const auto& c : {Case{"no guide station", {}, {"KESTAL卫视", "CCTV9", "Orbisk综合"}},
                          Case{"a guide station", {kestal()}, {"Orbisk综合"}}}) {
        auto merged = ChannelViewController::mergedChannels(c.guide, platform);
        // Has to be an ASSERT, as the loop below indexes by these sizes. In the second case the
        // list has two entries, and i = 0 reads merged[1], just after the guide station.
        ASSERT_EQ(merged.size(), c.guide.size() + c.kept.size()) << c.name;
        for (std::size_t i = 0; i < c.kept.size(); ++i)
            EXPECT_EQ(std::get<Value>(merged[c.guide.size() + i])["fields"]["name"], c.kept[i]) << c.name;
    }
    // "CCTV" counts anywhere in the name, not just at its start, but in capitals only: unlike the
    // duplicate check, this one heeds case.
    EXPECT_TRUE(ChannelViewController::isExcludedName("新CCTV2财经"));
    EXPECT_FALSE(ChannelViewController::isExcludedName("cctv9"));
}

TEST_F(TelvixLiveTest, LiveTvMergesTheChannelsAndPlaysTheFirstStationsProgramme) {
    // Set although WiFi is on: the play asks nothing, yet must use the flag up, as checked further
    // down.
    TelvixGlobals::sharedInstance().setIsFirstTime(true);
    TelvixGlobals::sharedInstance().setTest(true);
    auto live = std::make_shared<LiveViewController>();
    push(live);
    // Stored in the fixture's member, not in a local, so that TearDown also destroys the player of
    // this nested screen.
    channel = std::dynamic_pointer_cast<ChannelViewController>(live->contentsArray().at(0));
    ASSERT_TRUE(channel);
    ASSERT_TRUE(telvixtest::waitFor([&] { return channel->tvsArray().size() == 5 && channel->avplayerView()->playTvProgram(); }));
    // Nothing recently played: the first guide station; its latest watchable programme starts without a question.
    auto shown = channel->programViewController();
    ASSERT_TRUE(shown);
    EXPECT_EQ(std::get<TVStation>(*shown->station()).uuid, "kestal-1");
    EXPECT_EQ(shown->title(), "Kestal卫视");
    EXPECT_EQ(shown->view()->frame().x(), 80);
    EXPECT_EQ(channel->avplayerView()->videoUrlStr(), server.url("/media/replay.m3u8"));
    EXPECT_FALSE(alert());
    EXPECT_FALSE(TelvixGlobals::sharedInstance().isFirstTime());
    // The station the screen picked by itself counts as visited, just like one the user taps. It
    // is the single row of the recently watched section below.
    EXPECT_EQ(LocalTVStationManager::sharedInstance().visitedStations().at(0).uuid, "kestal-1");
    // Guide stations fill indexes 0 to 2, so index 3 is the first channel taken from the video
    // platform.
    EXPECT_EQ(std::get<Value>(channel->tvsArray()[3])["fields"]["name"], "Orbisk综合");

    auto table = channel->channelTabView();
    table->reloadData();
    EXPECT_EQ(table->numberOfRowsInSection(0), 1);
    // Tapping a header folds or unfolds its own section. Section 1 is folded, section 0 is folded
    // next, and the second tap on 频道列表 brings all five rows back while section 0 stays shut.
    ASSERT_TRUE(driver.tapText("频道列表"));
    EXPECT_EQ(table->numberOfRowsInSection(1), 0);
    ASSERT_TRUE(driver.tapText("最近观看"));
    EXPECT_EQ(table->numberOfRowsInSection(0), 0);
    ASSERT_TRUE(driver.tapText("频道列表"));
    EXPECT_EQ(table->numberOfRowsInSection(1), 5);
    // The guide's station without a logo shows the stand-in picture, not a blank row.
    auto noLogo = std::dynamic_pointer_cast<ChannelCell>(channel->tableViewCellForRowAtIndexPath(*table, {1, 2}));
    // Guards both the cast and the image view, since either could be null and the next line
    // dereferences them.
    ASSERT_TRUE(noLogo && noLogo->channelImg());
    EXPECT_EQ(noLogo->channelImg()->image(), Image::named(ChannelViewController::kNoLogoImage));

    // A video-platform channel: its logo from the platform's image folder, its playbill on selection.
    auto cell = std::dynamic_pointer_cast<ChannelCell>(channel->tableViewCellForRowAtIndexPath(*table, {1, 3}));
    ASSERT_TRUE(cell);
    channel->tableViewDidSelectRowAtIndexPath(*table, {1, 3});
    // `shown` was fetched before the selection, so this also proves that the existing programme
    // screen is given the new channel instead of being replaced.
    EXPECT_TRUE(std::holds_alternative<Value>(*shown->station()));
    EXPECT_TRUE(LocalTVStationManager::sharedInstance().changed());
    // Both paths are derived from the channel's entry: "/images/ob-101" gains ".png/_IPHONE.png"
    // and "/playbill/ob-101" gains "/playbill.xml". They are separate requests, so the wait covers
    // both in whatever order they come.
    ASSERT_TRUE(telvixtest::waitFor([&] {
        return !server.decoded("/orbisk/playbill/ob-101/playbill.xml").empty() &&
               !server.requests("/orbisk/images/ob-101.png/_IPHONE.png").empty();
    }));

    // The headers do not stick: the inset follows the offset up to one row.
    table->setContentOffset({0, 30});
    EXPECT_EQ(table->contentInset().top, -30);
    // 100 is past the height of a row, so the inset stops at -62 instead of going to -100.
    table->setContentOffset({0, 100});
    EXPECT_EQ(table->contentInset().top, -62);
    // Pulling the list below its top changes nothing: the inset keeps its last value and is not
    // reset to 0.
    table->setContentOffset({0, -10});
    EXPECT_EQ(table->contentInset().top, -62);

    // Monitoring runs while the screen is on the navigation stack and must end when it is popped,
    // or the shared monitor would go on reporting to it.
    EXPECT_TRUE(TelvixReachabilityManager::sharedManager().isMonitoring());
    ASSERT_TRUE(driver.tap(driver.findByAccessibilityLabel("back"))) << driver.lastFailure();
    EXPECT_EQ(nav->topViewController(), host);
    EXPECT_FALSE(TelvixReachabilityManager::sharedManager().isMonitoring());
}

TEST_F(TelvixLiveTest, TheFirstPlayOffWifiAsksAndStopLeavesThePlayerIdle) {
    // With the guide list failing, no station is chosen and nothing starts by itself, so the play
    // made below is truly the first.
    server.setRawReplies(IptvStandIn::kChannelsPath, {Reply::text(500, "down")});
    Reachability::setStatusOverride(ReachabilityStatus::Cellular);
    CTTelephonyNetworkInfo::setRadioAccessTechnology(std::string(CTRadioAccessTechnologyLTE));
    TelvixGlobals::sharedInstance().setIsFirstTime(true);
    showChannelList();
    // The guide list failed: the notice, no programme screen, no second request.
    ASSERT_TRUE(telvixtest::waitFor([&] { return ProgressHUD::HUDForView(channel->view()) != nullptr; }));
    EXPECT_TRUE(driver.findByText(UIViewControllerTelvix::kNetworkErrorText));
    EXPECT_FALSE(channel->programViewController());
    // The platform's list is asked for only after the guide list has come, so a failure there ends
    // the chain.
    EXPECT_EQ(sent(IptvStandIn::kOrbiskListPath), 0u);
    // The notice takes itself down; after 2.1 s it has to be gone without any tap.
    driver.wait(2.1);
    EXPECT_FALSE(ProgressHUD::HUDForView(channel->view()));

    auto first = withAddress(server.url("/media/live.m3u8"));
    channel->PlayVideoWithTitleIsStreaming(first, "Kestal卫视", true);
    settle();
    auto question = alert();
    ASSERT_TRUE(question);
    EXPECT_EQ(question->tag(), ChannelViewController::kFirstPlayAlertTag);
    EXPECT_EQ(question->title(), "Zorvel");
    EXPECT_EQ(question->message(), ChannelViewController::kMobileDataMessage);
    // Stopping must keep the address from the player altogether, not just pause it, so both the
    // address and the playing flag are checked.
    ASSERT_TRUE(driver.answerAlert("停止播放"));
    EXPECT_TRUE(channel->avplayerView()->videoUrlStr().empty());
    EXPECT_FALSE(channel->avplayerView()->playTvProgram());

    // The same call again now plays at once: asking used the first-time flag up, even though the
    // answer was to stop.
    channel->PlayVideoWithTitleIsStreaming(first, "Kestal卫视", true);
    settle();
    EXPECT_FALSE(alert());
    EXPECT_EQ(channel->avplayerView()->videoUrlStr(), first->programUrl);

    // A programme the platform gave no address plays nothing and says so.
    channel->PlayVideoWithTitleIsStreaming(withAddress(""), "频道", false);
    settle();
    EXPECT_TRUE(driver.findByText(UIViewControllerTelvix::kNetworkErrorText));
    // The player keeps the previous programme's address, so a programme without one does not
    // interrupt what was playing.
    EXPECT_EQ(channel->avplayerView()->videoUrlStr(), first->programUrl);
}

TEST_F(TelvixLiveTest, ContinuingTheFirstPlayQuestionPlaysTheProgramme) {
    server.setRawReplies(IptvStandIn::kChannelsPath, {Reply::text(500, "down")});
    Reachability::setStatusOverride(ReachabilityStatus::Cellular);
    TelvixGlobals::sharedInstance().setIsFirstTime(true);
    showChannelList();
    auto first = withAddress(server.url("/media/live.m3u8"));
    channel->PlayVideoWithTitleIsStreaming(first, "Kestal卫视", true);
    settle();
    // The counterpart of the stop answer: the programme waits behind the question and starts from
    // the answer, with no second call by the test.
    ASSERT_TRUE(driver.answerAlert("继续播放"));
    EXPECT_EQ(channel->avplayerView()->videoUrlStr(), first->programUrl);
}

TEST_F(TelvixLiveTest, RegainingWifiWhileIdleReplaysTheLastAddress) {
    server.setRawReplies(IptvStandIn::kChannelsPath, {Reply::text(500, "down")});
    showChannelList();
    channel->PlayVideoWithTitleIsStreaming(withAddress(server.url("/media/live.m3u8")), "Kestal卫视", true);
    settle();
    ASSERT_TRUE(channel->avplayerView()->currentPlayer());
    // Drops the player but not the remembered address. That pair, no player and a known address,
    // is the idle state in which returning WiFi starts playback again.
    channel->destoryAVPlayer();
    EXPECT_FALSE(channel->avplayerView()->currentPlayer());
    // The loss has to be noticed before WiFi comes back, hence the wait for its alert: the monitor
    // reports changes, and the status was WiFi to begin with.
    Reachability::setStatusOverride(ReachabilityStatus::None);
    ASSERT_TRUE(telvixtest::waitFor([&] { return alert() != nullptr; }));
    EXPECT_EQ(alert()->message(), ChannelViewController::kNoNetworkMessage);
    Reachability::setStatusOverride(ReachabilityStatus::WiFi);
    ASSERT_TRUE(telvixtest::waitFor([&] { return channel->avplayerView()->currentPlayer() != nullptr; }));
    EXPECT_EQ(channel->avplayerView()->videoUrlStr(), server.url("/media/live.m3u8"));
}

TEST_F(TelvixLiveTest, TheHelpOverlayShowsOncePerInstallation) {
    server.setRawReplies(IptvStandIn::kChannelsPath, {Reply::text(500, "down")});
    // Undoes what SetUp stored, so this run counts as the first one after installation.
    UserDefaults::standard().removeObjectForKey(ChannelViewController::kHelpShownKey);
    showChannelList();
    auto help = channel->helpView();
    ASSERT_TRUE(help);
    // The overlay hangs on the window, not on the channel screen's view, so it covers whatever
    // else the window shows.
    EXPECT_EQ(help->superview(), window);
    EXPECT_EQ(help->image(), Image::named(ChannelViewController::kHelpImage));
    // The key is written when the overlay is shown, not when it is dismissed, so leaving without a
    // tap does not bring it back.
    EXPECT_TRUE(UserDefaults::standard().boolForKey(ChannelViewController::kHelpShownKey));
    ASSERT_TRUE(driver.tap(help));
    settle();
    // After the tap the view is transparent and takes no touches, so the list beneath can be used
    // again.
    EXPECT_EQ(help->alpha(), 0);
    EXPECT_FALSE(help->isUserInteractionEnabled());
    // Calling view() loads the second screen, which is the moment the key is read.
    auto again = std::make_shared<ChannelViewController>();
    again->view();
    EXPECT_FALSE(again->helpView());
}

// ---- the programme screen ----

TEST_F(TelvixLiveTest, AGuideProgrammeGoesToTheDelegateWithoutARequest) {
    // The look-back days come second, so they lend their addresses to the guide's.
    Reply box = Reply::json(Value::array({Value{{"playDate", "1488758400"},
                                                {"programs", Value::array({Value{{"programId", 9}, {"programUrl", "box-url"}}})}}}));
    // One day with one programme: only the first position has an address to lend. Its date and id
    // play no part in the pairing.
    server.setRawReplies(IptvStandIn::kBoxDaysPath, {box});
    // Holding this answer back shows that the guide's programme starts without waiting for the
    // look-back list.
    auto boxDays = server.holdNext([](const httplib::Request& r) { return r.path == IptvStandIn::kBoxDaysPath; });
    showProgrammes(kestal());
    auto overlay = loadingOverlay();
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->labelText(), ProgramViewController::kLoadingText);
    ASSERT_TRUE(telvixtest::waitFor([&] { return recorder->calls.size() == 1 && !loadingOverlay(); }));
    const auto& call = recorder->calls[0];
    EXPECT_EQ(call.title, "Kestal卫视");
    EXPECT_EQ(call.program->programName, "晚间新闻");
    EXPECT_EQ(call.program->uuid, "kestal-1");
    EXPECT_FALSE(call.live);
    EXPECT_EQ(program->title(), "Kestal卫视");
    // A guide programme brings its own address, so neither the live nor the replay request of the
    // video platform may go out.
    EXPECT_EQ(sent(IptvStandIn::kPushUserInfoPath) + sent(IptvStandIn::kPlayBackPath), 0u);
    EXPECT_EQ(LocalTVStationManager::sharedInstance().visitedStations().size(), 1u);
    // By position: the oldest day's first programme.
    boxDays->release();
    ASSERT_TRUE(telvixtest::waitFor([&] { return !program->boxDateArray().empty(); }));
    EXPECT_EQ(program->tvDateArray()->front().programs[0].boxProgramUrl, "box-url");
    // The look-back answer has no entry for the last day, so nothing is lent there and the field
    // stays unset.
    EXPECT_FALSE(program->tvDateArray()->back().programs[0].boxProgramUrl);
}

TEST_F(TelvixLiveTest, TheListIsFetchedAgainOnlyMoreThanFiveMinutesLater) {
    // Fixes the clock, so that the age of the list grows only by the steps made below.
    Clock::setNow(Date::now());
    showProgrammes(kestal());
    ASSERT_TRUE(telvixtest::waitFor([&] { return program->lastRefreshDate() && !program->boxDateArray().empty(); }));
    // The list's age is set to exactly zero, and the short run lets requests still under way
    // arrive before they are counted.
    program->setLastRefreshDate(Clock::now());
    RunLoop::main().runFor(std::chrono::milliseconds(30));
    std::size_t asked = sent(IptvStandIn::kDaysPath);
    // Exactly 300 s is not yet more than five minutes, so appearing again asks nothing. One more
    // second makes it 301, and one request follows.
    Clock::advance(300);
    program->viewDidAppear(false);
    RunLoop::main().runFor(std::chrono::milliseconds(100));
    EXPECT_EQ(sent(IptvStandIn::kDaysPath), asked);
    Clock::advance(1);
    program->viewDidAppear(false);
    ASSERT_TRUE(telvixtest::waitFor([&] { return sent(IptvStandIn::kDaysPath) == asked + 1; }));
    // Without overlay, and the look-back list is not asked again.
    EXPECT_FALSE(loadingOverlay());
    EXPECT_EQ(sent(IptvStandIn::kBoxDaysPath), 1u);
}

TEST_F(TelvixLiveTest, AVideoPlatformProgrammeAsksForItsLiveOrReplayAddress) {
    // Must be set before the screen is shown: 09:30 lies within the 09:00 to 10:00 programme,
    // which makes that one live and the one before it ended.
    Clock::setNow(todayAt("09:30"));
    showProgrammes(orbiskEntry());
    ASSERT_TRUE(telvixtest::waitFor([&] { return recorder->calls.size() == 1 && !loadingOverlay(); }));
    // On air from 09:00 to 10:00: the live address, two requests.
    auto first = server.decoded(IptvStandIn::kPushUserInfoPath);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].fields, (Value{{"partnerid", "3969079"}, {"channelid", "ob-101"}, {"contentid", "c101"},
                                      {"productid", "0404621715"}, {"ratelevel", "4"}}));
    // The second request goes to the `playurl` in the first answer and is the one that carries the
    // subscriber's number.
    auto second = server.decoded(IptvStandIn::kPlayUrlPath);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].fields, (Value{{"Id_type", "1"}, {"ipaddress", "127.0.0.1"}, {"nettype", "5"},
                                       {"userid", "13800000000"}}));
    // For a platform channel the title is the programme's name, while a guide station passes the
    // station's name.
    EXPECT_EQ(recorder->calls[0].title, "节目9");
    EXPECT_TRUE(recorder->calls[0].live);
    EXPECT_EQ(recorder->calls[0].program->programUrl, server.url(IptvStandIn::kLiveStreamPath));
    // Only guide stations are remembered as visited; a platform channel leaves the list empty.
    EXPECT_TRUE(LocalTVStationManager::sharedInstance().visitedStations().empty());

    // 08:00 to 09:00 has ended: one replay request with all eleven entries.
    auto page = program->detailDateController()->contentsArray().at(0);
    ASSERT_TRUE(page);
    auto table = page->tableView();
    // The page lists the latest programme first, so of its three rows, row 2 is the oldest, 08:00
    // to 09:00.
    ASSERT_EQ(page->programs().size(), 3u);
    server.setRawReplies(IptvStandIn::kPlayBackPath,
                         {Reply::json(Value{{"resultcode", "0"}, {"playurl", server.url("/media/replay.m3u8")}})});
    // Catches the request and keeps its answer back, which gives the test time to see the overlay
    // while the address is being fetched.
    auto playBack = server.holdNext([](const httplib::Request& r) { return r.path == IptvStandIn::kPlayBackPath; });
    ASSERT_TRUE(driver.tapRow(table, {0, 2}));
    ASSERT_TRUE(telvixtest::waitFor([&] { return playBack->caught(); }));
    ASSERT_TRUE(loadingOverlay());  // until the answer
    playBack->release();
    ASSERT_TRUE(telvixtest::waitFor([&] { return recorder->calls.size() == 2 && !loadingOverlay(); }));
    auto replay = server.decoded(IptvStandIn::kPlayBackPath);
    ASSERT_EQ(replay.size(), 1u);
    std::string day = DateFormatter("yyyyMMdd").stringFromDate(Date::now());
    // The eleven are the five fields of the first live request, the four of the second, and the
    // programme's begin and end. Those are the day followed by hours, minutes and seconds, so
    // 08:00 becomes "080000".
    EXPECT_EQ(replay[0].fields, (Value{{"partnerid", "3969079"}, {"channelid", "ob-101"}, {"contentid", "c101"},
                                       {"productid", "0404621715"}, {"ratelevel", "4"}, {"Id_type", "1"},
                                       {"userid", "13800000000"}, {"nettype", "5"}, {"ipaddress", "127.0.0.1"},
                                       {"playbackbegin", day + "080000"}, {"playbackend", day + "090000"}}));
    EXPECT_EQ(recorder->calls[1].program->programUrl, server.url("/media/replay.m3u8"));
    EXPECT_EQ(recorder->calls[1].title, "节目8");

    // A reply without "playurl" still reaches the delegate, without an address.
    server.clearReplies();
    // The earlier raw reply has to be cleared first, or it could still answer with an address.
    server.setReply(IptvStandIn::kPlayBackPath, Value{{"resultcode", "0"}});
    ASSERT_TRUE(driver.tapRow(table, {0, 2}));
    ASSERT_TRUE(telvixtest::waitFor([&] { return recorder->calls.size() == 3; }));
    EXPECT_FALSE(recorder->calls[2].program->programUrl);
}

TEST_F(TelvixLiveTest, TheSubscribersNumberIsNotSentOverPlainHttp) {
    Clock::setNow(todayAt("09:30"));
    // The first request succeeds, but the address it returns for the second one is plain HTTP. The
    // screen has to give up there, show the notice and take the loading overlay down.
    server.setReply(IptvStandIn::kPushUserInfoPath, Value{{"resultcode", "0"}, {"playurl", "http://127.0.0.1:9/playurl"}});
    showProgrammes(orbiskEntry());
    ASSERT_TRUE(telvixtest::waitFor([&] { return ProgressHUD::HUDForView(program->view()) != nullptr; }));
    EXPECT_TRUE(recorder->calls.empty());
    EXPECT_FALSE(loadingOverlay());
    // A replay sends the number in its body: not to a plain-HTTP platform either.
    Settings::shared().set("telvix.video_api_base_url", "http://127.0.0.1:9/video");
    // Without an address of its own and with its end long past, the programme can only be started
    // through a replay request.
    auto ended = withAddress("");
    ended->startTime = "2000-01-01 08:00";
    ended->endTime = "2000-01-01 09:00";
    program->p_playProgramInListFromUI(ended, {ended}, true);
    // Leaves time for a request or a delegate call that must not come; checking at once would
    // prove nothing.
    RunLoop::main().runFor(std::chrono::milliseconds(50));
    EXPECT_TRUE(recorder->calls.empty());
    EXPECT_EQ(sent(IptvStandIn::kPlayBackPath), 0u);
}

TEST_F(TelvixLiveTest, NextAndPreviousFollowTheListAsShown) {
    showProgrammes(kestal());
    // Waits for the programme the screen starts by itself, which would otherwise arrive later and
    // replace the one set below.
    ASSERT_TRUE(telvixtest::waitFor([&] { return recorder->calls.size() == 1; }));
    auto a = withAddress("a"), b = withAddress("b"), c = withAddress("c");
    a->urlType = b->urlType = "replay";
    c->objecttType = "0";  // a guide programme that is neither live nor replayable
    // Next means the following entry of the list handed in here, not the later broadcast: from a,
    // next is b, and there is nothing before it.
    program->p_playProgramInListFromUI(a, {a, b, c}, true);
    EXPECT_TRUE(program->hasNextVideo());
    EXPECT_FALSE(program->hasPrevVideo());
    program->playNextVideo();
    EXPECT_EQ(program->currentPlayingProgram(), b);
    EXPECT_TRUE(program->hasPrevVideo());
    EXPECT_FALSE(program->hasNextVideo());  // c cannot be watched
    // playNextVideo() does not consult hasNextVideo(); callers that want to skip unwatchable
    // programmes have to ask first.
    program->playNextVideo();
    EXPECT_EQ(program->currentPlayingProgram(), c);  // played without asking
    EXPECT_FALSE(program->hasNextVideo());
    // A programme that is not in its list has no position, so it has neither a next nor a previous
    // one, even though the list is not empty.
    program->p_playProgramInListFromUI(withAddress("x"), {a, b}, true);
    EXPECT_FALSE(program->hasNextVideo());
    EXPECT_FALSE(program->hasPrevVideo());
}

// ---- the date pager and its day lists ----

TEST_F(TelvixLiveTest, SevenDaysShowTodayFirstAndStartItsProgramme) {
    // The pager stands alone here, with no programme screen around it, so its pick is seen only
    // through the notification.
    auto pager = std::make_shared<TVDetailDateViewController>();
    window->setRootViewController(pager);
    settle();
    pager->setTvDateListArray(sevenDays());
    settle();
    ASSERT_EQ(pager->numberOfTabs(), 7u);
    EXPECT_EQ(pager->selectedIndex(), 0u);
    EXPECT_EQ(pager->valueForOption(ViewPagerOption::TabWidth), pager->view()->bounds().width() / 4);
    // The days went in oldest first, so today as tab 0 shows that the pager reverses them.
    auto today = std::dynamic_pointer_cast<TelvixDateView>(pager->tabViewAtIndex(0));
    ASSERT_TRUE(today);
    EXPECT_EQ(today->weekdayLabel()->text(), "今天");
    // The date view keeps its own width, 320 / 7 or about 45.71, apart from the quarter of the
    // screen that the tab option reports. Compared with a tolerance because of rounding.
    EXPECT_NEAR(today->frame().width(), 320.0 / 7, 1e-4);
    EXPECT_EQ(today->dateLabel()->textColor(), Color::rgb(72, 168, 218));
    EXPECT_EQ(today->weekdayLabel()->textColor(), Color::rgb(72, 168, 218));
    auto other = std::dynamic_pointer_cast<TelvixDateView>(pager->tabViewAtIndex(3));
    EXPECT_EQ(other->dateLabel()->textColor(), Color::rgb(159, 177, 206));
    // Today's programmes latest first: the first watchable one is the one on air.
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].video->programName, "正在播");
    EXPECT_EQ(posted[0].videoList.size(), 3u);
    EXPECT_EQ(posted[0].videoList[0]->programName, "稍后");

    // Three days after seven: seven cached tab views, three tabs of the new days.
    auto three = sevenDays();
    // Drops the four oldest days. What is left is two days back, yesterday and today, with today
    // still last.
    three.erase(three.begin(), three.begin() + 4);
    pager->setTvDateListArray(three);
    EXPECT_EQ(pager->numberOfTabs(), 3u);
    // Tab views are kept for reuse and not trimmed, so the number of tabs has to be taken from the
    // days and not from this array.
    EXPECT_EQ(pager->menusArray().size(), 7u);
    EXPECT_EQ(std::dynamic_pointer_cast<TelvixDateView>(pager->tabViewAtIndex(0))->weekdayLabel()->text(), "今天");
    // An empty list must also bring the selection back to 0, so that no index points past the end.
    pager->setTvDateListArray({});
    EXPECT_EQ(pager->numberOfTabs(), 0u);
    EXPECT_EQ(pager->selectedIndex(), 0u);
}

TEST_F(TelvixLiveTest, APageKeepsItsSelectedRowOrStartsItsFirstWatchableProgramme) {
    auto page = std::make_shared<TVDetailProgramListViewController>();
    window->setRootViewController(page);
    settle();
    // Makes p0 to p(n-1), each starting 1000 s after the one before. With the latest on top,
    // p(n-1) is in row 0 and the unwatchable p0 in the last row.
    auto day = [](int n) {
        std::vector<TVProgram> programmes;
        for (int i = 0; i < n; ++i)
            programmes.push_back(TVProgram::modelObjectWithDictionary(guideProgramme(i, "p" + std::to_string(i), 1000.0 * i,
                                                                                     i == 0 ? "" : "replay")));
        return programmes;
    };
    page->setPrograms(day(8));
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].video->programName, "p7");
    auto table = page->tableView();
    table->selectRowAtIndexPathAnimatedScrollPosition(IndexPath{0, 5}, false, TableViewScrollPosition::None);
    // Row 5 still exists among seven, so it stays selected and nothing is posted. The row is kept,
    // not the programme: it held p2 among eight and holds p1 now.
    page->setPrograms(day(7));
    EXPECT_EQ(posted.size(), 1u);
    EXPECT_EQ(table->indexPathForSelectedRow()->row, 5);
    // Five programmes end at row 4, so the selected row is gone and the page starts over with its
    // first watchable programme, p4 in row 0.
    page->setPrograms(day(5));
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(table->indexPathForSelectedRow()->row, 0);
    // The last row (p0) can be neither played nor replayed: grey, no selection colour, no notification.
    table->scrollRectToVisibleAnimated(table->rectForRowAtIndexPath({0, 4}), false);
    settle();
    auto cell = std::dynamic_pointer_cast<ProgramCell>(table->cellForRowAtIndexPath({0, 4}));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->nameLabel()->textColor(), Color::lightGray());
    EXPECT_EQ(cell->unPlayImg()->image(), Image::named(ProgramCell::kUnplayableImage));
    EXPECT_EQ(cell->selectionStyle(), TableViewCellSelectionStyle::None);
    // The outcome of the tap itself is left unchecked; what counts is that `posted` does not grow.
    driver.tapRow(table, {0, 4});
    EXPECT_EQ(posted.size(), 2u);
    auto playable = std::dynamic_pointer_cast<ProgramCell>(table->cellForRowAtIndexPath({0, 3}));
    EXPECT_EQ(playable->nameLabel()->textColor(), Color::black());
    EXPECT_EQ(playable->unPlayImg()->image(), Image::named(ProgramCell::kPlayableImage));
    // The shown programme is highlighted again once the page has appeared, found by identity.
    page->selectProgram(page->programs()[2]);
    EXPECT_EQ(table->indexPathForSelectedRow()->row, 2);
}

// ---- the programme player host ----

class ProgramHost : public BaseProgramViewController {
public:
    // The base class loads first, then gets the two containers it works with. The picture is 320
    // by 180 from y = 64, so the details begin at 64 + 180 = 244.
    void viewDidLoad() override {
        BaseProgramViewController::viewDidLoad();
        video = std::make_shared<View>(Rect{0, 64, 320, 180});
        auto detail = std::make_shared<View>(Rect{0, 244, 320, 324});
        view()->addSubview(video);
        view()->addSubview(detail);
        setVideoContainerView(video);
        setDetailContainerView(detail);
    }
    std::shared_ptr<View> video;
};

TEST_F(TelvixLiveTest, TheProgrammeHostPlaysInFullScreenAndEndsOrFailsAtOnce) {
    auto programHost = std::make_shared<ProgramHost>();
    push(programHost);
    TVProgram p;
    p.programName = "晚间新闻";
    p.urlType = "play";
    programHost->playVideoAndTitleAndTVProgramIsStreaming(server.url(IptvStandIn::kLiveStreamPath), "Kestal卫视", p,
                                                          true);
    settle();
    auto kit = programHost->videoPlayerViewController();
    EXPECT_TRUE(kit->fullScreenModeToggled());
    // The two labels swap what the arguments suggest: the programme's name is the headline, and
    // the title passed in, here the station, goes to the detail line.
    EXPECT_EQ(kit->videoPlayerView()->titleLabel->text(), "晚间新闻");
    EXPECT_EQ(kit->videoPlayerView()->detailLabel->text(), "Kestal卫视");
    programHost->playFinished();
    // Checked before settling, as the player has to go within the call itself; leaving full screen
    // may take until the loop has run.
    EXPECT_FALSE(programHost->hasVideoPlayer());
    settle();
    // Full screen is left with the player, not kept empty.
    EXPECT_FALSE(nav->presentedViewController());

    programHost->playVideoAndTitleAndTVProgramIsStreaming(server.url(IptvStandIn::kLiveStreamPath), "Kestal卫视", p,
                                                          true);
    settle();
    // Unlike finishing, a failure shows a message and keeps the player, which is why
    // playFinished() still has one to remove below.
    programHost->playFailed();
    settle();
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->message(), BaseProgramViewController::kPlayErrorMessage);
    EXPECT_FALSE(programHost->playDidFailed());
    EXPECT_TRUE(programHost->hasVideoPlayer());
    programHost->playFinished();
    programHost->playFinished();  // without a player only the flag
    EXPECT_TRUE(programHost->playDidFinished());
}

}  // namespace
