#include <gtest/gtest.h>

#include "TelvixLibrary/TelvixConstants.h"
#include "TelvixLibrary/live/LiveViewController.h"
#include "TelvixLibrary/screens/FilmViewController.h"
#include "TelvixLibrary/screens/MainViewController.h"
#include "TelvixLibrary/screens/WebViewController.h"
#include "TelvixLibrary/tests/TelvixScreensTestSupport.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/kit/CarouselView.h"
#include "platform/ui/kit/ProgressHUD.h"
#include "platform/ui/kit/RefreshControl.h"

using namespace platform;
using sandbox::IptvStandIn;
using sandbox::Reply;

namespace {

// The path down to the menus is there but holds no entry, unlike a reply in which the path itself
// is missing.
const std::string kEmptyList = "<result><menuCollection><menus></menus></menuCollection></result>";

// Sets the content type to XML in UTF-8, since the bodies in these tests carry Chinese names.
Reply xml(const std::string& body) {
    Reply r = Reply::text(200, body);
    r.contentType = "text/xml; charset=utf-8";
    return r;
}

// Builds a film reply with ids f1 to fn. With n of 1 there is a single menu element, which a
// reader of XML could take for an object instead of a list.
std::string films(int n) {
    std::string entries;
    for (int i = 1; i <= n; ++i)
        entries += "<menu><id>f" + std::to_string(i) + "</id><name>片" + std::to_string(i) + "</name></menu>";
    return "<result><menuCollection><menus>" + entries + "</menus></menuCollection></result>";
}

class TelvixHomeTest : public telvixtest::TelvixScreensTest {
protected:
    // Replaces the previous home on each call, so the helpers below speak of the latest one
    // opened.
    std::shared_ptr<MainViewController> openHome() {
        home = std::make_shared<MainViewController>();
        push(home);
        return home;
    }
    // Every box has its titles and the carousel is in.
    bool waitLoaded(std::size_t boxes = 6) {
        // The refresh also ends after a failed request, so the end of it alone would not prove
        // that the data came. Boxes, titles and carousel are checked as well.
        return telvixtest::waitFor([&] {
            if (home->boxesSource().size() != boxes || home->bannerSource().empty()) return false;
            for (const auto& b : home->boxesSource())
                if (b.videos.empty()) return false;
            return !home->refreshHeader()->isRefreshing();
        });
    }
    // With carousel entries the count is the number of boxes plus two: the carousel row and the
    // top row come first.
    long rows() { return home->tableView()->numberOfRowsInSection(0); }
    // A pull once the last refresh has drawn back.
    bool pull(const std::shared_ptr<TableView>& table) {
        settle();
        return driver.pullToRefresh(table);
    }
    std::shared_ptr<ViewController> top() { return nav->topViewController(); }
    // Returns the model the top screen was given. The reference points into that screen, so use it
    // before the screen is popped.
    const VideoDetailModel& pushedModel() {
        auto detail = std::dynamic_pointer_cast<VideoDetailModelReceiver>(top());
        EXPECT_TRUE(detail) << top()->className();
        // Static because a reference is returned. It lets the caller go on to its own check after
        // the expectation above has failed.
        static VideoDetailModel none;
        return detail ? detail->model() : none;
    }

    std::shared_ptr<MainViewController> home;
};

TEST_F(TelvixHomeTest, SevenMenusBuildSixBoxesEachAskingForThreeTitles) {
    openHome();
    ASSERT_TRUE(waitLoaded());
    std::vector<std::string> ids;
    for (const auto& b : home->boxesSource()) {
        ids.push_back(b.tid);
        EXPECT_EQ(b.height, 245);
        EXPECT_EQ(b.display_type, 2);
    }
    // The order matters as much as the ids: box i is shown in table row i + 2, and later tests
    // find a category by its row.
    EXPECT_EQ(ids, (std::vector<std::string>{"101", "102", "103", "104", "105", "106"}));
    auto menu = server.decoded(IptvStandIn::kMenuListPath);
    ASSERT_EQ(menu.size(), 1u);
    EXPECT_EQ(field(menu[0], "templateId"), "51000004");
    auto titles = server.decoded(IptvStandIn::kMovieListPath);
    ASSERT_EQ(titles.size(), 6u);
    for (const auto& t : titles) {
        EXPECT_EQ(field(t, "pageNumber"), "1");
        EXPECT_EQ(field(t, "pageSize"), "3");
        EXPECT_EQ(field(t, "templateId"), "51000004");
    }
    // Position 0 means that catgId is the first parameter of the raw query, not just present in
    // it.
    EXPECT_EQ(server.requests(IptvStandIn::kMovieListPath).front().query.find("catgId="), 0u);
    EXPECT_EQ(home->boxesSource()[0].videos.size(), 3u);
    // Six boxes, the carousel row and the top row make 8.
    EXPECT_EQ(rows(), 8);
    // The fixture's carousel: two entries, shown by their "image".
    EXPECT_EQ(home->headImageArray(), (std::vector<std::string>{server.url("/images/default.jpg"),
                                                                server.url("/images/startup.jpg")}));
    // Row 2 is the first box, after the carousel in row 0 and the top row in row 1. Cards within a
    // box are numbered from 1.
    auto cell = std::dynamic_pointer_cast<HomeVideoBoxCell>(home->tableView()->cellForRowAtIndexPath({0, 2}));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->titleLabel()->text(), "推荐");
    EXPECT_EQ(cell->cardView(1)->video()->tid, "m1");
}

TEST_F(TelvixHomeTest, OneMenuEntryAndOneTitleAreListsOfOne) {
    // The reply must be in place before the home opens, because opening sends the menu request.
    server.setRawReplies(IptvStandIn::kMenuListPath,
                         {xml("<result><menuCollection><menus><menu><id>107</id><name>少儿</name></menu></menus>"
                              "</menuCollection></result>")});
    openHome();
    ASSERT_TRUE(waitLoaded(1));
    EXPECT_EQ(home->boxesSource()[0].videos.size(), 1u);
    EXPECT_EQ(home->boxesSource()[0].videos[0].value("name", ""), "小熊");
    // One box plus the carousel row and the top row.
    EXPECT_EQ(rows(), 3);
}

TEST_F(TelvixHomeTest, WithoutCarouselEntriesTheTableShowsNothing) {
    // The carousel reply is well formed but empty, while the menu and the titles still come from
    // the fixture.
    server.setRawReplies(IptvStandIn::kRecommendListPath, {xml("<result><Menus></Menus></result>")});
    openHome();
    ASSERT_TRUE(telvixtest::waitFor([&] {
        return home->boxesSource().size() == 6 && !home->refreshHeader()->isRefreshing() &&
               sent(IptvStandIn::kRecommendListPath) == 1;
    }));
    // The wait above counts the carousel request, not the handling of its reply. This extra time
    // lets a late reply arrive before the empty result is checked.
    RunLoop::main().runFor(std::chrono::milliseconds(50));
    EXPECT_TRUE(home->bannerSource().empty());
    // Six boxes are loaded, yet without a carousel the row count falls to 0 instead of 7 or 8.
    EXPECT_EQ(rows(), 0);
}

TEST_F(TelvixHomeTest, BootActivitiesComeFirstAndOpenTheDetailAsThemselves) {
    auto& globals = TelvixGlobals::sharedInstance();
    // Both picture keys are filled so that the test shows which one wins: for a boot activity it
    // is imagePath, not image.
    Value activity{{"showImage", "1"}, {"flag", "activities"}, {"imagePath", "act.png"}, {"image", "no.png"}};
    globals.setActivitiesDict(activity);
    // The entry with showImage "0" is left out. One activity, one further activity and the
    // fixture's two entries make the 4 expected below.
    globals.setMoreActivitiesArr(Value::array({Value{{"showImage", "0"}, {"image", "hidden.png"}},
                                               Value{{"showImage", "1"}, {"phoneActivities", Value::array()},
                                                     {"imagePath", "phone.png"}, {"image", "no.png"}}}));
    openHome();
    ASSERT_TRUE(waitLoaded());
    ASSERT_EQ(home->bannerSource().size(), 4u);
    EXPECT_EQ(home->bannerSource()[0], activity);
    EXPECT_EQ(home->headImageArray()[0], "act.png");
    EXPECT_EQ(home->headImageArray()[1], "phone.png");
    EXPECT_EQ(home->headImageArray()[2], server.url("/images/default.jpg"));

    auto carousel = std::dynamic_pointer_cast<ImageScrollCell>(home->tableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(carousel);
    EXPECT_EQ(carousel->imageScrollView()->numberOfItems(), 4u);
    // The first carousel entry is the activity, and the detail page receives that dictionary
    // unchanged, not turned into a film model.
    carousel->imageScrollView()->onSelect(0);
    settle();
    EXPECT_EQ(std::get<Value>(pushedModel()), activity);
    nav->popViewControllerAnimated(false);
    settle();
    // Index 2 is the first catalogue entry, after the two activities. It reaches the detail page
    // as a VideosModel.
    carousel->imageScrollView()->onSelect(2);
    settle();
    const auto& model = pushedModel();
    ASSERT_TRUE(std::holds_alternative<VideosModel>(model));
    EXPECT_EQ(std::get<VideosModel>(model).tid, "m1");
    EXPECT_EQ(std::get<VideosModel>(model).name, "长城");
}

TEST_F(TelvixHomeTest, BoxesOpenTheDetailAndTheFilmList) {
    openHome();
    ASSERT_TRUE(waitLoaded());
    auto table = home->tableView();
    // Row 3 is the second box, category 102. It is scrolled into view so that its cell exists and
    // can be tapped.
    table->scrollRectToVisibleAnimated(table->rectForRowAtIndexPath({0, 3}), false);
    settle();
    auto cell = std::dynamic_pointer_cast<HomeVideoBoxCell>(table->cellForRowAtIndexPath({0, 3}));
    ASSERT_TRUE(cell);
    ASSERT_TRUE(driver.tap(cell->cardView(2))) << driver.lastFailure();
    EXPECT_EQ(std::get<VideosModel>(pushedModel()).tid, "m2");
    nav->popViewControllerAnimated(false);
    settle();
    // The same title stands in several boxes, so a match also has to have this cell among its
    // superviews. Otherwise the tap could open the list of another category.
    auto more = driver.find([&](const View& v) {
        if (v.outlineText() != HomeVideoBoxCell::kMoreTitle) return false;
        for (auto up = v.superview(); up; up = up->superview())
            if (up == cell) return true;
        return false;
    });
    ASSERT_TRUE(driver.tap(more)) << driver.lastFailure();
    auto list = std::dynamic_pointer_cast<FilmViewController>(top());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->catgid(), "102");
}

TEST_F(TelvixHomeTest, TheRefreshEndsWhateverTheMenuRepliesAndAPullAsksAgain) {
    struct Case {
        const char* name;
        std::vector<Reply> menu, titles;
    };
    for (auto& c : {Case{"failed menu", {Reply::text(500, "down")}, {}},
                    Case{"empty menu", {xml(kEmptyList)}, {}},
                    Case{"failed titles", {}, {Reply::text(500, "down")}}}) {
        // Replies and records are dropped before each case, so a failure set for one does not
        // reach the next and the counts start at zero.
        server.clearReplies();
        server.clearRecords();
        if (!c.menu.empty()) server.setRawReplies(IptvStandIn::kMenuListPath, c.menu);
        if (!c.titles.empty()) server.setRawReplies(IptvStandIn::kMovieListPath, c.titles);
        openHome();
        ASSERT_TRUE(telvixtest::waitFor([&] { return !home->refreshHeader()->isRefreshing(); })) << c.name;
        // The screen leaves the stack, but the fixture still holds it; the home of the last case
        // is pushed again after the loop.
        nav->popViewControllerAnimated(false);
        settle();
    }
    // The last home kept its six boxes without titles; a pull fetches them again.
    server.clearReplies();
    push(home);
    ASSERT_TRUE(pull(home->tableView()));
    ASSERT_TRUE(waitLoaded());
    // The records were last cleared at the start of the third case. One request came from opening
    // that home and one from the pull; pushing it again sent none.
    EXPECT_EQ(sent(IptvStandIn::kMenuListPath), 2u);
}

TEST_F(TelvixHomeTest, BackLeavesTheModuleAndTakesTheLogoAlong) {
    // The module flag is what brings the back button that this test taps.
    TelvixGlobals::sharedInstance().setTest(true);
    // An extra screen between the host and the home tells leaving the module from going back by
    // one: a single pop would end here, not at the host.
    auto start = std::make_shared<ViewController>();
    push(start);
    openHome();
    auto bar = nav->navigationBar();
    // The logo belongs to the navigation bar, which the pushed screens share, so it is looked up
    // there by its tag.
    auto logo = bar->viewWithTag(BaseViewPagerController::kBarLogoTag);
    ASSERT_TRUE(logo);
    EXPECT_FALSE(logo->isHidden());
    // A second video screen finds the logo there and adds none.
    push(std::make_shared<FilmViewController>());
    long logos = 0;
    for (const auto& v : bar->subviews()) logos += v->tag() == BaseViewPagerController::kBarLogoTag;
    EXPECT_EQ(logos, 1);
    // The film list is popped first and the logo must survive that, since the home below it still
    // uses it.
    nav->popViewControllerAnimated(false);
    settle();
    ASSERT_TRUE(driver.tap(driver.findByAccessibilityLabel("back")));
    EXPECT_EQ(top(), host);
    EXPECT_FALSE(bar->viewWithTag(BaseViewPagerController::kBarLogoTag));
}

// ---- the video screens' bar and the pager bases ----

TEST_F(TelvixHomeTest, TheBarButtonsFollowTheModuleAndTheGiftSwitch) {
    auto& globals = TelvixGlobals::sharedInstance();
    struct Case {
        bool test;
        std::optional<std::string> flow;
        bool back, gift;
    };
    // The back button follows the module flag alone. The gift needs the flag and the flow switch
    // at "1": with the flag off, "1" shows nothing, and an unset switch acts like "0".
    for (const auto& c : {Case{false, "1", false, false}, Case{true, std::nullopt, true, false},
                          Case{true, "0", true, false}, Case{true, "1", true, true}}) {
        globals.setTest(c.test);
        globals.setDuvaFlow(c.flow);
        auto list = std::make_shared<FilmViewController>();
        push(list);
        auto item = list->navigationItem();
        EXPECT_EQ(!item->leftBarButtonItems().empty(), c.back) << c.test << c.flow.value_or("-");
        EXPECT_EQ(item->rightBarButtonItem() != nullptr, c.gift) << c.test << c.flow.value_or("-");
        EXPECT_FALSE(nav->interactivePopGestureRecognizer()->isEnabled());
        if (c.gift) {
            auto gift = std::dynamic_pointer_cast<Button>(item->rightBarButtonItem()->customView());
            auto back = std::dynamic_pointer_cast<Button>(item->leftBarButtonItems()[0]->customView());
            // The two buttons react to different events: the gift as soon as the finger goes down,
            // the back button when it lifts inside. Swapping the events would still pass a simple
            // tap test.
            EXPECT_TRUE(gift->hasActionsForControlEvents(ControlEventTouchDown));
            EXPECT_FALSE(gift->hasActionsForControlEvents(ControlEventTouchUpInside));
            EXPECT_TRUE(back->hasActionsForControlEvents(ControlEventTouchUpInside));
            EXPECT_FALSE(back->hasActionsForControlEvents(ControlEventTouchDown));
            EXPECT_EQ(gift->frame().size, (Size{22, 22}));
            ASSERT_TRUE(driver.tap(gift));
            EXPECT_STREQ(top()->className(), "NetRaidersViewController");
            nav->popViewControllerAnimated(false);
            settle();
            // The film list keeps the plain back: one screen.
            ASSERT_TRUE(driver.tap(back));
            EXPECT_EQ(top(), host);
        }
        // The cases without a gift leave the list on the stack, so each round returns to the host
        // before the next push.
        nav->popToRootViewControllerAnimated(false);
        settle();
    }
}

TEST_F(TelvixHomeTest, PagerBasesAnswerTheirTabsAndColours) {
    auto list = std::make_shared<FilmViewController>();
    push(list);
    // No titles: no tab, and the strip is 36 high on dark blue.
    EXPECT_EQ(list->numberOfTabs(), 0u);
    EXPECT_EQ(list->tabsView()->frame().height(), 36);
    EXPECT_EQ(list->tabsView()->backgroundColor(), Color::rgb(1, 26, 65));
    // With no tabs to share the width, the fixed value 128 is given.
    EXPECT_EQ(list->valueForOption(ViewPagerOption::TabWidth), 128);

    list->setMenuTitlesArray({"一", "二", "三"});
    EXPECT_EQ(list->numberOfTabs(), 3u);
    // Three tabs split the 320-point screen evenly, about 106.67 each.
    EXPECT_EQ(list->valueForOption(ViewPagerOption::TabWidth), 320.0 / 3);
    // Fetches the tab view again at each use, so the colour read is the one after the latest
    // selection.
    auto label = [&](std::size_t i) { return std::dynamic_pointer_cast<Label>(list->tabViewAtIndex(i)); };
    // One selected colour: a tab beyond it is highlighted in the default selected colour.
    EXPECT_EQ(label(0)->textColor(), TelvixConstants::titleColorForSelectedText());
    // The colour list is matched by tab index. With one entry, tab 0 turns red when selected,
    // while tab 2 has no entry and falls back to the default selected colour.
    list->setMenusColorArray({Color::rgb(255, 0, 0)});
    list->selectTabAtIndex(2);
    EXPECT_EQ(label(2)->textColor(), TelvixConstants::titleColorForSelectedText());
    EXPECT_EQ(label(0)->textColor(), TelvixConstants::titleColorForDefaultText());
    list->selectTabAtIndex(0);
    EXPECT_EQ(label(0)->textColor(), Color::rgb(255, 0, 0));
    // Removing the titles also empties the menus and the pages, so no page is left without a tab.
    list->setMenuTitlesArray({});
    EXPECT_EQ(list->numberOfTabs(), 0u);
    EXPECT_TRUE(list->menusArray().empty());
    EXPECT_TRUE(list->contentsArray().empty());
}

TEST_F(TelvixHomeTest, TheLivePagerHasOnePageWithoutStrip) {
    auto live = std::make_shared<LiveViewController>();
    // Set before the push so that it is in place while the screens load. It is removed at the end
    // because standard defaults are shared with other tests.
    UserDefaults::standard().setBoolForKey(true, "channelHelp");
    push(live);
    EXPECT_EQ(live->menuTitlesArray(), std::vector<std::string>{LiveViewController::kPageTitle});
    EXPECT_EQ(live->numberOfTabs(), 1u);
    // A tab height of 0 hides the strip while the pager still counts its single page as a tab.
    EXPECT_EQ(live->valueForOption(ViewPagerOption::TabHeight), 0);
    EXPECT_EQ(live->valueForOption(ViewPagerOption::IndicatorAsImage), 1);
    EXPECT_EQ(live->tabsView()->frame().height(), 0);
    EXPECT_STREQ(live->contentsArray()[0]->className(), "ChannelViewController");
    UserDefaults::standard().removeObjectForKey("channelHelp");
}

// ---- the top row ----

TEST_F(TelvixHomeTest, TheTopRowFollowsTheAreaSwitches) {
    // The width is set before the home opens, since the positions checked below depend on it.
    telvixtest::setScreenWidth(360);
    auto& globals = TelvixGlobals::sharedInstance();
    globals.setOrbiskMusicArea("https://127.0.0.1/music");
    struct Case {
        std::optional<std::string> music, partner;
        double height;
        bool musicShown, partnerShown, partnerMoved;
    };
    // With both areas off the row is 50 high; one or both double it to 100. A partner button that
    // stands alone moves to the left margin at x 15, where the music button would be.
    for (const auto& c : {Case{std::nullopt, "0", 50, false, false, false}, Case{"1", "1", 100, true, true, false},
                          Case{std::nullopt, "1", 100, false, true, true}}) {
        globals.setOrbiskMusicShow(c.music);
        globals.setYoukuShow(c.partner);
        openHome();
        ASSERT_TRUE(waitLoaded());
        auto row = std::dynamic_pointer_cast<TopTypeCell>(home->tableView()->cellForRowAtIndexPath({0, 1}));
        ASSERT_TRUE(row);
        EXPECT_EQ(home->tableView()->rectForRowAtIndexPath({0, 1}).height(), c.height);
        EXPECT_EQ(!row->orbiskButton()->isHidden(), c.musicShown);
        EXPECT_EQ(!row->youkuButton()->isHidden(), c.partnerShown);
        // This also holds for a hidden button: the first case expects it not to have moved.
        EXPECT_EQ(row->youkuButton()->frame().x() == 15, c.partnerMoved);
        EXPECT_TRUE(row->clipsToBounds());
        nav->popToRootViewControllerAnimated(false);
        settle();
    }
    // The last case left the music switch unset and the partner switch at "1", so both areas show
    // from here on.
    globals.setOrbiskMusicShow("1");
    openHome();
    ASSERT_TRUE(waitLoaded());
    auto row = std::dynamic_pointer_cast<TopTypeCell>(home->tableView()->cellForRowAtIndexPath({0, 1}));
    EXPECT_EQ(row->liveButton()->frame(), Rect(15, 0, 150, 50));
    // 360 wide less a margin of 15 and a width of 150 gives 195, which mirrors the live button at
    // the left.
    EXPECT_EQ(row->filmButton()->frame().x(), 195);
    // The second line starts one point below the 50-point first line.
    EXPECT_EQ(row->orbiskButton()->frame().y(), 51);

    // The films entry opens the category of "高清电影" (the fixture's second box).
    ASSERT_TRUE(driver.tapText("影视大片")) << driver.lastFailure();
    EXPECT_EQ(std::dynamic_pointer_cast<FilmViewController>(top())->catgid(), "102");
    nav->popViewControllerAnimated(false);
    settle();
    ASSERT_TRUE(driver.tapText("音乐专区"));
    EXPECT_EQ(std::dynamic_pointer_cast<WebViewController>(top())->urlPath(), "https://127.0.0.1/music");
    nav->popViewControllerAnimated(false);
    settle();
    ASSERT_TRUE(driver.tapText("电视直播"));
    EXPECT_STREQ(top()->className(), "LiveViewController");
}

TEST_F(TelvixHomeTest, WithoutAFilmsBoxTheFilmsEntryOpensTheListWithoutCategory) {
    // No box here has the name that the films entry looks for, yet the entry must still open the
    // list.
    server.setRawReplies(IptvStandIn::kMenuListPath,
                         {xml("<result><menuCollection><menus><menu><id>9</id><name>新闻</name></menu></menus>"
                              "</menuCollection></result>")});
    openHome();
    ASSERT_TRUE(waitLoaded(1));
    ASSERT_TRUE(driver.tapText("影视大片"));
    auto list = std::dynamic_pointer_cast<FilmViewController>(top());
    ASSERT_TRUE(list);
    // The category is an empty optional, not an empty string or the id of the box that is present.
    EXPECT_FALSE(list->catgid());
}

// ---- the content cells ----

TEST_F(TelvixHomeTest, CellsScaleWithTheScreen) {
    // Cells take the screen width while they are built, so the width comes first and a new cell is
    // made after each change.
    telvixtest::setScreenWidth(414);
    auto carousel = ImageScrollCell::initWithStyleReuseIdentifier(TableViewCellStyle::Default, "c");
    EXPECT_DOUBLE_EQ(carousel->imageScrollView()->frame().height(), 207);
    auto row = HomeVideoBoxCell::initWithStyleReuseIdentifier(TableViewCellStyle::Default, "v");
    // The heights grow with the width: 230 is 200 times 414/360, and the container's 276 is 240
    // times the same factor.
    EXPECT_DOUBLE_EQ(row->cardView(1)->frame().height(), 230);
    EXPECT_DOUBLE_EQ(row->containerView()->frame().height(), 276);

    telvixtest::setScreenWidth(320);
    auto grid = HomeBoxCell::initWithStyleReuseIdentifier(TableViewCellStyle::Default, "g");
    // Two cards share the width less 5 points: (320 - 5) / 2 is 157.5, which is also where the
    // second card begins.
    EXPECT_EQ(grid->cardView(1)->frame(), Rect(0, 40, 157.5, 150));
    EXPECT_EQ(grid->cardView(2)->frame(), Rect(157.5, 40, 157.5, 150));
    EXPECT_EQ(grid->cardView(4)->tag(), 103);
    // A 150-high card: poster, title, grey and white captions.
    auto card = grid->cardView(1);
    // The poster leaves 40 of the 150 points for text and ends at 110, where the title starts. The
    // caption at 90 therefore lies over the poster's lower edge.
    EXPECT_EQ(card->imageView()->frame(), Rect(5, 5, 152.5, 105));
    EXPECT_EQ(card->titleLabel()->frame().y(), 110);
    EXPECT_EQ(card->pvLabel()->frame().y(), 130);
    EXPECT_EQ(card->yaofengLabel()->frame().y(), 90);
}

// Serves both cell types with one method, as both protocols ask for the same signature. Empty
// picks are recorded too, so a tap on an empty card can be told from no call.
class RecordingBoxDelegate : public HomeVideoBoxDelegate, public HomeBoxDelegate {
public:
    void didSelectHomeBox(const std::optional<VideosModel>& video) override { picked.push_back(video); }
    std::vector<std::optional<VideosModel>> picked;
};

TEST_F(TelvixHomeTest, ABoxOfTwoFilmsLeavesTheThirdCardEmpty) {
    BoxesModel box;
    box.name = "电视剧";
    // The first film has both "id" and "tid" with different values, which shows which key each
    // cell type reads. The second has just "id".
    box.videos = Value::array({Value{{"id", "a"}, {"tid", "ta"}, {"name", "甲"}}, Value{{"id", "b"}, {"name", "乙"}}});
    auto delegate = std::make_shared<RecordingBoxDelegate>();
    auto row = HomeVideoBoxCell::initWithStyleReuseIdentifier(TableViewCellStyle::Default, "v");
    // The cell is handed a weak pointer, so the local delegate has to stay alive for as long as
    // taps are expected.
    row->setDelegate(std::weak_ptr<HomeVideoBoxDelegate>(delegate));
    row->setBoxes(box);
    row->setFrame({0, 0, 320, 245});
    // The driver taps what is in the window, and this row belongs to no table, so it is added by
    // hand.
    window->addSubview(row);
    settle();
    EXPECT_EQ(row->cardView(1)->video()->tid, "a");  // "id" is the catalogue's id
    EXPECT_EQ(row->cardView(2)->titleLabel()->text(), "乙");
    EXPECT_FALSE(row->cardView(3)->video());
    // An empty card shows the placeholder and a blank title instead of staying as it was.
    EXPECT_EQ(row->cardView(3)->imageView()->image(), Image::named(ImageCardView::kPlaceholderImage));
    EXPECT_EQ(row->cardView(3)->titleLabel()->text(), "");
    ASSERT_TRUE(driver.tap(row->cardView(3)));
    ASSERT_EQ(delegate->picked.size(), 1u);
    // The empty card does report its tap, but with no film, so a delegate must check the optional
    // before it uses it.
    EXPECT_FALSE(delegate->picked[0]);
    EXPECT_EQ(row->boxes()->name, "电视剧");
    // The more button with a delegate that has no more answer does nothing.
    ASSERT_TRUE(driver.tapText(HomeVideoBoxCell::kMoreTitle));

    // The grid reads films by property name: "tid" fills tid, "id" does not; the box is not kept.
    auto grid = HomeBoxCell::initWithStyleReuseIdentifier(TableViewCellStyle::Default, "g");
    grid->setBoxes(box);
    EXPECT_EQ(grid->cardView(1)->video()->tid, "ta");
    EXPECT_EQ(grid->cardView(2)->video()->tid, "");
    EXPECT_FALSE(grid->boxes());
    // The row was added straight to the window, so popping screens in TearDown would not remove
    // it.
    row->removeFromSuperview();
}

TEST_F(TelvixHomeTest, VideosModelsFromDictionaries) {
    // An empty dictionary gives the same model as a default one, so missing keys keep their
    // defaults.
    EXPECT_EQ(VideosModel::initWithDict(Value::object()).dictionaryRepresentation(),
              VideosModel{}.dictionaryRepresentation());
    // The id arrives as a number and is kept as the string "7".
    auto v = VideosModel::initWithDict(Value{{"id", 7}, {"name", "片"}, {"productPrice", "1.5"}});
    EXPECT_EQ(v.tid, "7");
    EXPECT_EQ(v.name, "片");
    EXPECT_EQ(v.productPrice, "1.5");
    // A value that is a list and not a dictionary gives default fields instead of an error.
    EXPECT_EQ(VideosModel::initWithDict(Value::array({1})).name, "");
}

// ---- the film list ----

class TelvixFilmListTest : public TelvixHomeTest {
protected:
    // The category is set before the push, because the push loads the screen and sends the first
    // request with it.
    std::shared_ptr<FilmViewController> open(std::optional<std::string> category) {
        list = std::make_shared<FilmViewController>();
        list->setCatgid(std::move(category));
        push(list);
        return list;
    }
    // Here n counts table rows of up to three films, not films: seven films are 3 rows.
    bool waitRows(std::size_t n) {
        return telvixtest::waitFor(
            [&] { return list->videosSource().size() == n && !list->refreshHeader()->isRefreshing(); });
    }
    std::shared_ptr<FilmViewController> list;
};

TEST_F(TelvixFilmListTest, SevenFilmsMakeRowsOfThreeThreeAndOne) {
    open("102");
    ASSERT_TRUE(waitRows(3));
    auto sentList = server.decoded(IptvStandIn::kMovieListPath);
    ASSERT_EQ(sentList.size(), 1u);
    // The list asks for 500 titles at once, where a home box asks for 3.
    EXPECT_EQ(field(sentList[0], "pageSize"), "500");
    EXPECT_EQ(field(sentList[0], "catgId"), "102");
    EXPECT_EQ(list->videosSource()[2].size(), 1u);
    auto table = list->tableView();
    EXPECT_EQ(table->rectForRowAtIndexPath({0, 2}).height(), 230);
    // Scrolling brings the last row into view, so that the table has a cell for it and its card
    // can be tapped.
    table->scrollRectToVisibleAnimated(table->rectForRowAtIndexPath({0, 2}), false);
    settle();
    auto last = std::dynamic_pointer_cast<filmCell>(table->cellForRowAtIndexPath({0, 2}));
    ASSERT_TRUE(last);
    EXPECT_FALSE(last->cardView(1)->isHidden());
    EXPECT_TRUE(last->cardView(2)->isHidden());
    EXPECT_TRUE(last->cardView(3)->isHidden());
    EXPECT_EQ(last->cardView(1)->video()->tid, "m7");
    // Hidden cards take no taps; a visible one opens its film.
    EXPECT_FALSE(driver.tap(last->cardView(2)));
    ASSERT_TRUE(driver.tap(last->cardView(1)));
    EXPECT_EQ(std::get<VideosModel>(pushedModel()).tid, "m7");
}

TEST_F(TelvixFilmListTest, RepliesOfOneNoneOrAFailure) {
    // The replies are used up in order, one per request: opening takes the first and the three
    // refreshes take the others.
    server.setRawReplies(IptvStandIn::kMovieListPath, {xml(films(1)), xml(kEmptyList), Reply::text(500, "down"),
                                                       xml("<result><other/></result>")});
    open("x");
    ASSERT_TRUE(waitRows(1));
    EXPECT_EQ(list->videosSource()[0].size(), 1u);
    // None; a failure keeps the rows (none here) and ends the refresh; a reply without the path is none.
    for (std::size_t pulls = 2; pulls <= 4; ++pulls) {
        settle();
        // Starts the refresh directly, without a gesture, once the last one has settled.
        list->refreshHeader()->beginRefreshing();
        // The row count is already 0 in the later rounds, so waiting for it alone could succeed
        // before the new request went out.
        ASSERT_TRUE(telvixtest::waitFor([&] { return sent(IptvStandIn::kMovieListPath) == pulls; }));
        ASSERT_TRUE(waitRows(0)) << pulls;
    }
}

TEST_F(TelvixFilmListTest, AFailureKeepsTheRowsAndTheCategoryIsEscaped) {
    open("高清 电影");
    ASSERT_TRUE(waitRows(3));
    EXPECT_EQ(field(server.decoded(IptvStandIn::kMovieListPath)[0], "catgId"), "高清 电影");
    // The decoded field above gives back the original text, while the raw query shows how it
    // travelled: UTF-8 bytes in percent form and the space as %20, not as a plus sign.
    EXPECT_NE(server.requests(IptvStandIn::kMovieListPath)[0].query.find("catgId=%E9%AB%98%E6%B8%85%20"),
              std::string::npos);
    server.setRawReplies(IptvStandIn::kMovieListPath, {Reply::text(500, "down")});
    ASSERT_TRUE(pull(list->tableView()));
    // Three rows are there already, so the second request has to be seen first; otherwise the next
    // wait could pass on the old state.
    ASSERT_TRUE(telvixtest::waitFor([&] { return sent(IptvStandIn::kMovieListPath) == 2; }));
    ASSERT_TRUE(waitRows(3));
    // The user hears why nothing new came.
    EXPECT_TRUE(driver.waitForText(UIViewControllerTelvix::kNetworkErrorText, 10));
}

TEST_F(TelvixFilmListTest, AReusedRowShowsOnlyItsFilms) {
    auto row = filmCell::initWithStyleReuseIdentifier(TableViewCellStyle::Default, "filmCell");
    std::vector<VideosModel> three(3);
    three[2].name = "丙";
    // Fills the three cards first, so that the second call acts on a row that has been used
    // before.
    row->setVideos(three);
    row->setVideos({VideosModel::initWithDict(Value{{"name", "甲"}})});
    EXPECT_EQ(row->cardView(1)->titleLabel()->text(), "甲");
    EXPECT_TRUE(row->cardView(2)->isHidden());
    EXPECT_TRUE(row->cardView(3)->isHidden());
    // The hidden third card still holds its old film. It is hiding, not clearing, that keeps it
    // from the user, so code reading the cards must look at isHidden first.
    EXPECT_EQ(row->cardView(3)->video()->name, "丙");
    telvixtest::setScreenWidth(375);
    auto wide = filmCell::initWithStyleReuseIdentifier(TableViewCellStyle::Default, "filmCell");
    // Three cards share the width less 5 points: (375 - 5) / 3 is 123.33. The height stays 230 and
    // does not grow with the width.
    EXPECT_NEAR(wide->cardView(2)->frame().width(), 123.33, 0.01);
    EXPECT_EQ(wide->cardView(2)->frame().height(), 230);
}

// ---- the web page ----

TEST_F(TelvixHomeTest, TheWebPageOpensOnlyHttpsPagesOfItsHosts) {
    struct Case {
        const char* address;
        std::optional<std::string> loaded;
    };
    // The first two addresses are accepted: spaces and Chinese characters are escaped, but escapes
    // already present stay as they are, so %20 does not become %2520 and a lone %E4 is kept. Plain
    // http, a host outside the list and an empty address give nullopt.
    for (const auto& c : {Case{"https://127.0.0.1/a b/音乐", "https://127.0.0.1/a%20b/%E9%9F%B3%E4%B9%90"},
                          Case{"https://127.0.0.1/x%20y?q=%E4", "https://127.0.0.1/x%20y?q=%E4"},
                          Case{"http://127.0.0.1/page", std::nullopt},
                          Case{"https://elsewhere.example/page", std::nullopt},
                          Case{"", std::nullopt}})
        EXPECT_EQ(WebViewController::allowedAddress(c.address), c.loaded) << c.address;
    // The setting replaces the list of hosts instead of adding to it, so the loopback address
    // accepted above is refused from here on.
    Settings::shared().set("telvix.web_hosts", Value::array({"music.example"}));
    EXPECT_TRUE(WebViewController::allowedAddress("https://music.example/"));
    EXPECT_FALSE(WebViewController::allowedAddress("https://127.0.0.1/"));
}

TEST_F(TelvixHomeTest, TheWebPageLoadsUnderTheBarAndCloses) {
    // A plain screen under the page shows how far closing goes: the host and this screen must
    // remain, which makes 2.
    push(std::make_shared<ViewController>());
    auto music = sandbox::Reply::text(200, "<p>音乐</p>");
    music.contentType = "text/html; charset=utf-8";
    server.reply("GET", "/web/音乐", music);
    auto page = std::make_shared<WebViewController>();
    page->setUrlPath(server.url("/web/音乐"));
    push(page);
    // The 568-point screen less the 44-point bar and the 20-point status area leaves 504.
    EXPECT_EQ(page->contentWebview()->frame().height(), 568 - 44 - 20);
    // The request has no address until loading has begun, so the test waits for one before
    // comparing it.
    ASSERT_TRUE(telvixtest::waitFor([&] { return !page->contentWebview()->request().URL.empty(); }));
    EXPECT_EQ(page->contentWebview()->request().URL, server.url("/web/%E9%9F%B3%E4%B9%90"));
    auto& web = *page->contentWebview();
    URLRequest away = URLRequest::requestWithURL("https://elsewhere.example/");
    EXPECT_FALSE(page->webViewShouldStartLoadWithRequestNavigationType(web, away, WebViewNavigationType::LinkClicked));
    URLRequest near = URLRequest::requestWithURL(server.url("/other"));
    EXPECT_TRUE(page->webViewShouldStartLoadWithRequestNavigationType(web, near, WebViewNavigationType::LinkClicked));
    // The load callbacks are called by hand, so the progress display can be checked without
    // depending on how fast the page arrives.
    page->webViewDidStartLoad(web);
    EXPECT_TRUE(page->progressView()->isShowing());
    // A failed load has to take the progress display down as well, or it would stay over the page.
    page->webViewDidFailLoadWithError(web, Error{"test", 1, "gone"}, "");
    settle();
    EXPECT_FALSE(page->progressView()->isShowing());
    ASSERT_TRUE(driver.tap(driver.findByAccessibilityLabel("close")));
    EXPECT_NE(top(), page);
    EXPECT_EQ(nav->viewControllers().size(), 2u);
}

}  // namespace

namespace {

// Screens are created from their names as strings, so a renamed or unregistered class would not
// show up at compile time. Making each one and comparing its className catches both a missing
// registration and one under the wrong name.
TEST(TelvixScreenRegistryTest, TheTvScreensAreFoundByName) {
    auto& registry = ClassRegistry::shared();
    for (const char* name : {"TelvixBaseViewController", "BaseWhiteNavigationViewController",
                             "MyBaseNetRaidersViewController", "BaseViewPagerController", "ExchangeBaseViewController",
                             "MainViewController", "FilmViewController", "WebViewController", "LiveViewController",
                             "ChannelViewController", "ProgramViewController", "BaseProgramViewController",
                             "TVDetailDateViewController", "TVDetailProgramListViewController"}) {
        auto screen = registry.makeViewController(name);
        ASSERT_TRUE(screen) << name;
        EXPECT_STREQ(screen->className(), name);
    }
    // Views are made through a call of their own, makeView, apart from the view controllers above.
    for (const char* name : {"ChannelCell", "ProgramCell", "TelvixDateView"}) {
        auto view = registry.makeView(name);
        ASSERT_TRUE(view) << name;
        EXPECT_STREQ(view->className(), name);
    }
}

}  // namespace
