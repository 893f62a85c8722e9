/*
 * Runs the home screen against a scripted server and a real cache, and checks how module lists,
 * tips and taps end up in the rows and on the grid. A test prepares the reply, the cached rows and
 * the signed-in number before showHome, because opening the screen is what fetches and merges the
 * list. An empty cache is filled from scratch, while a cache with rows gets an incremental merge
 * that keeps the user's arrangement. Checks then read the rows and the controller's dataArray,
 * which feeds the grid. The tests of tip pages and of the routing act on a screen that is already
 * open.
 */
#include <gtest/gtest.h>

#include "shell/MyNavigationController.h"
#include "app/widgets/EMAsyncImageView.h"
#include "features/life-home/grid/SDHomeGridViewListItemView.h"
#include "features/life-home/home/ShenghuoNewViewController.h"
#include "features/life-home/tests/LifeTestSupport.h"
#include "messages/billkinds/BillKinds.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/UserNotices.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "platform/ui/kit/CarouselView.h"
#include "platform/testing/SmallFilesystem.h"

using namespace platform;
using lifetest::column;
using lifetest::module;

namespace {

// Wraps a list as a successful answer. The result code "0" marks success; another test sends "9"
// to stand for a failed list.
Value moduleReply(const Value& list) {
    return {{"msgType", "queryLifeModuleListRsp"}, {"content", {{"resultCode", "0"}, {"itemList", list}}}};
}

class HomeTest : public lifetest::LifeTest {
protected:
    void TearDown() override {
        // The routing is shared by all controllers of the class, and a test's handlers capture its
        // local variables by reference. They must be dropped before another test can call them.
        ShenghuoNewViewController::routing() = {};
        LifeTest::TearDown();
    }
    // The home in a navigation controller, shown until its module list came back.
    std::shared_ptr<ShenghuoNewViewController> showHome() {
        auto home = std::make_shared<ShenghuoNewViewController>();
        window->setRootViewController(MyNavigationController::create(home));
        settle();
        // A failed wait is only recorded, since a fatal assertion cannot be used in a function
        // that returns a value. The settle before it lets the screen come up, so that the flag is
        // not read too early.
        EXPECT_TRUE(waitFor([&] { return !home->isLifeModuleUpdating(); }));
        settle();
        return home;
    }
    // Lists the modules from the controller's data, not from the tiles, so the more tile never
    // appears here.
    std::vector<std::string> gridIds(const ShenghuoNewViewController& home) {
        std::vector<std::string> ids;
        for (const auto& m : home.dataArray()) ids.push_back(m.moduleId);
        return ids;
    }
};

TEST_F(HomeTest, IsFoundByNameAndShowsTheFixtureModulesTipsAndNotice) {
    EXPECT_TRUE(ClassRegistry::shared().hasViewController(ShenghuoNewViewController::kClassName));
    auto home = showHome();
    EXPECT_EQ(rows().size(), 11u);  // the ten native modules and one page
    EXPECT_EQ(home->dataArray().size(), 11u);
    // Tips and notices have update flags of their own, and showHome waits only for the module
    // list.
    EXPECT_TRUE(waitFor([&] { return !home->isHuodongUpdating() && !home->isLifeModuleTipsUpdating(); }));
    settle();
    EXPECT_TRUE(driver.findByText("缴费享优惠"));
    EXPECT_EQ(home->noticeArray().size(), 3u);
    ASSERT_TRUE(home->pageControl());
    EXPECT_EQ(home->pageControl()->numberOfPages(), 1);
    EXPECT_TRUE(driver.findByText("缴电费享优惠"));
    EXPECT_TRUE(driver.findByText("满100减5"));  // the electricity tile's ribbon
    // The notice line sits under the grid and the scroll area reaches below it.
    EXPECT_GT(home->noticeLabel()->frame().minY(), home->mainView()->frame().maxY());
    // The scroll area ends 30 points below the notice line, so the line can always be scrolled
    // fully into view.
    EXPECT_EQ(home->mGroupView()->contentSize().height, home->noticeLabel()->frame().maxY() + 30);
}

TEST_F(HomeTest, AFirstFillingSortsBySequenceAndPutsElevenOnTheHomeGridNoneNew) {
    Value list = Value::array();
    // The list arrives in reverse: h0 carries sequence 13 and h13 carries 0. Rows stored in
    // arrival order would fail the checks below.
    for (int i = 0; i < 14; ++i) list.push_back(module("h" + std::to_string(i), 13 - i, "h5"));
    // This record and the next must both be dropped, one for its module id and the other for its
    // unknown type.
    list.push_back(module(ShenghuoNewViewController::kHiddenModuleId, 0, "h5"));
    list.push_back(module("unknown", 0, "weird"));
    server.setReply(ShenghuoNewViewController::kModuleListType, moduleReply(list));
    // The number is set before the screen opens because the merge depends on it: the hidden module
    // is withheld from exactly this number.
    signIn(Settings::shared().string("life.hidden_module_phone"));
    auto home = showHome();
    const Value all = rows();
    // Sixteen records were sent and two are dropped.
    ASSERT_EQ(all.size(), 14u);
    EXPECT_EQ(all[0]["moduleId"], "h13");  // the record of sequence 0
    EXPECT_EQ(column(all, "sequence").back(), "13");
    for (std::size_t i = 0; i < 14; ++i) {
        // Positions 0 to 10 make the eleven modules of the home grid. The last three go to the
        // more list.
        EXPECT_EQ(all[i]["desktop"], i <= 10 ? "yes" : "no") << i;
        // On a first filling no module counts as new, although none of them was in the cache
        // before.
        EXPECT_EQ(all[i]["isNew"], "no");
    }
    EXPECT_EQ(home->dataArray().size(), 11u);
    EXPECT_FALSE(home->firstTime());
    EXPECT_TRUE(home->mainView()->isNewMoreImage()->isHidden());
}

TEST_F(HomeTest, TheHiddenModuleIsKeptOnlyFromTheConfiguredNumber) {
    Value list = Value::array({module("water", 0), module(ShenghuoNewViewController::kHiddenModuleId, 1, "h5")});
    server.setReply(ShenghuoNewViewController::kModuleListType, moduleReply(list));
    // Any number other than the configured one gets the hidden module like an ordinary one.
    signIn("13811112222");
    showHome();
    EXPECT_EQ(column(rows(), "moduleId"), (std::vector<std::string>{"water", "tolvemar"}));

    // Signed in with the configured number, an incremental merge leaves it out too.
    cache.deleteShenghuoDataByModuleId(Sqlite::kTable, "tolvemar");
    // The row was just deleted and the server still lists the module, so a merge without the check
    // would bring it back. The remaining water row makes this an incremental merge, not a first
    // filling.
    signIn(Settings::shared().string("life.hidden_module_phone"));
    showHome();
    EXPECT_EQ(column(rows(), "moduleId"), (std::vector<std::string>{"water"}));
}

TEST_F(HomeTest, WithoutAListAndAnEmptyCacheTheShippedModulesFillIt) {
    server.setReply(ShenghuoNewViewController::kModuleListType,
                    Value{{"msgType", "queryLifeModuleListRsp"}, {"content", {{"resultCode", "9"}}}});
    auto home = showHome();
    const auto& ids = ShenghuoNewViewController::moduleIdArray();
    // Both the modules and their order come from the shipped list, and all ten land on the grid.
    EXPECT_EQ(column(rows(), "moduleId"), ids);
    EXPECT_EQ(home->dataArray().size(), 10u);

    // With rows cached, a failed list leaves the grid as it is.
    cache.deleteShenghuoDataByModuleId(Sqlite::kTable, "oil");
    home = showHome();
    // The shipped modules are a remedy for an empty cache only. With nine rows left, the deleted
    // one is not restored.
    EXPECT_EQ(rows().size(), 9u);
}

TEST_F(HomeTest, AnIncrementalMergeAddsUpdatesAndDropsModules) {
    fillCache(13, 11);  // m0..m10 on the home grid, m11 and m12 in the more list
    cache.updataShenghuoDataSetModuleIdSetKeySetValue(Sqlite::kTable, "m3", "isNew", "yes");
    // The icon of m3 changes: its cached copies go, others stay.
    const auto folder = EMAsyncImageView::cacheFolder();
    std::filesystem::create_directories(folder);
    // The first two names belong to the stem icon_a. The third only begins like it, and the fourth
    // has the stem but another prefix, so a looser match would delete too much.
    for (const char* name : {"thumb_icon_a_1", "thumb_icon_a_2", "thumb_icon_ab_1", "other_icon_a_1"})
        Files::writeAtomically(folder / name, std::string_view("x"));

    Value list = Value::array();
    // Lists m0 to m11 and leaves out m12, which makes m12 the module to be dropped.
    for (int i = 0; i < 12; ++i) list.push_back(module("m" + std::to_string(i), i, "h5"));
    // The new update time goes with a new icon address and a new name, so that m3 counts as
    // changed.
    list[3]["updateTime"] = "t1";
    list[3]["imgUrl"] = "https://127.0.0.1:1/lifemoudle/icon_a.png";
    list[3]["lifeModuleName"] = "新名字";
    list.push_back(module("fresh", 0, "h5"));
    server.setReply(ShenghuoNewViewController::kModuleListType, moduleReply(list));
    auto home = showHome();

    EXPECT_TRUE(row("m12").is_null());  // no longer listed
    const Value fresh = row("fresh");
    ASSERT_FALSE(fresh.is_null());
    // The sequence 0 sent by the server is ignored. Thirteen rows, m0 to m12, were cached before,
    // so the new one is numbered 13 even though m12 goes away.
    EXPECT_EQ(fresh["sequence"], "13");  // the rows before it
    // Eleven modules already fill the home grid, so the new one goes to the more list.
    EXPECT_EQ(fresh["desktop"], "no");
    EXPECT_EQ(fresh["isNew"], "yes");
    const Value m3 = row("m3");
    EXPECT_EQ(m3["moduleName"], "新名字");
    // The update replaces the name but keeps what is held locally: the place on the home grid and
    // the new mark set above.
    EXPECT_EQ(m3["sequence"], "3");
    EXPECT_EQ(m3["desktop"], "yes");
    EXPECT_EQ(m3["isNew"], "yes");
    EXPECT_FALSE(std::filesystem::exists(folder / "thumb_icon_a_1"));
    EXPECT_FALSE(std::filesystem::exists(folder / "thumb_icon_a_2"));
    EXPECT_TRUE(std::filesystem::exists(folder / "thumb_icon_ab_1"));
    EXPECT_TRUE(std::filesystem::exists(folder / "other_icon_a_1"));
    // A new module that sits in the more list has no tile to carry its badge, so the more tile
    // shows one.
    EXPECT_FALSE(home->mainView()->isNewMoreImage()->isHidden());
}

TEST_F(HomeTest, ANewModuleJoinsAShortHomeGridAndMovesTheMoreListBack) {
    // Five modules on the grid leave room below the limit of eleven, unlike in the merge before.
    fillCache(8, 5);
    Value list = Value::array();
    for (int i = 0; i < 8; ++i) list.push_back(module("m" + std::to_string(i), i, "h5"));
    list.push_back(module("fresh", 0, "h5"));
    server.setReply(ShenghuoNewViewController::kModuleListType, moduleReply(list));
    auto home = showHome();
    // The new module takes sequence 5, right behind the last one on the grid. m5, m6 and m7 move
    // from 5, 6 and 7 to 6, 7 and 8.
    EXPECT_EQ(column(rows(), "moduleId"), (std::vector<std::string>{"m0", "m1", "m2", "m3", "m4", "fresh", "m5", "m6", "m7"}));
    EXPECT_EQ(column(rows(), "sequence"), (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7", "8"}));
    EXPECT_EQ(row("fresh")["desktop"], "yes");
    EXPECT_EQ(gridIds(*home).back(), "fresh");
}

TEST_F(HomeTest, AnEmptyStemClearsNothingAndLinksAreNotFollowed) {
    const auto folder = EMAsyncImageView::cacheFolder();
    std::filesystem::create_directories(folder);
    // With an empty stem, a pattern of prefix, stem and underscore would match this very name.
    Files::writeAtomically(folder / "thumb__1", std::string_view("x"));
    Files::writeAtomically(folder / "thumb_x_1", std::string_view("x"));
    const auto outside = Files::cachesDir() / "keep.png";
    Files::writeAtomically(outside, std::string_view("x"));
    // Creating a link fails when the name exists, so one left by an earlier run is removed first.
    // This removes the link and not the file it points to.
    std::filesystem::remove(folder / "thumb_icon_b_link");
    std::filesystem::create_symlink(outside, folder / "thumb_icon_b_link");
    // An address that ends in a slash has no file name, so the stem is empty. Clearing must then
    // do nothing, not clear everything.
    EXPECT_EQ(ShenghuoNewViewController::processFullPathURL("https://h/a/"), "");
    ShenghuoNewViewController::ClearCache(ShenghuoNewViewController::processFullPathURL("https://h/a/"));
    EXPECT_TRUE(std::filesystem::exists(folder / "thumb__1"));
    EXPECT_TRUE(std::filesystem::exists(folder / "thumb_x_1"));
    // The link's name holds icon_b, the part of this file name before its first dot.
    ShenghuoNewViewController::ClearCache(ShenghuoNewViewController::processFullPathURL("https://h/icon_b.v2.png"));
    EXPECT_TRUE(std::filesystem::exists(outside));
    // This looks at the link itself, whereas exists would follow it to the target.
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "thumb_icon_b_link"));
}

TEST_F(HomeTest, TapsGoThroughTheRoutingAndHidingRebuildsTheGrid) {
    auto home = showHome();
    std::vector<std::string> opened;
    // The handlers only note what was asked for, so a tap can be checked without opening a page.
    ShenghuoNewViewController::routing().openModule = [&](ShenghuoNewViewController&, const SDHomeGridItemModel& m) {
        opened.push_back(m.moduleId);
    };
    ShenghuoNewViewController::routing().openMore = [&](ShenghuoNewViewController&) { opened.push_back("more"); };
    // Set to new beforehand, so that the check after the tap can tell whether opening the module
    // cleared the mark.
    cache.updataShenghuoDataSetModuleIdSetKeySetValue(Sqlite::kTable, "electronic", "isNew", "yes");
    ASSERT_TRUE(driver.tapText("电费"));
    ASSERT_TRUE(driver.tapText(lifetest::localized("life_module_more")));
    EXPECT_EQ(opened, (std::vector<std::string>{"electronic", "more"}));
    EXPECT_EQ(row("electronic")["isNew"], "no");

    // A long press in place, then the minus icon: the module moves to the more list and the grid is rebuilt.
    auto first = std::dynamic_pointer_cast<SDHomeGridViewListItemView>(home->mainView()->itemsArray().front());
    // The id is copied before the module is hidden, because the grid is rebuilt afterwards and the
    // tile is replaced.
    const std::string id = first->itemModel().moduleId;
    driver.longPress(first);
    ASSERT_TRUE(driver.tap(first->iconView()));
    EXPECT_EQ(row(id)["desktop"], "no");
    EXPECT_EQ(home->dataArray().size(), 10u);
    EXPECT_NE(gridIds(*home).front(), id);

    // A tap beside the grid leaves the delete mode.
    auto second = std::dynamic_pointer_cast<SDHomeGridViewListItemView>(home->mainView()->itemsArray().front());
    // The tile was fetched again after the rebuild, as the earlier one no longer belongs to the
    // grid.
    driver.longPress(second);
    EXPECT_FALSE(second->hidenIcon());
    home->backgroundTap();
    EXPECT_TRUE(second->hidenIcon());
}

// Opened for the first time where the cache cannot be made: the grid still
// lists the services (only the more tile before), kept for the run, and the
// user hears why nothing is saved.
class HomeOnAnUnwritableHomeTest : public HomeTest {
protected:
    // Takes the step that makes the home unwritable and the notice expected for it, so the same
    // checks can serve other causes.
    void openWhere(bool (*makeUnwritable)(), const std::string& notice) {
        // The database is closed before its file is removed. An open handle could go on using the
        // deleted file and hide the problem.
        cache.closeDataBase();
        std::filesystem::remove(UserContext::getInstance()->getFilePath());
        // Clears notices posted earlier, so that only one from this opening can satisfy the check.
        platform::UserNotices::reset();
        ASSERT_TRUE(makeUnwritable());
        auto home = showHome();
        // No file was created, yet eleven modules are shown, so the rows cannot have come from
        // disk.
        EXPECT_FALSE(std::filesystem::exists(UserContext::getInstance()->getFilePath()));
        EXPECT_EQ(home->dataArray().size(), 11u);
        EXPECT_TRUE(driver.findByText("电费"));
        EXPECT_TRUE(driver.findByText(lifetest::localized("life_module_more")));
        const auto posted = platform::UserNotices::posted();
        EXPECT_NE(std::find(posted.begin(), posted.end(), notice), posted.end()) << ::testing::PrintToString(posted);

        // The same cache for every screen of the run: a second opening finds the rows.
        UserContext::getInstance()->openDataBase(cache);
        // Read through the fixture's own cache object, which shows that the rows are shared and
        // not private to the first screen.
        EXPECT_EQ(rows().size(), 11u);
        home = showHome();
        EXPECT_EQ(home->dataArray().size(), 11u);
    }
};

TEST_F(HomeOnAnUnwritableHomeTest, AFullDisk) {
    // Without a small filesystem to fill, the test ends here and passes without checking anything.
    if (!platform::testing::onASmallFilesystem()) return;
    openWhere(&platform::testing::SmallFilesystem::fill, "手机存储空间已满，本机记录无法保存，请清理存储空间");
    // A fatal assertion inside openWhere leaves only that function, so the space is still given
    // back for the tests that follow.
    platform::testing::SmallFilesystem::unfill();
}

}  // namespace

namespace {

// What a tip's page shows for the values a service may write in its place.
TEST_F(HomeTest, ATipsPageShowsTextsAndFallsBackToTheModulesPictureForOddValues) {
    auto home = showHome();
    EXPECT_TRUE(waitFor([&] { return !home->isLifeModuleTipsUpdating(); }));
    // A non-empty text is loaded as it stands, even "(null)". An empty text, a number or a boolean
    // falls back to the module's picture: the one for water, a default picture when the id is 5,
    // none when the id is null. A null or absent address shows no picture, even with a known id. A
    // label that is not text becomes empty.
    const struct {
        Value tip;
        std::optional<std::string> url;  // the address the picture loads
        std::string picture;             // else the bundled picture it shows ("" none)
        std::string label;
    } cases[] = {
        {{{"imgUrl", "https://x/a.png"}, {"tips", "缴费"}}, "https://x/a.png", "", "缴费"},
        {{{"imgUrl", "(null)"}, {"tips", "(null)"}}, "(null)", "", "(null)"},
        {{{"imgUrl", 5}, {"lifeModuleId", "water"}, {"tips", 7}}, std::nullopt, billkinds::named("water")->carouselPicture, ""},
        {{{"imgUrl", ""}, {"lifeModuleId", 5}}, std::nullopt, "icon_default_no_photo_240", ""},
        {{{"imgUrl", ""}, {"lifeModuleId", nullptr}}, std::nullopt, "", ""},
        {{{"imgUrl", nullptr}, {"lifeModuleId", "gas"}, {"tips", nullptr}}, std::nullopt, "", ""},
        {{{"lifeModuleId", "gas"}}, std::nullopt, "", ""},
        {{{"imgUrl", true}, {"lifeModuleId", "gas"}, {"tips", false}}, std::nullopt, billkinds::named("gas")->carouselPicture, ""},
        {Value(nullptr), std::nullopt, "", ""},
        {Value("tip"), std::nullopt, "", ""},
    };
    Value list = Value::array();
    for (const auto& c : cases) list.push_back(c.tip);
    const Value reply{{"content", {{"resultCode", "0"}, {"itemList", list}}}};
    // The reply goes straight to the callback, replacing the tips loaded at opening. Waiting for
    // those first keeps a late answer from overwriting the cases.
    home->callBackStringErrorCodeWithName(&reply, 1, ShenghuoNewViewController::kTipsListType);
    ASSERT_TRUE(home->pageControl());
    EXPECT_EQ(home->pageControl()->numberOfPages(), long(std::size(cases)));  // a tip that is no object keeps its page
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto page = home->carouselItemView(long(i));
        std::shared_ptr<EMAsyncImageView> image;
        std::shared_ptr<Label> label;
        // The page does not name its parts, so they are found by type among its direct subviews.
        for (const auto& v : page->subviews()) {
            if (auto asImage = std::dynamic_pointer_cast<EMAsyncImageView>(v)) image = asImage;
            if (auto asLabel = std::dynamic_pointer_cast<Label>(v)) label = asLabel;
        }
        // Both pointers are used below, so a page lacking either part must stop the test here.
        ASSERT_TRUE(image && label) << i;
        EXPECT_EQ(image->imageUrl(), cases[i].url) << i;
        // A missing image counts as an empty name, which matches the cases that expect no picture.
        // Cases with an address are skipped, since their picture depends on a download.
        if (!cases[i].url) EXPECT_EQ(image->image() ? image->image()->name() : "", cases[i].picture) << i;
        EXPECT_EQ(label->text(), cases[i].label) << i;
    }
}

// The first filling orders the list by each record's sequence: a number, a text's leading digits, none as 0.
TEST_F(HomeTest, AFirstFillingOrdersRecordsWithoutOrWithOddSequences) {
    Value list = Value::array();
    // As sort keys these are 2, 0, 1, 0, 3, 0 and 0: a text without leading digits, a fraction
    // below one and a boolean all count as 0.
    const Value sequences[] = {Value("2"), Value(nullptr), Value(1), Value("x"), Value("3abc"), Value(0.5), Value(true)};
    for (std::size_t i = 0; i < std::size(sequences); ++i) {
        Value m = module("h" + std::to_string(i), 0, "h5");
        // A null entry stands for a record without the key, so the sequence that module put in is
        // taken out again.
        if (sequences[i].is_null())
            m.erase("sequence");
        else
            m["sequence"] = sequences[i];
        list.push_back(m);
    }
    server.setReply(ShenghuoNewViewController::kModuleListType, moduleReply(list));
    showHome();
    // h1, h3, h5 and h6 tie at 0 and keep the order of the list. Then come h2 with 1, h0 with 2
    // and h4 with 3.
    EXPECT_EQ(column(rows(), "moduleId"), (std::vector<std::string>{"h1", "h3", "h5", "h6", "h2", "h0", "h4"}));
}

}  // namespace
