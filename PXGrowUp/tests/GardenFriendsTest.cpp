// The friends panel over the garden: both tabs with their rows and marks, the
// notice ticker, visits and invitations, the random address-book batch, follow
// and unfollow with their undo, and the replies, end to end against the
// message-port stand-in.
#include <algorithm>
#include <set>

#include "PXGrowUp/Scenes/FriendTableView.h"
#include "PXGrowUp/Scenes/LoadingScene.h"
#include "PXGrowUp/Scenes/MessageTableView.h"
#include "PXGrowUp/Scenes/SearchFriend.h"
#include "PXGrowUp/tests/StandInGardenTest.h"
#include "engine/base/RandomHelper.h"
#include "engine/extension/TableViewCell.h"
#include "engine/ui/EditBox.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/Value.h"
#include "platform/ui/TextField.h"

using cocos2d::Node;
using platform::Value;

namespace {

class GardenFriendsTest : public gametest::StandInGardenTest {
protected:
    void SetUp() override {
        StandInGardenTest::SetUp();
        cocos2d::RandomHelper::getEngine().seed(7);
    }
    // The panel opened in the own garden as the garden opens it after the friend list came.
    FriendTableView* openFriends() {
        scene = garden();
        scene->createFriend();
        steps(0.4);
        return dynamic_cast<FriendTableView*>(
            cocos2d::NodeOutline::find(scene, [](const Node& n) { return dynamic_cast<const FriendTableView*>(&n); }));
    }
    // The cell of a row as the table shows it now.
    static Node* cell(FriendTableView* friends, long idx) { return friends->tableForTest()->cellAtIndex(idx); }
    static cocos2d::MenuItemSprite* item(Node* row, const std::string& name) {
        return row ? static_cast<cocos2d::MenuItemSprite*>(
                         cocos2d::NodeOutline::find(row, [&](const Node& n) { return n.getName() == name; }))
                   : nullptr;
    }
    static bool hasPicture(Node* root, const std::string& frame) {
        return cocos2d::NodeOutline::find(root, [&](const Node& n) { return n.getOutlineText() == frame; }) != nullptr;
    }
    std::string prompt() { return promptText(scene, FriendTableView::kPromptTag); }
    void closePrompt(FriendTableView* friends) { friends->closePrompt(nullptr); }
    // Shows the address-book tab with the stand-in's states for these contacts.
    FriendTableView* openContacts(std::vector<ContactInfo> contacts) {
        data->contactList = std::move(contacts);
        auto* friends = openFriends();
        if (!friends) return nullptr;
        friends->clickContactTab(nullptr);
        settle(1);
        return friends;
    }

    // The search panel the find button slid in.
    static SearchFriend* searchOf(FriendTableView* friends) {
        for (auto* child : friends->getChildren())
            if (auto* search = dynamic_cast<SearchFriend*>(child)) return search;
        return nullptr;
    }
    static std::vector<std::string> numbersShown(SearchFriend* search) {
        std::vector<std::string> out;
        for (const auto& row : search->rowsForTest()) out.push_back(row.phoneNumber);
        return out;
    }
    static bool ticked(SearchFriend* search, long idx) {
        auto* row = search->tableForTest()->cellAtIndex(idx);
        auto* tick = row ? cocos2d::NodeOutline::findByTag(row, SearchFriend::kTickTag) : nullptr;
        return tick && tick->isVisible();
    }
    // Types into the search field and presses the search button.
    void searchFor(SearchFriend* search, const std::string& text) {
        ASSERT_TRUE(tapOn(search->editBoxForTest()));
        ASSERT_TRUE(search->editBoxForTest()->isEditing());
        search->editBoxForTest()->textField()->clearText();
        if (!text.empty()) {
            ASSERT_TRUE(driver.type(text));
        }
        driver.pressReturn();
        EXPECT_EQ(std::string(search->editBoxForTest()->getText()), text);
        item(search, "search")->activate();
    }

    MainScene* scene = nullptr;
};

}  // namespace

TEST_F(GardenFriendsTest, NoFriendsShowsTheHintAndAShortNoticeStandsStill) {
    data->noticeList = {NoticeInfo{"1", "t", "2026-03-04", "短消息", "13800001111", "", "1"}};
    data->hasNewNotice = true;
    auto* friends = openFriends();
    ASSERT_NE(friends, nullptr);
    EXPECT_EQ(data->m_MsgType, 204);
    EXPECT_EQ(friends->modeForTest(), 1);
    EXPECT_EQ(friends->countLabelForTest()->getString(), "好友数量：0/50");
    EXPECT_TRUE(friends->emptyHintForTest()->isVisible());
    EXPECT_TRUE(friends->plusButtonForTest()->isVisible());
    EXPECT_EQ(friends->tableForTest()->numberOfCells(), 0);
    // The panel stands on screen, over the friends image.
    const cocos2d::Rect shown = friends->panelForTest()->getBoundingBox();
    const cocos2d::Vec2 corner = friends->panelForTest()->getParent()->convertToWorldSpace(shown.origin);
    EXPECT_GE(corner.x, 0);
    EXPECT_LE(corner.x + shown.size.width, director()->getVisibleSize().width + 0.5f);

    auto* ticker = friends->tickerForTest();
    EXPECT_EQ(ticker->getString(), "短消息");
    EXPECT_EQ(ticker->getTextColor(), cocos2d::Color4B(255, 0, 0, 255));
    EXPECT_FALSE(data->hasNewNotice);
    steps(2);
    EXPECT_FLOAT_EQ(ticker->getPositionX(), 60);

    // At the next opening the notice reads blue; a long one runs through the window and starts again.
    data->noticeList.front().content = std::string(40, 'x') + "很长很长的一条消息，比窗口宽得多";
    scene->removeFriend();
    steps(0.4);
    scene->createFriend();
    steps(0.4);
    friends = dynamic_cast<FriendTableView*>(
        cocos2d::NodeOutline::find(scene, [](const Node& n) { return dynamic_cast<const FriendTableView*>(&n); }));
    ASSERT_NE(friends, nullptr);
    ticker = friends->tickerForTest();
    EXPECT_EQ(ticker->getTextColor(), cocos2d::Color4B(17, 171, 233, 255));
    const float window = friends->tickerWindowForTest()->getContentSize().width;
    ASSERT_GT(ticker->getContentSize().width, window);
    // It started right of the window and runs left, lap after lap.
    const float x = ticker->getPositionX();
    EXPECT_LT(x, window + 100);
    const float w = ticker->getContentSize().width;
    steps(3600 / w + w * 0.005f);
    EXPECT_NEAR(ticker->getPositionX(), x, 5);

    // The notice strip opens the messages panel, once.
    friends->clickNotice(nullptr);
    friends->clickNotice(nullptr);
    int panels = 0;
    for (auto* child : friends->getChildren()) panels += dynamic_cast<MessageTableView*>(child) != nullptr;
    EXPECT_EQ(panels, 1);
}

TEST_F(GardenFriendsTest, FriendRowsShowTheirMarksAndAVisitOpensTheGarden) {
    data->contactList = {ContactInfo{1, "王小二", "13800001111"}, ContactInfo{2, "李四", "13800003333"}};
    data->friendList = {MyFriendInfo{"13800001111", 300.5f, 8, 1, 1}, MyFriendInfo{"13800003333", 90, 3, 0, 1},
                        MyFriendInfo{"13900004444", 0, 1, 1, 0}};
    auto* friends = openFriends();
    ASSERT_NE(friends, nullptr);
    EXPECT_EQ(friends->countLabelForTest()->getString(), "好友数量：3/50");
    EXPECT_FALSE(friends->emptyHintForTest()->isVisible());
    ASSERT_EQ(data->friendInfoList.size(), 3u);
    EXPECT_EQ(data->friendInfoList[2].name, "13900004444");  // not in the address book: the number

    struct Case {
        long row;
        const char* name;
        bool coin;
        float bugScale;  // 0: no pest mark
    };
    for (const Case& c : {Case{0, "王小二", true, 1.2f}, Case{1, "李四", false, 0.6f}, Case{2, "13900004444", true, 0}}) {
        Node* row = cell(friends, c.row);
        ASSERT_NE(row, nullptr) << c.row;
        EXPECT_NE(findText(row, c.name), nullptr) << c.row;
        auto* coin = cocos2d::NodeOutline::find(row, [](const Node& n) { return n.getOutlineText() == "coin.png"; });
        EXPECT_EQ(coin != nullptr, c.coin) << c.row;
        auto* bug = cocos2d::NodeOutline::find(row, [](const Node& n) { return n.getOutlineText() == "chognzi2.png"; });
        EXPECT_EQ(bug != nullptr, c.bugScale > 0) << c.row;
        if (bug) {
            EXPECT_FLOAT_EQ(bug->getScale(), c.bugScale) << c.row;
            EXPECT_EQ(bug->getParent() == coin, c.coin) << c.row;  // beside the coin when both show
        }
        EXPECT_EQ(pictureOf(item(row, "visit")), "chaumen.png");
        EXPECT_EQ(pictureOf(item(row, "follow")), "haioyou.png");
    }

    // A visit pushes the friend's garden; back on the panel, the visited row is redrawn from the list.
    item(cell(friends, 1), "visit")->activate();
    EXPECT_EQ(data->isOther, "1");
    EXPECT_EQ(data->otherCellphone, "13800003333");
    EXPECT_EQ(data->otherName, "李四");
    EXPECT_EQ(data->getIsSelf(), 0);
    steps(0.1);
    EXPECT_EQ(runningLayer(), "LoadingScene");
    data->m_MsgType = 200;
    data->friendList[1].haveBug = 0;  // the pests were killed during the visit
    director()->popScene();
    steps(0.1);
    EXPECT_EQ(data->m_MsgType, 204);
    EXPECT_FALSE(hasPicture(cell(friends, 1), "chognzi2.png"));
}

TEST_F(GardenFriendsTest, TheAddressBookTabAsksForSixDistinctNumbersInBatchesOfTwo) {
    // An empty address book: the box and nothing sent, from the tab, the change-batch and the plus button.
    auto* friends = openFriends();
    ASSERT_NE(friends, nullptr);
    friends->clickContactTab(nullptr);
    steps(0.2);
    EXPECT_EQ(prompt(), "请允许Pelix访问手机通讯录，并确认通讯录中有Kestal手机号码");
    closePrompt(friends);
    friends->plusButtonForTest()->activate();
    steps(0.2);
    EXPECT_NE(prompt(), "");
    closePrompt(friends);
    EXPECT_EQ(data->getCallToJavaNum(), 0);

    // Seven numbers, two of them players of the stand-in's.
    data->contactList.clear();
    for (int i = 0; i < 5; ++i)
        data->contactList.push_back(ContactInfo{i, "c" + std::to_string(i), "1380000100" + std::to_string(i)});
    data->contactList.push_back(ContactInfo{5, "c5", "13800001111"});
    data->contactList.push_back(ContactInfo{6, "c6", "13800003333"});
    friends->clickContactTab(nullptr);
    ASSERT_NO_FATAL_FAILURE(settle(3));
    auto sent = requests("7.3.1");
    ASSERT_EQ(sent.size(), 3u);
    std::set<std::string> numbers;
    for (const auto& r : sent) {
        EXPECT_EQ(r["itemList"].size(), 2u);
        for (const auto& n : r["itemList"]) numbers.insert(n["cellphone"].get<std::string>());
    }
    EXPECT_EQ(numbers.size(), 6u);
    EXPECT_EQ(friends->modeForTest(), 0);
    // Every batch's reply is kept: a row for each number asked about.
    EXPECT_EQ(data->nonFriendList.size(), 6u);
    EXPECT_EQ(friends->tableForTest()->numberOfCells(), 6);
    EXPECT_TRUE(friends->panelForTest()->isFlippedX());
    EXPECT_FALSE(friends->emptyHintForTest()->isVisible());
    EXPECT_EQ(friends->countLabelForTest(), nullptr);
    // Players are visited, the others invited; six of the seven hold both kinds.
    int players = 0, others = 0;
    for (long i = 0; i < 6; ++i) {
        const bool plays = friends->rowsForTest()[static_cast<std::size_t>(i)].cellphone == "13800001111" ||
                           friends->rowsForTest()[static_cast<std::size_t>(i)].cellphone == "13800003333";
        EXPECT_EQ(pictureOf(item(cell(friends, i), "visit")), plays ? "chaumen.png" : "yaoqing.png") << i;
        (plays ? players : others) += 1;
    }
    EXPECT_GE(players, 1);
    EXPECT_GE(others, 4);
    // The friend guide, the first time the tab has rows.
    EXPECT_NE(scene->getChildByName("NewbieGuide"), nullptr);
    EXPECT_FALSE(cocos2d::UserDefault::getInstance()->getBoolForKey("isNewBieGuideFriend", true));
    scene->removeChildByName("NewbieGuide");

    // The change-batch button draws again and the guide does not come back.
    friends->clickChangeBatch(nullptr);
    ASSERT_NO_FATAL_FAILURE(settle(3));
    EXPECT_EQ(requests("7.3.1").size(), 6u);
    EXPECT_EQ(data->nonFriendList.size(), 6u);  // emptied before the new batch
    EXPECT_EQ(scene->getChildByName("NewbieGuide"), nullptr);

    // A state reply 4.
    server.setReply("7.3.1", codeReply("getNoneFriendsStateRsp", "4"));
    friends->clickChangeBatch(nullptr);
    ASSERT_NO_FATAL_FAILURE(settle(3));
    EXPECT_EQ(prompt(), "非法操作");
}

TEST_F(GardenFriendsTest, TheRandomPickEndsWithTheDistinctNumbersThereAre) {
    struct Case {
        std::vector<ContactInfo> book;
        std::size_t picked;
    };
    const ContactInfo a{1, "A", "1"}, a2{2, "A2", "1"}, b{3, "B", "2"}, c{4, "C", "3"};
    const Case cases[] = {{{}, 0}, {{a, a2}, 1}, {{a, b, c}, 3}, {{a, a2, b, a, a2, b, b, a}, 2}};
    for (const auto& k : cases) {
        auto picked = FriendTableView::pickContactNumbers(k.book);
        EXPECT_EQ(picked.size(), k.picked);
        EXPECT_EQ(std::set<std::string>(picked.begin(), picked.end()).size(), picked.size());
    }
    // Seeded, the draw repeats.
    std::vector<ContactInfo> book;
    for (int i = 0; i < 20; ++i) book.push_back(ContactInfo{i, "", std::to_string(i)});
    cocos2d::RandomHelper::getEngine().seed(3);
    auto first = FriendTableView::pickContactNumbers(book);
    cocos2d::RandomHelper::getEngine().seed(3);
    EXPECT_EQ(FriendTableView::pickContactNumbers(book), first);
    EXPECT_EQ(first.size(), 6u);
}

TEST_F(GardenFriendsTest, AFollowShowsAtOnceAndOnlyARefusalUndoesIt) {
    // The stand-in knows 13800000000 (plays, not followed), 13800003333 (followed), 13900005555 (does not play).
    auto* friends = openContacts({ContactInfo{1, "王小二", "13800000000"}, ContactInfo{2, "李四", "13800003333"},
                                  ContactInfo{3, "张三", "13900005555"}});
    ASSERT_NE(friends, nullptr);
    ASSERT_EQ(friends->tableForTest()->numberOfCells(), 3);
    scene->removeChildByName("NewbieGuide");
    long player = -1, followed = -1, stranger = -1;
    for (long i = 0; i < 3; ++i) {
        const auto& r = friends->rowsForTest()[static_cast<std::size_t>(i)];
        if (r.cellphone == "13800000000") player = i;
        if (r.cellphone == "13800003333") followed = i;
        if (r.cellphone == "13900005555") stranger = i;
    }
    ASSERT_TRUE(player >= 0 && followed >= 0 && stranger >= 0);
    EXPECT_EQ(pictureOf(item(cell(friends, followed), "follow")), "haioyou.png");
    // A name of more than eight bytes is confined to its box.
    auto* longName = static_cast<cocos2d::Label*>(findText(cell(friends, player), "王小二"));
    auto* shortName = static_cast<cocos2d::Label*>(findText(cell(friends, followed), "李四"));
    ASSERT_TRUE(longName && shortName);
    EXPECT_EQ(longName->getDimensions(), cocos2d::Size(128, 32));
    EXPECT_EQ(shortName->getDimensions(), cocos2d::Size(0, 0));

    // The limit reply flips it back.
    server.setReply("7.1.1", codeReply("addOrDelFriendsRsp", "12"));
    item(cell(friends, player), "follow")->activate();
    EXPECT_EQ(pictureOf(item(cell(friends, player), "follow")), "haioyou.png");  // at once
    ASSERT_NO_FATAL_FAILURE(settle(1));
    EXPECT_EQ(requests("7.1.1").back()["type"], "1");
    EXPECT_EQ(requests("7.1.1").back()["friends"], "13800000000");
    EXPECT_EQ(prompt(), "已达到可关注好友数量限制（50个）");
    EXPECT_EQ(pictureOf(item(cell(friends, player), "follow")), "jiahyou.png");
    closePrompt(friends);

    // Codes that confirm the new state keep it; any other failure undoes it.
    struct Case {
        const char* code;
        const char* text;
        const char* icon;
    };
    for (const Case& c : {Case{"10", "已存在该好友，不能再次关注", "haioyou.png"},
                          Case{"7", "稍等一会再试哦~", "haioyou.png"}, Case{"0", "", "jiahyou.png"}}) {
        server.setReply("7.1.1", codeReply("addOrDelFriendsRsp", c.code));
        const bool wasFollowed = pictureOf(item(cell(friends, player), "follow")) == "haioyou.png";
        item(cell(friends, player), "follow")->activate();
        if (wasFollowed) {  // the icon asks before unfollowing
            EXPECT_EQ(prompt(), "确定要删除该好友吗？");
            auto* ok = cocos2d::NodeOutline::find(scene->getChildByTag(FriendTableView::kPromptTag),
                                                  [](const Node& n) { return n.getName() == "queren"; });
            ASSERT_NE(ok, nullptr);
            EXPECT_EQ(ok->getTag(), player);
            static_cast<cocos2d::MenuItem*>(ok)->activate();
        }
        ASSERT_NO_FATAL_FAILURE(settle(1));
        EXPECT_EQ(prompt(), c.text) << c.code;
        EXPECT_EQ(pictureOf(item(cell(friends, player), "follow")), c.icon) << c.code;
        closePrompt(friends);
    }
    EXPECT_EQ(requests("7.1.1").back()["type"], "0");

    // The cancel of the confirmation changes nothing.
    const auto before = requests("7.1.1").size();
    item(cell(friends, followed), "follow")->activate();
    auto* cancel = cocos2d::NodeOutline::findByTag(scene->getChildByTag(FriendTableView::kPromptTag),
                                                   FriendTableView::kPromptCancelTag);
    ASSERT_NE(cancel, nullptr);
    static_cast<cocos2d::MenuItem*>(cancel)->activate();
    EXPECT_EQ(scene->getChildByTag(FriendTableView::kPromptTag), nullptr);
    EXPECT_EQ(pictureOf(item(cell(friends, followed), "follow")), "haioyou.png");

    // Someone who does not play is invited, never followed.
    gametest::AppEars app({"sendsms"});
    item(cell(friends, stranger), "follow")->activate();
    steps(0.2);
    EXPECT_EQ(prompt(), "邀请用户之后才能关注");
    closePrompt(friends);
    item(cell(friends, stranger), "visit")->activate();
    ASSERT_EQ(app.heard.size(), 1u);
    EXPECT_EQ(app.heard[0].userInfo().value("tel", std::string()), "13900005555");
    steps(0.5);
    EXPECT_EQ(requests("7.1.1").size(), before);
}

// The player's own number in the address book plays, but the service follows no one's own garden.
TEST_F(GardenFriendsTest, AFollowOfTheOwnNumberIsRefusedByTheService) {
    auto* friends = openContacts({ContactInfo{1, "我", data->telephone}});
    ASSERT_NE(friends, nullptr);
    ASSERT_EQ(friends->tableForTest()->numberOfCells(), 1);
    scene->removeChildByName("NewbieGuide");
    ASSERT_EQ(pictureOf(item(cell(friends, 0), "follow")), "jiahyou.png");
    item(cell(friends, 0), "follow")->activate();
    ASSERT_NO_FATAL_FAILURE(settle(1));
    EXPECT_EQ(requests("7.1.1").back()["friends"], data->telephone);
    EXPECT_EQ(prompt(), "稍等一会再试哦~");
    closePrompt(friends);
    friends->clickFriendTab(nullptr);
    ASSERT_NO_FATAL_FAILURE(settle(1));
    EXPECT_EQ(friends->countLabelForTest()->getString(), "好友数量：2/50");
}

TEST_F(GardenFriendsTest, AnUnfollowRemovesTheFriendAtOnceAndAFailurePutsItBack) {
    data->friendList = {MyFriendInfo{"13800001111", 0, 8, 0, 0}, MyFriendInfo{"13800003333", 0, 3, 0, 0}};
    auto* friends = openFriends();
    ASSERT_NE(friends, nullptr);
    item(cell(friends, 0), "follow")->activate();
    auto* ok = cocos2d::NodeOutline::find(scene->getChildByTag(FriendTableView::kPromptTag),
                                          [](const Node& n) { return n.getName() == "queren"; });
    ASSERT_NE(ok, nullptr);
    static_cast<cocos2d::MenuItem*>(ok)->activate();
    EXPECT_EQ(friends->tableForTest()->numberOfCells(), 1);
    EXPECT_EQ(friends->countLabelForTest()->getString(), "好友数量：1/50");
    ASSERT_NO_FATAL_FAILURE(settle(1));
    EXPECT_EQ(requests("7.1.1").back()["type"], "0");
    EXPECT_EQ(requests("7.1.1").back()["friends"], "13800001111");
    EXPECT_EQ(prompt(), "");
    ASSERT_EQ(data->friendList.size(), 1u);

    // The last one, refused: it comes back in its place.
    server.setReply("7.1.1", codeReply("addOrDelFriendsRsp", "5"));
    item(cell(friends, 0), "follow")->activate();
    ok = cocos2d::NodeOutline::find(scene->getChildByTag(FriendTableView::kPromptTag),
                                    [](const Node& n) { return n.getName() == "queren"; });
    static_cast<cocos2d::MenuItem*>(ok)->activate();
    EXPECT_TRUE(friends->emptyHintForTest()->isVisible());
    EXPECT_EQ(friends->countLabelForTest()->getString(), "好友数量：0/50");
    ASSERT_NO_FATAL_FAILURE(settle(1));
    EXPECT_EQ(prompt(), "稍等一会再试哦~");
    ASSERT_EQ(data->friendList.size(), 1u);
    EXPECT_EQ(data->friendList[0].cellphone, "13800003333");
    EXPECT_EQ(friends->tableForTest()->numberOfCells(), 1);
    EXPECT_EQ(friends->countLabelForTest()->getString(), "好友数量：1/50");
    EXPECT_FALSE(friends->emptyHintForTest()->isVisible());
}

TEST_F(GardenFriendsTest, RepliesAreHandledOneKindAtATimeAndOnlyWhileThePanelWaits) {
    auto* friends = openFriends();
    ASSERT_NE(friends, nullptr);
    // Another layer waits: the flags stay.
    data->m_MsgType = 202;
    data->getMyNoticesRsp = true;
    data->getMyNoticesCode = 5;
    data->getMyFriendsRsp = true;
    data->getMyFriendsCode = 0;
    friends->AllMsgCallBack(nullptr);
    steps(1);
    EXPECT_TRUE(data->getMyNoticesRsp);
    data->m_MsgType = 204;
    // Two kinds at once: the notices first, with the network-error board.
    friends->AllMsgCallBack(nullptr);
    steps(1);
    EXPECT_FALSE(data->getMyNoticesRsp);
    EXPECT_EQ(data->getMyNoticesCode, 999);
    EXPECT_TRUE(data->getMyFriendsRsp);
    EXPECT_EQ(prompt(), "稍等一会再试哦~");
    EXPECT_TRUE(hasPicture(scene->getChildByTag(FriendTableView::kPromptTag), "netErrorB.png"));
    closePrompt(friends);
    // The friend list from the tab, end to end.
    friends->clickFriendTab(nullptr);
    ASSERT_NO_FATAL_FAILURE(settle(1));
    EXPECT_FALSE(data->getMyFriendsRsp);
    ASSERT_EQ(requests("7.2.1").size(), 1u);
    EXPECT_EQ(friends->tableForTest()->numberOfCells(), 2);
    EXPECT_EQ(friends->countLabelForTest()->getString(), "好友数量：2/50");
}

TEST_F(GardenFriendsTest, ANotificationThatComesWhileARunIsScheduledGetsARunOfItsOwn) {
    auto* friends = openFriends();
    ASSERT_NE(friends, nullptr);
    // A follow's reply, then the friend list's within the 0.1 s before the run: two notifications.
    data->addOrDelFriendsRsp = true;
    data->addOrDelFriendsCode = 0;
    friends->AllMsgCallBack(nullptr);
    steps(0.05);
    data->getMyFriendsRsp = true;
    data->getMyFriendsCode = 0;
    friends->AllMsgCallBack(nullptr);
    steps(1);
    EXPECT_FALSE(data->addOrDelFriendsRsp);
    EXPECT_FALSE(data->getMyFriendsRsp);
    EXPECT_EQ(data->getMyFriendsCode, 999);
    EXPECT_EQ(prompt(), "");
    // Nothing more runs: the next flag waits for its own notification again.
    data->getMyNoticesRsp = true;
    data->getMyNoticesCode = 5;
    steps(1);
    EXPECT_TRUE(data->getMyNoticesRsp);
}

TEST_F(GardenFriendsTest, TheSearchNarrowsTheBookAndTicksUpToSixContacts) {
    data->contactList = {ContactInfo{1, "王小二", "13800001111"}, ContactInfo{2, "李四", "13800003333"},
                         ContactInfo{3, "张三", "13900005555"},   ContactInfo{4, "王五", "13700001234"},
                         ContactInfo{5, "赵六", "13600004321"},   ContactInfo{6, "钱七", "13500006666"},
                         ContactInfo{7, "孙八", "13400007777"}};
    auto* friends = openFriends();
    ASSERT_NE(friends, nullptr);
    friends->clickFindFriend(nullptr);
    friends->clickFindFriend(nullptr);  // one panel at a time
    int panels = 0;
    for (auto* child : friends->getChildren()) panels += dynamic_cast<SearchFriend*>(child) != nullptr;
    EXPECT_EQ(panels, 1);
    auto* search = searchOf(friends);
    ASSERT_NE(search, nullptr);
    EXPECT_TRUE(data->isOpenMsg);
    steps(0.4);
    EXPECT_NEAR(search->getPositionX(), 0, 0.5);
    EXPECT_EQ(search->tableForTest()->numberOfCells(), 7);
    EXPECT_EQ(search->editBoxForTest()->getOutlineText(), "输入姓名搜索");

    struct Case {
        const char* text;
        std::vector<std::string> shown;
    };
    const Case cases[] = {{"5555", {"13900005555"}},
                          {"00004", {"13600004321"}},
                          {"王", {"13800001111", "13700001234"}},
                          {"1380000", {"13800001111", "13800003333"}},
                          {"nobody", {}},
                          {"", {"13800001111", "13800003333", "13900005555", "13700001234", "13600004321",
                                "13500006666", "13400007777"}}};
    for (const auto& c : cases) {
        ASSERT_NO_FATAL_FAILURE(searchFor(search, c.text));
        EXPECT_EQ(numbersShown(search), c.shown) << c.text;
        EXPECT_EQ(search->tableForTest()->numberOfCells(), static_cast<long>(c.shown.size())) << c.text;
    }

    // A tap on a row ticks it; six at most, the seventh only shows the limit.
    steps(0.1);
    ASSERT_TRUE(tapOn(search->tableForTest()->cellAtIndex(0)->getChildren().front()));
    EXPECT_TRUE(ticked(search, 0));
    for (long i = 1; i < 6; ++i) search->clickChoose(i);
    EXPECT_EQ(search->countLabelForTest()->getString(), "已选择6/6");
    search->clickChoose(6);
    EXPECT_EQ(promptText(scene), "最多只能选择6名联系人");
    EXPECT_FALSE(ticked(search, 6));
    EXPECT_EQ(search->countLabelForTest()->getString(), "已选择6/6");
    search->closePrompt(cocos2d::NodeOutline::find(scene->getChildByTag(MainScene::kPromptTag), [](const Node& n) {
        return dynamic_cast<const cocos2d::MenuItem*>(&n) != nullptr;
    }));
    EXPECT_EQ(scene->getChildByTag(MainScene::kPromptTag), nullptr);
    search->clickChoose(1);
    EXPECT_FALSE(ticked(search, 1));
    EXPECT_EQ(search->countLabelForTest()->getString(), "已选择5/6");

    // Ticks belong to contacts, not to row positions: after a search each row shows its own.
    ASSERT_NO_FATAL_FAILURE(searchFor(search, "3333"));  // 李四, unchosen, now at the top
    EXPECT_FALSE(ticked(search, 0));
    ASSERT_NO_FATAL_FAILURE(searchFor(search, "7777"));  // 孙八, never chosen
    EXPECT_FALSE(ticked(search, 0));
    ASSERT_NO_FATAL_FAILURE(searchFor(search, "王"));  // both chosen
    for (long i = 0; i < 2; ++i) EXPECT_TRUE(ticked(search, i)) << i;

    // Confirm: the five in the order chosen, two to a request.
    item(search, "confirm")->activate();
    ASSERT_NO_FATAL_FAILURE(settle(3));
    std::set<std::vector<std::string>> sent;
    for (const auto& r : requests("7.3.1")) {
        std::vector<std::string> numbers;
        for (const auto& n : r["itemList"]) numbers.push_back(n["cellphone"].get<std::string>());
        sent.insert(numbers);
    }
    EXPECT_EQ(sent, (std::set<std::vector<std::string>>{{"13800001111", "13900005555"},
                                                        {"13700001234", "13600004321"},
                                                        {"13500006666"}}));
    EXPECT_FALSE(data->isOpenMsg);
    EXPECT_EQ(searchOf(friends), nullptr);
    EXPECT_EQ(friends->modeForTest(), 0);  // the friends panel shows the answers
}

TEST_F(GardenFriendsTest, CancelOrAnEmptyConfirmSendsNothingAndFreesTheFindButton) {
    data->contactList = {ContactInfo{1, "王小二", "13800001111"}};
    auto* friends = openFriends();
    ASSERT_NE(friends, nullptr);
    friends->clickFindFriend(nullptr);
    steps(0.4);
    item(searchOf(friends), "cancel")->activate();
    EXPECT_FALSE(data->isOpenMsg);
    steps(0.4);
    EXPECT_EQ(searchOf(friends), nullptr);

    // A fresh panel starts with nothing chosen; confirming nothing only closes it.
    friends->clickFindFriend(nullptr);
    auto* search = searchOf(friends);
    ASSERT_NE(search, nullptr);
    EXPECT_TRUE(search->chosenForTest().empty());
    item(search, "confirm")->activate();
    steps(0.5);
    EXPECT_EQ(searchOf(friends), nullptr);
    EXPECT_FALSE(data->isOpenMsg);
    EXPECT_EQ(data->getCallToJavaNum(), 0);
    platform::RunLoop::main().runFor(std::chrono::milliseconds(50));
    EXPECT_TRUE(requests("7.3.1").empty());
    EXPECT_EQ(friends->modeForTest(), 1);
    EXPECT_EQ(promptText(scene), "");
}

TEST_F(GardenFriendsTest, ThePanelsControlsAnswerTapsOnScreen) {
    auto* friends = openFriends();
    ASSERT_NE(friends, nullptr);
    auto* panel = friends->panelForTest();
    // The address-book tab with an empty book: the box on the garden.
    auto* tabs = panel->getChildByTag(FriendTableView::kTabMenuTag);
    ASSERT_TRUE(tapOn(tabs->getChildByTag(1)));
    steps(0.2);
    EXPECT_EQ(prompt(), "请允许Pelix访问手机通讯录，并确认通讯录中有Kestal手机号码");
    ASSERT_TRUE(tapOn(cocos2d::NodeOutline::findByTag(scene->getChildByTag(FriendTableView::kPromptTag),
                                                      FriendTableView::kPromptOkTag)));
    EXPECT_EQ(scene->getChildByTag(FriendTableView::kPromptTag), nullptr);
    // A tap on the panel that hits no control leaves it open.
    ASSERT_TRUE(tapOn(panel));
    EXPECT_NE(scene->getChildByTag(204), nullptr);
    // The notice strip opens the messages panel.
    auto* strip = cocos2d::NodeOutline::find(panel, [](const Node& n) {
        return dynamic_cast<const cocos2d::MenuItemSprite*>(&n) && pictureOf(const_cast<Node*>(&n)) == "gundongtiao.png";
    });
    ASSERT_NE(strip, nullptr);
    ASSERT_TRUE(tapOn(strip));
    EXPECT_TRUE(data->isOpenMsg);
    int panels = 0;
    for (auto* child : friends->getChildren()) panels += dynamic_cast<MessageTableView*>(child) != nullptr;
    EXPECT_EQ(panels, 1);
}

TEST_F(GardenFriendsTest, APanelStillSlidingTakesNoTaps) {
    data->friendList = {MyFriendInfo{"13800001111", 300.5f, 8, 1, 1}, MyFriendInfo{"13800003333", 90, 3, 0, 1}};
    scene = garden();
    scene->createFriend();
    auto* friends = dynamic_cast<FriendTableView*>(
        cocos2d::NodeOutline::find(scene, [](const Node& n) { return dynamic_cast<const FriendTableView*>(&n); }));
    ASSERT_NE(friends, nullptr);
    auto* image = scene->getChildByTag(MainScene::kFriendsImageTag);
    const float shown = image->getPositionX() + 65 - image->getContentSize().width;
    // Most of the way in: neither the unfollow icon under the finger nor the dim beside the panel
    // takes the tap.
    steps(0.25);
    ASSERT_GT(image->getPositionX(), shown + 1);
    ASSERT_TRUE(tapOn(item(cell(friends, 0), "follow")));
    ASSERT_TRUE(tapAt(cocos2d::Vec2(50, 300)));
    EXPECT_EQ(prompt(), "");
    EXPECT_NE(scene->getChildByTag(204), nullptr);
    // In place, the same tap asks whether to unfollow.
    steps(0.1);
    EXPECT_NEAR(image->getPositionX(), shown, 0.5);
    ASSERT_TRUE(tapOn(item(cell(friends, 0), "follow")));
    EXPECT_EQ(prompt(), "确定要删除该好友吗？");
    closePrompt(friends);
    // Sliding out, the panel takes no tap either.
    ASSERT_TRUE(tapAt(cocos2d::Vec2(50, 300)));
    EXPECT_EQ(scene->getChildByTag(204), nullptr);
    steps(0.1);
    ASSERT_TRUE(tapOn(item(cell(friends, 0), "follow")));
    EXPECT_EQ(prompt(), "");
    steps(0.3);
    EXPECT_TRUE(image->getChildren().empty());
    EXPECT_EQ(data->m_MsgType, 201);
}

TEST_F(GardenFriendsTest, AListThePanelAskedForThatComesAfterItClosedOpensNothing) {
    auto* friends = openFriends();
    ASSERT_NE(friends, nullptr);
    // The request waits at the stand-in for as long as the garden's clock takes to give up on
    // it, however slowly the frames run: the client must not give up on it first.
    platform::Settings::shared().set("transport.timeout_scale", 20.0);
    auto held = server.holdNext([](const httplib::Request&) { return true; });
    friends->clickFriendTab(nullptr);
    ASSERT_NO_FATAL_FAILURE(awaitRequests(1));
    ASSERT_TRUE(platform::testing::waitFor([&] { return held->caught(); }));
    // The wait gives up: the player is told, closes the prompt and the panel.
    steps(MainScene::kLostReplySeconds + 1, 0.5);
    ASSERT_EQ(promptText(scene), "稍等一会再试哦~");
    scene->promptCallBack(nullptr);
    ASSERT_TRUE(tapAt(cocos2d::Vec2(50, 300)));
    steps(0.4);
    auto* image = scene->getChildByTag(MainScene::kFriendsImageTag);
    ASSERT_TRUE(image->getChildren().empty());
    // Then the list comes: the garden handles it and the panel stays closed.
    held->release();
    ASSERT_TRUE(platform::testing::waitFor([&] { return data->getMyFriendsRsp; }));
    steps(1.5);
    EXPECT_FALSE(data->getMyFriendsRsp);
    EXPECT_EQ(scene->getChildByTag(204), nullptr);
    EXPECT_TRUE(image->getChildren().empty());
    EXPECT_EQ(data->m_MsgType, 201);
    // The garden's own request still opens it.
    scene->menuCallBack(cocos2d::NodeOutline::findByTag(scene, MainScene::kFriendsItemTag));
    ASSERT_NO_FATAL_FAILURE(settle(1));
    steps(1);
    EXPECT_NE(scene->getChildByTag(204), nullptr);
    EXPECT_FALSE(image->getChildren().empty());
}
