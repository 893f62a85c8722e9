#include <gtest/gtest.h>

#include "TelvixLibrary/chat/STBubbleMessage.h"
#include "TelvixLibrary/chat/XMPPManager.h"
#include "TelvixLibrary/detail/VideoDetailViewController.h"
#include "TelvixLibrary/tests/TelvixScreensTestSupport.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/kit/ChatBubbleCell.h"
#include "platform/ui/kit/ProgressHUD.h"
#include "platform/ui/kit/TabPageScrollView.h"

using namespace platform;
using sandbox::IptvStandIn;

namespace {

// The detail page, recording what it hands to its player.
class RecordingDetail : public VideoDetailViewController {
public:
    void playerVideo(const TVProgram& program) override {
        played.push_back(program.programUrl.value_or("(none)"));
        VideoDetailViewController::playerVideo(program);
    }
    std::vector<std::string> played;
};

VideosModel title(const std::string& tid) {
    VideosModel v;
    v.tid = tid;
    v.name = "长城";
    return v;
}

class VideoDetailTest : public telvixtest::TelvixScreensTest {
protected:
    std::shared_ptr<RecordingDetail> open(VideoDetailModel model) {
        detail = std::make_shared<RecordingDetail>();
        detail->setModel(std::move(model));
        push(detail);
        return detail;
    }
    std::vector<std::shared_ptr<AlertView>> alerts() const { return AlertView::visibleAlerts(); }
    void dismissAlerts() {
        for (auto& a : AlertView::visibleAlerts()) a->dismissWithClickedButtonIndexAnimated(0, false);
        settle();
    }
    long sourceRows() const { return detail->sourceTableView() ? detail->sourceTableView()->numberOfRowsInSection(0) : -1; }

    std::shared_ptr<RecordingDetail> detail;
};

TEST_F(VideoDetailTest, TitleAsksForItsDetailListsTheSourcesAndPlaysTheFirstOnce) {
    open(title("m1"));
    ASSERT_TRUE(telvixtest::waitFor([&] { return detail->sourceTableView() != nullptr; }));
    auto requests = server.decoded(IptvStandIn::kMovieDetailPath);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(field(requests[0], "templateId"), "51000004");
    EXPECT_EQ(field(requests[0], "STBext"),
              R"({"deviceGroupIds":[],"userGroupIds":[],"districtCode":"","abilities":["4K-0"]})");
    EXPECT_EQ(field(requests[0], "programSeriesId"), "m1");
    EXPECT_EQ(server.requests(IptvStandIn::kMovieDetailPath).front().query.find("templateId="), 0u);

    EXPECT_EQ(sourceRows(), 3);
    EXPECT_EQ(detail->sourceTableView()->indexPathForSelectedRow(), (IndexPath{0, 0}));
    EXPECT_EQ(detail->played, std::vector<std::string>{server.url("/media/vod-60.m3u8")});
    EXPECT_TRUE(telvixtest::waitFor([&] { return ProgressHUD::allHUDsForView(detail->view()).empty(); }));
    EXPECT_TRUE(driver.findByText("长城"));
    EXPECT_TRUE(driver.findByText("主演:林青 王峰"));
    ASSERT_TRUE(detail->pageScroll());
    EXPECT_EQ(detail->pageScroll()->items().size(), 1u);
    EXPECT_EQ(detail->pageScroll()->items()[0].tabName, "详情");
    EXPECT_EQ(detail->pageScroll()->frame().y(), VideoDetailViewController::kPlayerHeight);

    // The protected link decrypts under the play-link key.
    ASSERT_TRUE(driver.tapRow(detail->sourceTableView(), {0, 1}));
    ASSERT_EQ(detail->played.size(), 2u);
    EXPECT_EQ(detail->played[1], "https://media.kestal-iptv.invalid/vod/film-2.m3u8");
    EXPECT_TRUE(alerts().empty());
    // A stream address warns once and still plays.
    ASSERT_TRUE(driver.tapRow(detail->sourceTableView(), {0, 2}));
    ASSERT_EQ(detail->played.size(), 3u);
    EXPECT_EQ(detail->played[2], "https://media.kestal-iptv.invalid/vod/film-3.ts");
    ASSERT_EQ(alerts().size(), 1u);
    EXPECT_EQ(alerts()[0]->title(), "未能播放：");
    EXPECT_EQ(alerts()[0]->message(), "该节目暂不能播放");
    EXPECT_EQ(alerts()[0]->buttonTitleAtIndex(0), "关闭");
}

TEST_F(VideoDetailTest, PlayLinksAreDecryptedWhereverTheMarkerStands) {
    open(platform::Value::object());
    const std::string hex =
        "047819B14002AC38469FEE777B3AF5F3957B141D4E290080DB07D1B73B280099F12D9B5F7843A5CCDEE7982327BA9FE064E61771C5E6521889B0F7FE01E8AA0F";
    const std::string film2 = "https://media.kestal-iptv.invalid/vod/film-2.m3u8";
    struct Case {
        std::string link;
        std::optional<std::string> address;
        std::size_t alerts;
    };
    const Case cases[] = {
        {"kwandel://" + hex, film2, 0},
        {hex.substr(0, 40) + "kwandel://" + hex.substr(40), film2, 0},
        {"kwandel://" + hex + "kwandel://", film2, 0},
        {"https://cdn.example/a.m3u8", "https://cdn.example/a.m3u8", 0},
        {"https://cdn.example/live.ts", "https://cdn.example/live.ts", 1},
        {"https://cdn.example/live.TS", "https://cdn.example/live.TS", 0},
        {"kwandel://not-hex", std::nullopt, 1},
        {"kwandel://" + hex.substr(0, 32), std::nullopt, 1},  // padding does not check out
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        EXPECT_EQ(detail->encodeActionUrl(c.link), c.address);
        EXPECT_EQ(alerts().size(), c.alerts);
        dismissAlerts();
    }
    EXPECT_TRUE(detail->played.empty());
}

TEST_F(VideoDetailTest, ActivitiesPlayAsTheyStandAndPhoneActivitiesListTheirEntries) {
    Value activity = {{"flag", "activities"},
                      {"title", "晚会"},
                      {"videoPath", "kwandel://ABCDEF"},
                      {"broadcastTime", "20:00"},
                      {"videoIntroduction", "新年晚会"}};
    open(activity);
    EXPECT_EQ(detail->played, std::vector<std::string>{"kwandel://ABCDEF"});
    EXPECT_EQ(detail->sourceTableView(), nullptr);
    EXPECT_TRUE(driver.findByText("时间:20:00"));
    EXPECT_TRUE(driver.findByText("简介:新年晚会"));
    EXPECT_TRUE(alerts().empty());
    nav->popToRootViewControllerAnimated(false);
    settle();

    Value phone = {{"title", "手机专享"},
                   {"actor", "群星"},
                   {"videoIntroduction", "两段"},
                   {"phoneActivities",
                    Value::array({Value{{"title", "上"}, {"videoPath", "https://cdn.example/1.m3u8"}},
                                  Value{{"title", "下"}, {"videoPath", "https://cdn.example/2.m3u8"}}})}};
    open(phone);
    EXPECT_EQ(sourceRows(), 2);
    EXPECT_EQ(detail->sourcesArray()[1]["name"], "下");
    EXPECT_EQ(detail->played, std::vector<std::string>{"https://cdn.example/1.m3u8"});
    EXPECT_TRUE(driver.findByText("手机专享"));
    EXPECT_TRUE(driver.findByText("主演:群星"));
    nav->popToRootViewControllerAnimated(false);
    settle();

    open(Value{{"flag", "other"}});
    RunLoop::main().runFor(std::chrono::milliseconds(30));
    EXPECT_EQ(detail->sourceTableView(), nullptr);
    EXPECT_EQ(detail->pageScroll(), nullptr);
    EXPECT_TRUE(detail->played.empty());
    EXPECT_EQ(sent(IptvStandIn::kMovieDetailPath), 0u);
}

TEST_F(VideoDetailTest, WithoutSourcesNoRowIsSelectedAndNothingPlays) {
    server.setReply(IptvStandIn::kMovieDetailPath, Value{{"code", 0}, {"data", {{"name", "空"}}}});
    open(title("m0"));
    ASSERT_TRUE(telvixtest::waitFor([&] { return detail->sourceTableView() != nullptr; }));
    EXPECT_EQ(sourceRows(), 0);
    EXPECT_FALSE(detail->sourceTableView()->indexPathForSelectedRow());
    EXPECT_TRUE(detail->played.empty());
}

// A detail that cannot be had leaves no loading view and says why nothing plays.
TEST_F(VideoDetailTest, ADetailThatFailsSaysSoAndPlaysNothing) {
    server.setRawReplies(IptvStandIn::kMovieDetailPath, {sandbox::Reply::text(500, "down")});
    open(title("m1"));
    ASSERT_TRUE(driver.waitForText(UIViewControllerTelvix::kNetworkErrorText, 10));
    auto huds = ProgressHUD::allHUDsForView(detail->view());
    ASSERT_EQ(huds.size(), 1u);
    EXPECT_EQ(huds[0]->mode(), ProgressHUDMode::Text);
    EXPECT_TRUE(detail->played.empty());
}

TEST_F(VideoDetailTest, LeavingTearsThePlayerDownUntilASourceIsOpened) {
    open(title("m1"));
    ASSERT_TRUE(telvixtest::waitFor([&] { return detail->sourceTableView() != nullptr; }));
    ASSERT_TRUE(detail->avplayerView()->currentPlayer());
    nav->pushViewControllerAnimated(std::make_shared<telvixtest::ScreenHost>(), false);
    settle();
    EXPECT_FALSE(detail->avplayerView()->currentPlayer());
    nav->popViewControllerAnimated(false);
    settle();
    EXPECT_FALSE(detail->avplayerView()->currentPlayer());
    ASSERT_TRUE(driver.tapRow(detail->sourceTableView(), {0, 0}));
    EXPECT_TRUE(detail->avplayerView()->currentPlayer());
}

// ---- the chat panel, through its operations (no screen shows it) ----

class ChatPanelTest : public VideoDetailTest {
protected:
    void SetUp() override {
        VideoDetailTest::SetUp();
        TelvixGlobals::sharedInstance().setPhoneNum("13800000001");
        open(platform::Value::object());
        detail->setRoomMessageSender([this](const std::string& body) { bodies.push_back(body); });
    }
    void TearDown() override {
        TelvixGlobals::sharedInstance().setWordfilterArray({});
        VideoDetailTest::TearDown();
    }
    void type(const std::string& text) { detail->textView()->setText(text); }
    void reflect(const std::string& body) {
        NotificationCenter::defaultCenter().post(XMPPManager::kRoomMessageNotification, nullptr,
                                                 Value{{"from", "room"}, {"to", "me"}, {"body", body}});
    }
    std::vector<std::string> bodies;
};

TEST_F(ChatPanelTest, EmptyInputAndBannedWordsSendNothing) {
    TelvixGlobals::sharedInstance().setWordfilterArray({"", "坏话\r"});
    detail->sendMessage();
    ASSERT_EQ(alerts().size(), 1u);
    EXPECT_EQ(alerts()[0]->title(), "温馨提醒");
    EXPECT_EQ(alerts()[0]->message(), "请输入内容");
    dismissAlerts();

    type("你说坏话了");
    detail->sendMessage();
    ASSERT_EQ(alerts().size(), 1u);
    EXPECT_EQ(alerts()[0]->title(), "提示");
    EXPECT_EQ(alerts()[0]->message(), "请文明聊天");
    EXPECT_EQ(alerts()[0]->buttonTitleAtIndex(0), "我知道了");
    EXPECT_EQ(detail->textView()->text(), "");
    EXPECT_TRUE(bodies.empty());
    dismissAlerts();

    // The empty entry refuses nothing.
    type("好看");
    detail->sendMessage();
    EXPECT_EQ(bodies.size(), 1u);
    EXPECT_TRUE(alerts().empty());
}

TEST_F(ChatPanelTest, SentLineTravelsAsJsonAndComesBackAsAnOwnBubble) {
    type("大家好");
    detail->resignTextView();
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(detail->textView()->text(), "");
    EXPECT_TRUE(detail->chatMessageArray().empty());
    Value sent = Value::parse(bodies[0]);
    EXPECT_EQ(sent, (Value{{"content", "大家好"}, {"from", "13800000001"}, {"icon", ""}, {"video_url", ""}, {"seconds", ""}}));

    reflect(Value{{"content", "大家好"}, {"from", "13800000001"}}.dump());
    reflect(Value{{"content", "你好"}, {"from", "13900000009"}}.dump());
    reflect(Value{{"content", "也是我"}, {"from", "13800000001"}}.dump());
    reflect(Value{{"from", "13900000009"}}.dump());           // no content
    reflect(Value{{"content", ""}, {"from", "13900000009"}}.dump());
    reflect("not json");
    const auto& lines = detail->chatMessageArray();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]->type(), 0);
    EXPECT_EQ(lines[1]->type(), 1);
    EXPECT_EQ(lines[1]->from(), "13900000009");
    EXPECT_TRUE(lines[0]->avatar());
    EXPECT_EQ(detail->chatTableView()->numberOfRowsInSection(0), 3);
}

TEST_F(ChatPanelTest, OwnNumberInOtherLetterCaseIsAnOwnLine) {
    TelvixGlobals::sharedInstance().setPhoneNum("Viewer-A");
    reflect(Value{{"content", "hi"}, {"from", "viewer-a"}}.dump());
    reflect(Value{{"content", "hi"}, {"from", "viewer-b"}}.dump());
    ASSERT_EQ(detail->chatMessageArray().size(), 2u);
    EXPECT_EQ(detail->chatMessageArray()[0]->type(), 0);
    EXPECT_EQ(detail->chatMessageArray()[1]->type(), 1);
}

TEST_F(ChatPanelTest, RowsAreTheTextHeightPlus15ButShortAvatarLinesGet66) {
    auto avatar = Image::imageWithColor(Color::white(), Size{10, 10});
    double width = 320;
    auto measured = [&](const std::string& text, bool withAvatar) {
        return TextLayout::sizeWithFontConstrainedToSize(
                   text, Font::systemFontOfSize(14), Size{ChatBubbleCell::textWidth(width, 50, withAvatar), 0})
            .height;
    };
    auto shortLine = STBubbleMessage::messageWithStringFromImageType("短", "a", avatar, 1);
    EXPECT_EQ(VideoDetailViewController::chatRowHeight(*shortLine, width, 50), 66);
    auto bare = STBubbleMessage::messageWithStringFromType("短", "a", 1);
    EXPECT_FALSE(bare->avatar());
    EXPECT_EQ(VideoDetailViewController::chatRowHeight(*bare, width, 50), measured("短", false) + 15);
    std::string longText(200, 'x');
    for (int i = 0; i < 10; ++i) longText += " word";
    auto longLine = STBubbleMessage::messageWithStringFromImageType(longText, "a", avatar, 1);
    double h = measured(longText, true);
    ASSERT_GE(h + 15, 54);
    EXPECT_EQ(VideoDetailViewController::chatRowHeight(*longLine, width, 50), h + 15);
}

TEST_F(ChatPanelTest, TheNewestLineStandsAtTheBottomEdge) {
    for (int i = 0; i < 3; ++i) reflect(Value{{"content", "line"}, {"from", "x"}}.dump());
    EXPECT_EQ(detail->chatTableView()->contentOffset().y, 0);
    for (int i = 0; i < 30; ++i) reflect(Value{{"content", "line"}, {"from", "x"}}.dump());
    auto table = detail->chatTableView();
    EXPECT_GT(table->contentSize().height, table->bounds().height());
    EXPECT_DOUBLE_EQ(table->contentOffset().y, table->contentSize().height - table->bounds().height());
}

}  // namespace
