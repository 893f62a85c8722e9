// The state record, its parsers, goods flags, contact batches, day time and
// the notice cache, on given reply texts.
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <tuple>

#include <tinyxml2.h>

#include "PXGrowUp/tests/GameTestSupport.h"
#include "engine/base/UserDefault.h"

using gametest::GameTest;

namespace {

// The extra text is put right behind the result code inside content, so it has to begin with a
// comma unless it is empty.
std::string statusReply(const std::string& contentExtra) {
    return R"({"msgType":"queryGrowupStatusRsp","content":{"resultCode":"0")" + contentExtra + "}}";
}

}  // namespace

using GameDataTest = GameTest;

// Each value is changed first, so a record that was merely reused, or a static that outlived the
// release, would show up in the checks on the fresh one.
TEST_F(GameDataTest, AFreshRecordHoldsTheInitialValues) {
    data->isOther = "1";
    data->selfStatus.flowCoinLimit = 5;
    data->queryGrowupStatusCode = 0;
    data->btIsShow_vec[2] = false;
    data->m_MsgType = 204;
    data->noticeList.push_back({});
    GameData::destroyInstance();
    auto fresh = GameData::getInstance();
    // The test still holds the old record, so its memory can't be handed out again and the two
    // addresses are sure to differ.
    EXPECT_NE(fresh.get(), data.get());
    EXPECT_EQ(fresh->telephone, platform::Settings::shared().string("game.placeholder_telephone"));
    EXPECT_EQ(fresh->token, "d8e1b5c0a7f3926e4b0c8d1f5a3e7926");
    EXPECT_EQ(fresh->isOther, "0");
    EXPECT_EQ(fresh->selfStatus.flowCoinLimit, 20000);
    EXPECT_EQ(fresh->getOrchidStage(), 10);
    EXPECT_EQ(fresh->m_MsgType, 200);
    // 999 is what a code member holds while no accepted result code has come in; the parser tests
    // below rely on the same value.
    EXPECT_EQ(fresh->queryGrowupStatusCode, 999);
    EXPECT_EQ(fresh->getMyGoodsCode, 999);
    EXPECT_EQ(fresh->getGrowupPrizeByshareCode, 999);
    EXPECT_EQ(fresh->loginState, LOGIN_IDLE);
    EXPECT_TRUE(fresh->noticeList.empty());
    for (bool shown : fresh->btIsShow_vec) EXPECT_TRUE(shown);
    EXPECT_EQ(fresh->getIsSelf(), 1);
    // The thread that kept the old record still reads it.
    EXPECT_EQ(data->m_MsgType, 204);
}

TEST_F(GameDataTest, TheSpareAccessorsStartAtTheirValuesAndKeepWhatIsSetOrAdded) {
    // The fraction has to survive between the calls: 2.7 + 2.7 = 5.4 is read as 5, while cutting
    // each amount to 2 on the way in would give 4.
    data->addSpareAmount(2.7f);
    data->addSpareAmount(2.7f);
    EXPECT_EQ(data->getSpareAmount(), 5);

    struct Flag {
        unsigned char (GameData::*get)();
        void (GameData::*set)(unsigned char);
        unsigned char initial;
    };
    // The accessors are driven through member pointers, one row each with its initial value; flag
    // 4 is the one that starts at 1.
    for (const auto& [get, set, initial] : {Flag{&GameData::getSpareFlag1, &GameData::setSpareFlag1, 0},
                                            Flag{&GameData::getSpareFlag2, &GameData::setSpareFlag2, 0},
                                            Flag{&GameData::getSpareFlag3, &GameData::setSpareFlag3, 0},
                                            Flag{&GameData::getSpareFlag4, &GameData::setSpareFlag4, 1},
                                            Flag{&GameData::getSpareFlag5, &GameData::setSpareFlag5, 0},
                                            Flag{&GameData::getSpareFlag6, &GameData::setSpareFlag6, 0}}) {
        EXPECT_EQ((data.get()->*get)(), initial);
        (data.get()->*set)(7);
        // The flag is kept as the number given and is not reduced to 0 or 1.
        EXPECT_EQ((data.get()->*get)(), 7);
    }
    EXPECT_EQ(data->getSpareValue1(), 0);
    EXPECT_EQ(data->getSpareValue2(), 1);
    data->setSpareValue1(-4);
    data->setSpareValue2(9);
    EXPECT_EQ(data->getSpareValue1(), -4);
    EXPECT_EQ(data->getSpareValue2(), 9);

    struct Count {
        int (GameData::*get)();
        void (GameData::*add)(int);
    };
    // Adding 3 and then -1 has to leave 2: the amounts add up and may be negative. Starting from 0
    // each time also shows that no two counts share a member.
    for (const auto& [get, add] : {Count{&GameData::getSpareCount1, &GameData::addSpareCount1},
                                   Count{&GameData::getSpareCount2, &GameData::addSpareCount2},
                                   Count{&GameData::getSpareCount3, &GameData::addSpareCount3},
                                   Count{&GameData::getSpareCount4, &GameData::addSpareCount4},
                                   Count{&GameData::getSpareCount5, &GameData::addSpareCount5}}) {
        EXPECT_EQ((data.get()->*get)(), 0);
        (data.get()->*add)(3);
        (data.get()->*add)(-1);
        EXPECT_EQ((data.get()->*get)(), 2);
    }
    // Each accessor has a member of its own: the counts above left the others alone.
    EXPECT_EQ(data->getSpareAmount(), 5);
    EXPECT_EQ(data->getFlowerKind(), 1);
    EXPECT_EQ(data->getCallToJavaNum(), 0);
}

TEST_F(GameDataTest, AStatusReplyFillsTheGardenShown) {
    // Set beforehand and absent from the reply, so the check further down can tell a field that
    // survives the reset from one that is put back to its initial value.
    data->selfStatus.nextLevel = "9";
    // A name in the item list hides the entry it stands for: "mall" clears index 2. The number 7
    // and the unknown "other" are passed over. Most figures are texts, while insectNum is a JSON
    // number, as its parser demands.
    data->ParseQueryGrowupStatus(statusReply(R"(,"level":"31","experience":"800","insectNum":3,"coinSize":"3",
        "balance":"12.5","itemList":[{"name":"mall"},{"name":7},{"name":"other"}])").c_str());
    EXPECT_EQ(data->queryGrowupStatusCode, 0);
    EXPECT_EQ(data->resultCode, 0);
    EXPECT_EQ(data->selfStatus.level, 31);
    EXPECT_EQ(data->selfStatus.insectNum, 3);
    EXPECT_FLOAT_EQ(data->selfStatus.balance, 12.5f);
    EXPECT_EQ(data->selfStatus.coinSize, "3");
    EXPECT_EQ(data->selfStatus.flowCoinLimit, 20000);  // the reset comes first
    EXPECT_EQ(data->selfStatus.nextLevel, "9");        // texts outlive the reset
    EXPECT_EQ((std::array<bool, 4>{true, true, false, true}), data->btIsShow_vec);

    // While visiting only the friend's status changes.
    data->isOther = "1";
    // The reply names "setup", which would clear index 0 in the player's own garden; on a visit
    // the flags are left alone and only otherStatus is filled.
    data->ParseQueryGrowupStatus(statusReply(R"(,"level":"4","itemList":[{"name":"setup"}])").c_str());
    EXPECT_EQ(data->otherStatus.level, 4);
    EXPECT_EQ(data->otherStatus.flowCoinLimit, 20000);
    EXPECT_FLOAT_EQ(data->otherStatus.balance, 0);
    EXPECT_EQ(data->selfStatus.level, 31);
    EXPECT_TRUE(data->btIsShow_vec[0]);
}

TEST_F(GameDataTest, ResultCodesFollowEachParsersList) {
    // One row is one reply: the parser, the code sent as a text, the member that takes it and the
    // value expected. Each parser has its own list of known codes, so 18 is accepted for the free
    // data flow but becomes 999 for stealing coins.
    struct Case {
        void (GameData::*parse)(const char*);
        const char* type;
        const char* code;
        int GameData::*member;
        int expected;
    };
    // Rows of one parser that end in 999 come after an accepted code on purpose. The care code is
    // 16 when the 10 arrives, so 999 shows that an unknown code overwrites the member and doesn't
    // just leave it.
    const Case cases[] = {
        {&GameData::ParseCare, "careByAsynchSendPrizeRsp", "16", &GameData::careByAsynchSendPrizeCode, 16},
        {&GameData::ParseCare, "careByAsynchSendPrizeRsp", "10", &GameData::careByAsynchSendPrizeCode, 999},
        {&GameData::ParseAddOrDelFriends, "addOrDelFriendsRsp", "12", &GameData::addOrDelFriendsCode, 12},
        {&GameData::ParseGetStoreGoods, "getStoreGoodsRsp", "10", &GameData::getStoreGoodsCode, 10},
        {&GameData::ParseGetMyGoods, "getMyGoodsRsp", "11", &GameData::getMyGoodsCode, 11},
        {&GameData::ParseStealFlowCoin, "stealFlowCoinRsp", "17", &GameData::stealFlowCoinCode, 17},
        {&GameData::ParseStealFlowCoin, "stealFlowCoinRsp", "18", &GameData::stealFlowCoinCode, 999},
        {&GameData::ParseGetMyFreeDataFlowNew, "getMyFreeDataFlowNewRsp", "18", &GameData::getMyFreeDataFlowNewCode, 18},
        {&GameData::ParseGetGrowupPrizeByshare, "getGrowupPrizeByshareRsp", "5", &GameData::getGrowupPrizeByshareCode, 5},
        {&GameData::ParseGetGrowupPrizeByshare, "getGrowupPrizeByshareRsp", "4", &GameData::getGrowupPrizeByshareCode, 999},
    };
    for (const auto& c : cases) {
        // resultCode is shared by the parsers, so it is put back before each row; otherwise the
        // code of the row before could be mistaken for this row's.
        data->resultCode = 999;
        std::string text = std::string(R"({"msgType":")") + c.type + R"(","content":{"resultCode":")" + c.code +
                           R"(","resultMsg":"m)" + c.code + R"("}})";
        ((*data).*c.parse)(text.c_str());
        EXPECT_EQ((*data).*c.member, c.expected) << c.type << " " << c.code;
        EXPECT_EQ(data->resultCode, c.expected) << c.type << " " << c.code;
    }
    // A code that is not a text leaves both as they were; the status parser alone forgets its code.
    data->killInsectCode = 0;
    // Both codes start at 0 so that the two parsers can be told apart: the one for pests leaves
    // its 0 in place, the one for the status falls back to 999 before it looks at the reply.
    data->queryGrowupStatusCode = 0;
    data->resultCode = 999;
    data->ParseKillInsect(R"({"content":{"resultCode":0}})");
    data->ParseQueryGrowupStatus(R"({"content":{"resultCode":0}})");
    EXPECT_EQ(data->killInsectCode, 0);
    EXPECT_EQ(data->queryGrowupStatusCode, 999);
    EXPECT_EQ(data->resultCode, 999);
}

TEST_F(GameDataTest, CareKillAndCoinRepliesChangeTheStatus) {
    // careValue is stored as sunExperience. The fields about the next level must be JSON integers
    // and are kept as text, so 12 becomes "12" and the text "x" is ignored. A prize count of "0"
    // means no prize, so the share prize flag stays off.
    data->ParseCare(R"({"content":{"resultCode":"0","level":"5","careValue":"7","prizeCount":"0","nextLevel":12,
        "nextLevelPrizeCount":"x"}})");
    EXPECT_EQ(data->selfStatus.level, 5);
    EXPECT_EQ(data->selfStatus.sunExperience, 7);
    EXPECT_EQ(data->selfStatus.nextLevel, "12");
    EXPECT_EQ(data->selfStatus.nextLevelPrizeCount, "");  // a number is asked for here
    EXPECT_FALSE(cocos2d::UserDefault::getInstance()->getBoolForKey("isGetSharePrize", false));
    // A count other than "0" turns the flag on and is written to the user defaults, where it
    // outlives the record.
    data->ParseCare(R"({"content":{"resultCode":"0","prizeCount":"3"}})");
    EXPECT_TRUE(cocos2d::UserDefault::getInstance()->getBoolForKey("isGetSharePrize", false));
    EXPECT_EQ(cocos2d::UserDefault::getInstance()->getStringForKey("prizeCount"), "3");

    data->selfStatus.insectNum = 4;
    // Code 11 sets the pests to 0 whatever leftInsectNum says, here 2; with code "0" the number in
    // the reply is taken.
    data->ParseKillInsect(R"({"content":{"resultCode":"11","leftInsectNum":"2"}})");
    EXPECT_EQ(data->selfStatus.insectNum, 0);
    data->isOther = "1";
    data->otherStatus.insectNum = 3;
    data->ParseKillInsect(R"({"content":{"resultCode":"0","leftInsectNum":"2"}})");
    EXPECT_EQ(data->otherStatus.insectNum, 2);
    EXPECT_EQ(data->selfStatus.insectNum, 0);

    // The visit is still on, yet the balance goes to the player's own status: stolen coins land
    // with the player and not with the friend.
    data->ParseStealFlowCoin(R"({"content":{"resultCode":"0","balance":"9.5","getedFlow":"1.5"}})");
    EXPECT_FLOAT_EQ(data->selfStatus.balance, 9.5f);
    EXPECT_EQ(data->getedFlow, "1.5");
}

// The pest and coin counts are texts: a JSON number, null or a list leaves the
// old value; a text gives its leading number, 0 when there is none.
TEST_F(GameDataTest, OddValuesOfThePestAndCoinReplies) {
    // Each row gives one raw JSON value and what the three fields hold after it. The j in some raw
    // strings is a delimiter: the text "(null)" contains a closing bracket followed by a quote,
    // which would end a plain raw string.
    const struct {
        const char* value;
        int insects;
        float balance;
        const char* geted;
    } cases[] = {
        {R"("2")", 2, 2.0f, "2"},         {R"("3x")", 3, 3.0f, "3x"},   {R"("x")", 0, 0.0f, "x"},
        {R"("")", 0, 0.0f, ""},           {R"j("(null)")j", 0, 0.0f, "(null)"},
        {"2", 9, 8.5f, "old"},            {"2.5", 9, 8.5f, "old"},      {"null", 9, 8.5f, "old"},
        {"[1]", 9, 8.5f, "old"},          {"true", 9, 8.5f, "old"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // The starting values 9, 8.5 and "old" occur in no row's input, so finding them afterwards
        // proves the field was left alone.
        data->selfStatus.insectNum = 9;
        data->selfStatus.balance = 8.5f;
        data->getedFlow = "old";
        data->ParseKillInsect((std::string(R"({"content":{"resultCode":"0","leftInsectNum":)") + c.value + "}}").c_str());
        data->ParseStealFlowCoin((std::string(R"({"content":{"resultCode":"0","balance":)") + c.value +
                                  R"(,"getedFlow":)" + c.value + "}}")
                                     .c_str());
        EXPECT_EQ(data->selfStatus.insectNum, c.insects);
        EXPECT_FLOAT_EQ(data->selfStatus.balance, c.balance);
        EXPECT_EQ(data->getedFlow, c.geted);
        // The free data flow reply writes the same member, so it is put back before that parser
        // gets its turn.
        data->getedFlow = "old";
        data->ParseGetMyFreeDataFlowNew(
            (std::string(R"({"content":{"resultCode":"0","getedFlow":)") + c.value + "}}").c_str());
        EXPECT_EQ(data->getedFlow, c.geted);
    }
    // Keys missing: nothing changes.
    data->ParseKillInsect(R"({"content":{"resultCode":"0"}})");
    data->ParseStealFlowCoin(R"({"content":{"resultCode":"0"}})");
    data->ParseGetMyFreeDataFlowNew(R"({"content":{"resultCode":"0"}})");
    // These values are what the loop's last row left behind; that row changes nothing. A new row
    // with a text at the end of the table would make the checks fail.
    EXPECT_EQ(data->selfStatus.insectNum, 9);
    EXPECT_FLOAT_EQ(data->selfStatus.balance, 8.5f);
    EXPECT_EQ(data->getedFlow, "old");
}

// How each field takes an odd value, by the kind the service writes it in: a
// text only from a text; a number written as text from a text, by its leading
// number (0 when there is none); a count only from a JSON integer of 32 bits,
// kept as its decimal text where the record holds text. Anything else keeps
// what the record held (after the status's reset, and from the item before in
// the lists that carry fields over).
TEST_F(GameDataTest, OddValuesOfTheStatusCareFriendsAndNoticeReplies) {
    // One value is tried in fields of every kind, and each column tells what a field of that kind
    // makes of it. An empty column means the value is refused and the field keeps what it had. So
    // "3.5x" is 3.5 as a float and 3 as an int, while 2.0 is no integer and 3000000000 doesn't fit
    // into 32 bits.
    const struct {
        const char* value;
        std::optional<std::string> text;
        std::optional<int> textInt;
        std::optional<float> textFloat;
        std::optional<int> count;
    } cases[] = {
        {R"("2")", "2", 2, 2.0f, {}},      {R"("3.5x")", "3.5x", 3, 3.5f, {}},
        {R"("x")", "x", 0, 0.0f, {}},      {R"("")", "", 0, 0.0f, {}},
        {R"j("(null)")j", "(null)", 0, 0.0f, {}},
        {"-4", {}, {}, {}, -4},            {"2.5", {}, {}, {}, {}},
        {"2.0", {}, {}, {}, {}},           {"3000000000", {}, {}, {}, {}},
        {"null", {}, {}, {}, {}},          {"[1]", {}, {}, {}, {}},
        {"true", {}, {}, {}, {}},          {"{}", {}, {}, {}, {}},
    };
    auto* store = cocos2d::UserDefault::getInstance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const std::string v = c.value;
        // For the fields that take a JSON integer but keep it as text: -4 turns into "-4", any
        // refused value into nothing.
        const std::optional<std::string> countText = c.count ? std::optional(std::to_string(*c.count)) : std::nullopt;

        data->isOther = "0";
        data->selfStatus.nextLevel = "old";
        data->ParseQueryGrowupStatus(statusReply(",\"balance\":" + v + ",\"level\":" + v + ",\"insectNum\":" + v +
                                                 ",\"coinSize\":" + v + ",\"nextLevel\":" + v)
                                         .c_str());
        // The status is reset before it is parsed, so a refused number ends as 0 and a refused
        // coinSize as "0". nextLevel isn't part of the reset and keeps "old".
        EXPECT_FLOAT_EQ(data->selfStatus.balance, c.textFloat.value_or(0));
        EXPECT_EQ(data->selfStatus.level, c.textInt.value_or(0));
        EXPECT_EQ(data->selfStatus.insectNum, c.count.value_or(0));
        EXPECT_EQ(data->selfStatus.coinSize, c.text.value_or("0"));
        EXPECT_EQ(data->selfStatus.nextLevel, c.text.value_or("old"));

        // The care parser has no reset, so a refused value has to leave these starting values in
        // place.
        data->selfStatus.level = 9;
        data->selfStatus.prizeType = data->selfStatus.prizeCount = data->selfStatus.nextLevel = "old";
        store->setStringForKey("prizeCount", "none");
        data->ParseCare((R"({"content":{"resultCode":"0","level":)" + v + ",\"prizeType\":" + v +
                         ",\"prizeCount\":" + v + ",\"nextLevel\":" + v + "}}")
                            .c_str());
        EXPECT_EQ(data->selfStatus.level, c.textInt.value_or(9));
        EXPECT_EQ(data->selfStatus.prizeType, c.text.value_or("old"));
        EXPECT_EQ(data->selfStatus.prizeCount, c.text.value_or("old"));
        // The stored count follows the reply and not the record: after a refused value the record
        // still holds "old", but nothing is written and "none" stays. An empty text does count as
        // a text and is stored.
        EXPECT_EQ(store->getStringForKey("prizeCount"), c.text && *c.text != "0" ? *c.text : "none");
        // The same key is read differently here: the status reply gives nextLevel as a text, the
        // care reply as an integer. The text "2" is therefore refused in this place.
        EXPECT_EQ(data->selfStatus.nextLevel, countText.value_or("old"));

        data->ParseGetMyFriend((R"({"content":{"resultCode":"0","itemList":[{"cellphone":)" + v + ",\"balance\":" +
                                v + ",\"level\":" + v + ",\"haveBug\":" + v + "}]}}")
                                   .c_str());
        // The list starts over with each reply and each friend starts from empty fields, so a
        // refused value ends as "" or 0.
        ASSERT_EQ(data->friendList.size(), 1u);
        EXPECT_EQ(data->friendList[0].cellphone, c.text.value_or(""));
        EXPECT_FLOAT_EQ(data->friendList[0].balance, c.textFloat.value_or(0));
        EXPECT_EQ(data->friendList[0].level, c.textInt.value_or(0));
        EXPECT_EQ(data->friendList[0].haveBug, c.textInt.value_or(0));

        // This parser adds to the list, so without clearing it the item under test would not be at
        // index 1.
        data->nonFriendList.clear();
        data->ParseGetNoneFriendsState(
            (R"({"content":{"resultCode":"0","itemList":[{"cellphone":"old","register":"9","balance":"8.5","level":"9",)"
             R"("isFriend":"9"},{"cellphone":)" +
             v + ",\"register\":" + v + ",\"balance\":" + v + ",\"level\":" + v + ",\"isFriend\":" + v + "}]}}")
                .c_str());
        // The first item holds only good values. A refused value in the second takes over the
        // first one's, because the parser fills the same working record for both.
        ASSERT_EQ(data->nonFriendList.size(), 2u);
        const NonFriendState& state = data->nonFriendList[1];
        EXPECT_EQ(state.cellphone, c.text.value_or("old"));
        EXPECT_EQ(state.isRegister, c.textInt.value_or(9));
        EXPECT_FLOAT_EQ(state.balance, c.textFloat.value_or(8.5f));
        EXPECT_EQ(state.level, c.textInt.value_or(9));
        EXPECT_EQ(state.isFriend, c.textInt.value_or(9));

        const std::string keys[] = {"id", "title", "createTime", "content", "type", "sender", "receiver"};
        std::string first, second;
        for (const auto& key : keys) {
            // The first notice has "old" in every field and the second has the value under test,
            // so whatever is refused shows up as "old" carried over from the first.
            first += std::string(first.empty() ? "" : ",") + "\"" + key + "\":\"old\"";
            second += std::string(second.empty() ? "" : ",") + "\"" + key + "\":" + v;
        }
        data->ParseGetMyNotices(
            (R"({"content":{"resultCode":"0","itemList":[{)" + first + "},{" + second + "}]}}").c_str());
        // At least two, not exactly two: notices cached by the rounds before may follow those of
        // the reply.
        ASSERT_GE(data->noticeList.size(), 2u);
        const NoticeInfo& notice = data->noticeList[1];
        // The seven fields are texts of the same kind, so they are walked through by pointer and
        // share one expectation.
        for (const std::string* field : {&notice.id, &notice.title, &notice.createTime, &notice.content, &notice.type,
                                         &notice.sender, &notice.receiver})
            EXPECT_EQ(*field, c.text.value_or("old"));
    }
}

// A list that is no list is no item; an item that is no object is passed over.
TEST_F(GameDataTest, ListsThatAreNoListsAndItemsThatAreNoObjects) {
    // The first five are no list with items in it, the last is a list without a single object. All
    // must come out the same: nothing hidden and no entries.
    for (const char* list : {"null", R"("x")", "{}", "7", "[]", R"([1,null,"a",[],true])"}) {
        SCOPED_TRACE(list);
        const std::string items = std::string(R"(,"itemList":)") + list;
        // The friend and notice lists begin with an entry that the parsers have to remove. The
        // other list is emptied by hand, because its parser only adds.
        data->friendList = {{}};
        data->nonFriendList.clear();
        data->noticeList = {{}};
        data->ParseQueryGrowupStatus(statusReply(items).c_str());
        data->ParseGetMyFriend((R"({"content":{"resultCode":"0")" + items + "}}").c_str());
        data->ParseGetNoneFriendsState((R"({"content":{"resultCode":"0")" + items + "}}").c_str());
        data->ParseGetMyNotices((R"({"content":{"resultCode":"0")" + items + "}}").c_str());
        EXPECT_EQ((std::array<bool, 4>{true, true, true, true}), data->btIsShow_vec);
        EXPECT_TRUE(data->friendList.empty());
        EXPECT_TRUE(data->nonFriendList.empty());
        EXPECT_TRUE(data->noticeList.empty());
    }
    // Among such items an object still counts, each as it was written.
    const std::string mixed = R"([1,{"name":"turntable","cellphone":"7","id":"n7"},null,"setup",{"name":["mall"]}])";
    // Two of the five items are objects. "turntable" clears index 1; the bare text "setup" is no
    // object, and the list ["mall"] is no text, so neither hides anything.
    data->ParseQueryGrowupStatus(statusReply(",\"itemList\":" + mixed).c_str());
    data->ParseGetMyFriend((R"({"content":{"resultCode":"0","itemList":)" + mixed + "}}").c_str());
    data->ParseGetNoneFriendsState((R"({"content":{"resultCode":"0","itemList":)" + mixed + "}}").c_str());
    data->ParseGetMyNotices((R"({"content":{"resultCode":"0","itemList":)" + mixed + "}}").c_str());
    EXPECT_EQ((std::array<bool, 4>{true, false, true, true}), data->btIsShow_vec);
    ASSERT_EQ(data->friendList.size(), 2u);
    EXPECT_EQ(data->friendList[0].cellphone, "7");
    // A friend without a number gets an empty one, in contrast to the list below, where the second
    // entry repeats the number of the item before.
    EXPECT_EQ(data->friendList[1].cellphone, "");
    ASSERT_EQ(data->nonFriendList.size(), 2u);
    EXPECT_EQ(data->nonFriendList[1].cellphone, "7");  // carried over
    ASSERT_GE(data->noticeList.size(), 2u);
    EXPECT_EQ(data->noticeList[1].id, "n7");
}

// Every field of the full replies lands in its own member.
TEST_F(GameDataTest, EveryFieldOfTheStatusCareFriendsAndNoticeRepliesLandsInItsMember) {
    // The numbers run on without a repeat, so two members mixed up by a parser would be caught.
    // insectNum is the one JSON number among texts.
    data->ParseQueryGrowupStatus(statusReply(R"(,"balance":"1.5","flowCoinLimit":"2","level":"3","experience":"4",
        "levelPoint":"5","nextLevelPoint":"6","careTime":"7","maxSunTimes":"8","sunExperience":"9",
        "insectExperience":"10","insectNum":11,"availableFlow":"12.5","nextGainFlowCoinPoint":"13.5","coinSize":"14",
        "nextLevel":"15","nextLevelPrizeType":"16","nextLevelPrizeCount":"17","nextBigLevelPriType":"18",
        "nextBigLevelPriCount":"19","itemList":[{"name":"setup"},{"name":"entertainment"}])")
                                     .c_str());
    // A reference, so after the care reply below it shows the changed status without being taken
    // again.
    const GrowupStatus& s = data->selfStatus;
    EXPECT_EQ((std::vector<float>{s.balance, s.availableFlow, s.nextGainFlowCoinPoint}),
              (std::vector<float>{1.5f, 12.5f, 13.5f}));
    // nextLevelPoint, here 6, is kept in the member nextLevelExp; the order of this list is that
    // of the expected numbers and not of the declaration.
    EXPECT_EQ((std::vector<int>{s.flowCoinLimit, s.level, s.experience, s.levelPoint, s.nextLevelExp, s.careTime,
                                s.maxSunTimes, s.sunExperience, s.insectExperience, s.insectNum}),
              (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ((std::vector<std::string>{s.coinSize, s.nextLevel, s.nextLevelPrizeType, s.nextLevelPrizeCount,
                                        s.nextBigLevelPriType, s.nextBigLevelPriCount}),
              (std::vector<std::string>{"14", "15", "16", "17", "18", "19"}));
    EXPECT_EQ((std::array<bool, 4>{false, true, true, false}), data->btIsShow_vec);

    // The numbering goes on at 21, so that nothing left from the status reply can pass for a value
    // of this one. careValue, 26, is again found in sunExperience.
    data->ParseCare(R"({"content":{"resultCode":"0","level":"21","experience":"22","levelPoint":"23",
        "nextLevelPoint":"24","careTime":"25","careValue":"26","prizeType":"27","prizeCount":"28","nextLevel":29,
        "nextLevelPrizeType":30,"nextLevelPrizeCount":31,"nextBigLevelPriType":32,"nextBigLevelPriCount":33}})");
    EXPECT_EQ((std::vector<int>{s.level, s.experience, s.levelPoint, s.nextLevelExp, s.careTime, s.sunExperience}),
              (std::vector<int>{21, 22, 23, 24, 25, 26}));
    EXPECT_EQ((std::vector<std::string>{s.prizeType, s.prizeCount, s.nextLevel, s.nextLevelPrizeType,
                                        s.nextLevelPrizeCount, s.nextBigLevelPriType, s.nextBigLevelPriCount}),
              (std::vector<std::string>{"27", "28", "29", "30", "31", "32", "33"}));

    data->ParseGetMyFriend(
        R"({"content":{"resultCode":"0","itemList":[{"cellphone":"41","balance":"42.5","level":"43","haveCoin":"44","haveBug":"45"}]}})");
    ASSERT_EQ(data->friendList.size(), 1u);
    const MyFriendInfo& f = data->friendList[0];
    EXPECT_EQ(std::tuple(f.cellphone, f.balance, f.level, f.haveCoin, f.haveBug),
              std::tuple(std::string("41"), 42.5f, 43, 44, 45));

    data->ParseGetNoneFriendsState(
        R"({"content":{"resultCode":"0","itemList":[{"cellphone":"51","register":"52","balance":"53.5","level":"54","isFriend":"55"}]}})");
    ASSERT_EQ(data->nonFriendList.size(), 1u);
    const NonFriendState& n = data->nonFriendList[0];
    EXPECT_EQ(std::tuple(n.cellphone, n.isRegister, n.balance, n.level, n.isFriend),
              std::tuple(std::string("51"), 52, 53.5f, 54, 55));

    data->ParseGetMyNotices(R"({"content":{"resultCode":"0","itemList":[{"id":"61","title":"62","createTime":"63",
        "content":"64","type":"65","sender":"66","receiver":"67"}]}})");
    ASSERT_GE(data->noticeList.size(), 1u);
    const NoticeInfo& m = data->noticeList[0];
    EXPECT_EQ((std::vector<std::string>{m.id, m.title, m.createTime, m.content, m.type, m.sender, m.receiver}),
              (std::vector<std::string>{"61", "62", "63", "64", "65", "66", "67"}));

    // A key written twice counts as first written.
    data->ParseGetMyFriend(R"({"content":{"resultCode":"0","itemList":[{"level":"1","level":"2"}],"itemList":[]}})");
    // Both doubled keys are covered: the second itemList is empty and would leave no friend, the
    // second level would give 2.
    ASSERT_EQ(data->friendList.size(), 1u);
    EXPECT_EQ(data->friendList[0].level, 1);
}

TEST_F(GameDataTest, AReplyWhoseTextIsNotUtf8IsNoReply) {
    data->selfStatus.level = 2;
    // The literal is split after the two bytes because a hex escape takes every hex digit that
    // follows, so the 0 would become part of it. Those bytes are not UTF-8, and the reply is
    // refused as a whole: even level, which stands before them, isn't taken.
    data->ParseCare("{\"content\":{\"resultCode\":\"0\",\"level\":\"5\",\"prizeCount\":\"\xa0\xa0""0\"}}");
    EXPECT_EQ(data->selfStatus.level, 2);
    EXPECT_EQ(data->careByAsynchSendPrizeCode, 999);
    EXPECT_FALSE(cocos2d::UserDefault::getInstance()->getBoolForKey("isGetSharePrize", false));
}

TEST_F(GameDataTest, TheWeatherReplyFillsTheDaysItNames) {
    // The reply names day1 and day2 only, so the third day has to keep this value.
    data->m_weatherinfo3.Tianqi = "old";
    data->ParsegetWeatherInfo(R"({"content":{"resultCode":"0","airQuality":"good","itemList":{
        "day1":{"weather":"16","lowTemp":"12","topTemp":"20"},
        "day2":{"weather":"01","lowTemp":"10","airQuality":"fair"}}}})",
                              2);
    // The temperature line needs both ends, 12 and 20; with only the low one it stays empty. Day 1
    // names no air quality and shows the one given for the whole reply, while day 2 has its own.
    EXPECT_EQ(data->m_weatherinfo1.Wendu, "12°C / 20°C");
    EXPECT_EQ(data->m_weatherinfo1.PMinfo, "good");
    EXPECT_EQ(data->m_weatherinfo1.Tianqi, "16");
    EXPECT_EQ(data->m_weatherinfo2.Wendu, "");  // no top temperature
    EXPECT_EQ(data->m_weatherinfo2.PMinfo, "fair");
    EXPECT_EQ(data->m_weatherinfo3.Tianqi, "old");
    EXPECT_TRUE(data->getWeatherInfoRsp);
    // Cleared to show that a text that isn't JSON also marks the weather as received; whoever
    // waits for the flag would otherwise wait on.
    data->getWeatherInfoRsp = false;
    data->ParsegetWeatherInfo("not json", 2);
    EXPECT_TRUE(data->getWeatherInfoRsp);
}

TEST_F(GameDataTest, StorageRepliesKeepOnlyCatalogueGoodsAndTheirFlags) {
    // The prefixes ios_ and n_ios_ are taken off before the code is looked up. Dropped are the
    // strange prefix xx_, the unknown code, the numeric id and the bare "n_". That leaves the
    // first row and the last, two goods in the order of the reply.
    data->ParseGetMyGoods(R"({"content":{"resultCode":"0","itemList":[
        {"id":"n_ios_a_b_160427","state":"1","count":2,"isUsing":"1"},
        {"id":"xx_p_i_160111","state":"1","count":5},
        {"id":"ios_z_z_000000","count":5},
        {"id":"ios_2015120801","count":5},
        {"id":"n_","count":5},
        {"id":"ios_p_i_160111","state":"0","count":4}]}})");
    ASSERT_EQ(data->myGoodsList.size(), 2u);
    EXPECT_EQ(data->myGoodsList[0].id, "a_b_160427");
    EXPECT_EQ(data->myGoodsList[0].isUsing, 1);
    EXPECT_EQ(data->myGoodsList[1].isReuse, 1);
    EXPECT_EQ(data->getGoodsCount("a_b_160427"), 2);
    // The count is kept a second time by position: a_b_160427 stands at index 1 here and at index
    // 0 among the flags for goods in use, so the two arrays are not indexed alike.
    EXPECT_EQ(data->goodsCount[1], 2);
    EXPECT_TRUE(data->selfGoodsUsing[0]);
    EXPECT_TRUE(data->isGoodsUsing("2015120805"));  // a_g_160111 stands unless told otherwise
    EXPECT_TRUE(data->isGoodsUsing("a_b_160427"));

    // While visiting, the friend's list and flags; the player's counts stay.
    data->isOther = "1";
    data->ParseGetMyGoods(R"({"content":{"resultCode":"0","itemList":[{"id":"ios_b_t_160111","state":"1","count":9}]}})");
    EXPECT_EQ(data->otherGoodsList.size(), 1u);
    EXPECT_TRUE(data->isGoodsUsing("b_t_160111"));
    // The player's a_b_160427 is still in use at home, but the question is answered for the garden
    // shown, where the friend doesn't have it.
    EXPECT_FALSE(data->isGoodsUsing("a_b_160427"));
    // 4 comes from the accepted row; the 5 sent under the strange prefix was not counted.
    EXPECT_EQ(data->getGoodsCount("p_i_160111"), 4);
    // The friend's nine of b_t_160111 must not appear among the player's own counts.
    EXPECT_EQ(data->goodsCount[5], 0);

    data->isOther = "0";
    // The second row has no id or price and takes both from the first, since one working record is
    // filled for all rows. The third brings an id that is not in the catalogue and is dropped,
    // which leaves two.
    data->ParseGetStoreGoods(R"({"content":{"resultCode":"0","itemList":[
        {"id":"ios_p_i_160111","name":"spray","price":"100"},{"name":"again"},{"id":"bad"}]}})");
    ASSERT_EQ(data->storeGoodsList.size(), 2u);
    EXPECT_EQ(data->storeGoodsList[1].id, "p_i_160111");  // the working record carries over
    EXPECT_EQ(data->storeGoodsList[1].price, "100");
    EXPECT_EQ(data->storeGoodsList[1].validityDays, "30");
}

TEST_F(GameDataTest, GoodsLookUpsByCodeAndNumericId) {
    // Code and numeric id name the same goods: 2015120804 is a_f_160111, so a flag set by one is
    // found by the other.
    data->setGoodsUsing("2015120804", 1);
    EXPECT_TRUE(data->isGoodsUsing("a_f_160111"));
    EXPECT_TRUE(data->isGoodsUsing("2015120804"));
    GoodsInfo owned;
    owned.id = "a_f_160111";
    owned.state = 0;
    data->myGoodsList.push_back(owned);
    // Once the goods are in the player's list, a look-up by code goes by the state there, here 0.
    // The numeric id still reads the flag, so the two answers differ from this point on.
    EXPECT_FALSE(data->isGoodsUsing("a_f_160111"));
    EXPECT_TRUE(data->isGoodsUsing("2015120804"));

    data->setGoodsUsing("p_i_160111", 1);
    data->setGoodsUsing("a_b_160427", 2);
    // Setting 1 doesn't put p_i_160111 in use, and 2 doesn't count as in use for a_b_160427. Only
    // the counts of such goods can be relied on.
    EXPECT_FALSE(data->isGoodsUsing("p_i_160111"));
    EXPECT_FALSE(data->isGoodsUsing("a_b_160427"));
    // 2015120801 is the numeric id of p_i_160111, so the count is read back under the code.
    // Unknown goods have a count of 0 and raise no error.
    data->setGoodsCount("2015120801", 6);
    EXPECT_EQ(data->getGoodsCount("p_i_160111"), 6);
    EXPECT_EQ(data->getGoodsCount("nothing"), 0);
}

TEST_F(GameDataTest, ContactNumbersAreBatchedInPairs) {
    struct Case {
        std::vector<std::string> numbers;
        std::vector<std::string> batches;
    };
    // Two numbers are joined by a bar and an odd one at the end is sent alone: five give a|b, c|d
    // and e. Seven give three batches, and g is in none of them.
    const Case cases[] = {
        {{}, {}},
        {{"a"}, {"a"}},
        {{"a", "b", "c"}, {"a|b", "c"}},
        {{"a", "b", "c", "d", "e"}, {"a|b", "c|d", "e"}},
        {{"a", "b", "c", "d", "e", "f", "g"}, {"a|b", "c|d", "e|f"}},
    };
    for (const auto& c : cases) {
        // The old batch must be gone afterwards even when there are no numbers at all, so the list
        // is built anew and not added to.
        data->contactBatchList = {"stale"};
        data->contactNumberList = c.numbers;
        data->batchContactNumbers();
        EXPECT_EQ(data->contactBatchList, c.batches);
        // The numbers are used up by the call; to batch them again they have to be filled in
        // again.
        EXPECT_TRUE(data->contactNumberList.empty());
    }
}

TEST_F(GameDataTest, NightFallsByTheMonth) {
    struct Case {
        int month, hour, minute;
        bool night;
    };
    // The same clock time differs by month: 18:30 is night in May but day in August, where night
    // begins at 19:00. The limits belong to the later part: 19:00 sharp is already night, and in
    // March 5:59 is night while 6:00 is day.
    const Case cases[] = {{5, 18, 30, true}, {8, 18, 30, false}, {8, 19, 0, true}, {3, 5, 59, true},
                          {3, 6, 0, false}, {10, 5, 59, true},  {11, 18, 0, true}};
    for (const auto& c : cases) {
        setNow(2026, c.month, 15, c.hour, c.minute);
        EXPECT_EQ(isNightTime(), c.night) << c.month << " " << c.hour << ":" << c.minute;
    }
}

TEST_F(GameDataTest, ListsStartOverOrAddUp) {
    // Two replies in a row give two entries, so a caller asking in batches collects them all. The
    // working record outlives the call: the second reply has no "register" and takes the 1 from
    // the first.
    data->ParseGetNoneFriendsState(R"({"content":{"resultCode":"0","itemList":[{"cellphone":"1","register":"1"}]}})");
    data->ParseGetNoneFriendsState(R"({"content":{"resultCode":"0","itemList":[{"cellphone":"2"}]}})");
    ASSERT_EQ(data->nonFriendList.size(), 2u);
    EXPECT_EQ(data->nonFriendList[1].isRegister, 1);  // carried over from the item before

    data->friendList.push_back({});
    // The friends are emptied before the text is read, so a broken reply leaves an empty list and
    // not the old one.
    data->ParseGetMyFriend("broken");
    EXPECT_TRUE(data->friendList.empty());
    data->ParseGetMyFriend(R"({"content":{"resultCode":"0","itemList":[{"cellphone":"7","level":"3"},{"level":"x"}]}})");
    ASSERT_EQ(data->friendList.size(), 2u);
    EXPECT_EQ(data->friendList[1].cellphone, "");
    EXPECT_EQ(data->friendList[1].level, 0);

    // The contacts come from the phone and not from the service: itemList stands at the top,
    // without content or a result code, and the ids are JSON numbers.
    data->ParseTelephoneFriend(R"({"itemList":[{"id":1,"name":"A","phoneNumber":"1"},{"id":2,"phoneNumber":"2"}]})");
    ASSERT_EQ(data->contactList.size(), 2u);
    EXPECT_EQ(data->contactList[1].name, "A");
}

// ---- the notice cache ----

namespace {

// Builds a reply with one notice per date, its id r0, r1 and so on by position. The time is added
// here, so the dates must be plain days such as 2026-12-19.
std::string noticesReply(const std::vector<std::string>& dates) {
    std::string items;
    for (std::size_t i = 0; i < dates.size(); ++i) {
        if (i) items += ",";
        items += R"({"id":"r)" + std::to_string(i) + R"(","title":"t","createTime":")" + dates[i] +
                 R"( 10:00:00","content":"c","type":"1","sender":"s","receiver":"r"})";
    }
    return R"({"msgType":"getMyNoticesRsp","content":{"resultCode":"0","itemList":[)" + items + "]}}";
}

// Writes the cache file as the game would, for one player, replacing what was there. The ids are
// c0, c1 and so on, which tells cached notices from the r ids of a reply. Dates go in as given,
// with or without a time, and may be nonsense.
void writeCache(const std::string& number, const std::vector<std::string>& dates) {
    // The stream is closed when the function returns, so the parser called next finds the whole
    // file.
    std::ofstream out(GameData::msgInfoPath());
    out << "<xml><telephone name=\"" << number << "\">";
    for (std::size_t i = 0; i < dates.size(); ++i)
        out << "<msg><id>c" << i << "</id><title></title><createTime>" << dates[i]
            << "</createTime><content>x &amp; y</content><type>1</type><sender>s</sender><receiver>r</receiver></msg>";
    out << "</telephone></xml>";
}

}  // namespace

TEST_F(GameDataTest, TheFirstNoticesReplyWritesTheCache) {
    setNow(2026, 12, 20, 12);
    data->telephone = "13800002222";
    data->ParseGetMyNotices(noticesReply({"2026-12-19", "2026-12-18"}).c_str());
    EXPECT_TRUE(data->hasNewNotice);
    tinyxml2::XMLDocument doc;
    ASSERT_EQ(doc.LoadFile(GameData::msgInfoPath().c_str()), tinyxml2::XML_SUCCESS);
    auto* root = doc.RootElement();
    ASSERT_STREQ(root->Name(), "xml");
    auto* player = root->FirstChildElement("telephone");
    ASSERT_NE(player, nullptr);
    // One player element is all the file may hold.
    EXPECT_EQ(player->NextSiblingElement(), nullptr);
    EXPECT_STREQ(player->Attribute("name"), "13800002222");
    int count = 0;
    for (auto* msg = player->FirstChildElement("msg"); msg; msg = msg->NextSiblingElement("msg")) ++count;
    EXPECT_EQ(count, 2);
    // The reply's order is kept in the file, so its first notice is also the first one written.
    EXPECT_STREQ(player->FirstChildElement("msg")->FirstChildElement("id")->GetText(), "r0");
}

TEST_F(GameDataTest, CachedNoticesOfAWeekAgoAreDropped) {
    setNow(2026, 12, 20, 12);
    data->telephone = "13800002222";
    // With the clock at 20 December, the 13th is seven days back and dropped, while the 14th
    // stays. A date in the future stays too, and one that can't be read is dropped. Besides the
    // reply's own notice that leaves c1, c2 and c3, four in all.
    writeCache("13800002222", {"2026-12-13", "2026-12-14 08:00:00", "2026-12-20", "2027-01-02", "garbage"});
    data->ParseGetMyNotices(noticesReply({"2026-12-19"}).c_str());
    ASSERT_EQ(data->noticeList.size(), 4u);
    EXPECT_EQ(data->noticeList[0].id, "r0");
    EXPECT_EQ(data->noticeList[1].id, "c1");
    // The empty title element has no text node in the XML and must be read as an empty string.
    EXPECT_EQ(data->noticeList[1].title, "");
    EXPECT_EQ(data->noticeList[1].content, "x & y");
    EXPECT_EQ(data->noticeList[3].id, "c3");

    // The next reply reads back what was written.
    data->ParseGetMyNotices(R"({"content":{"resultCode":"10"}})");
    // This reply brings no notices, so all four come from the file. It shows that the merged list
    // was written back, with the dropped ones gone.
    EXPECT_EQ(data->noticeList.size(), 4u);
}

TEST_F(GameDataTest, TheCacheStopsPastFortyNineAndForgetsOtherPlayers) {
    setNow(2026, 12, 20, 12);
    data->telephone = "13800002222";
    writeCache("13800002222", std::vector<std::string>(55, "2026-12-19"));
    data->ParseGetMyNotices(noticesReply(std::vector<std::string>(3, "2026-12-19")).c_str());
    // Cached notices are added behind the reply's until the list is past 49: 3 from the reply and
    // 47 of the 55 cached make 50.
    EXPECT_EQ(data->noticeList.size(), 50u);

    writeCache("13800002222", std::vector<std::string>(3, "2026-12-19"));
    data->ParseGetMyNotices(noticesReply(std::vector<std::string>(55, "2026-12-19")).c_str());
    // The reply itself is not cut short. The length is looked at after a cached notice is added,
    // so one still gets in behind the 55, which makes 56.
    EXPECT_EQ(data->noticeList.size(), 56u);

    // The file belongs to another number, so its notice must not be shown to this player, although
    // its date would pass.
    writeCache("13899999999", {"2026-12-19"});
    data->hasNewNotice = false;
    data->ParseGetMyNotices(R"({"content":{"resultCode":"10"}})");
    EXPECT_TRUE(data->noticeList.empty());
    EXPECT_FALSE(data->hasNewNotice);
}

// Cut short, empty or a folder in its place: kept aside, and the cache is
// written again (a folder refused every write before).
TEST_F(GameDataTest, AnUnreadableCacheIsMovedAsideAndRebuilt) {
    setNow(2026, 12, 20, 12);
    const std::filesystem::path path = GameData::msgInfoPath();
    // Names the n-th file set aside, the cache path with .damaged-n behind it. The path is copied
    // first, because += changes it in place.
    auto asideOf = [&](std::size_t n) {
        auto aside = path;
        return aside += ".damaged-" + std::to_string(n);
    };
    // Files left by an earlier run would take up these numbers, and the cache would be moved to a
    // later one than the checks look for.
    for (std::size_t n = 1; n <= 3; ++n) std::filesystem::remove_all(asideOf(n));
    // The first cuts the XML off in the middle of a tag, the second leaves a file of no length,
    // the third puts a folder with something in it where the file should be.
    const std::function<void()> damages[] = {
        [&] { std::ofstream(path) << "<xml><telephone"; },
        [&] { std::ofstream{path}; },
        [&] { std::filesystem::create_directories(path / "inside"); },
    };
    for (std::size_t i = 0; i < std::size(damages); ++i) {
        SCOPED_TRACE(i);
        // The round before has left a rebuilt cache here, and create_directories would fail on a
        // file of that name. remove_all takes files and folders alike and doesn't mind if nothing
        // is there.
        std::filesystem::remove_all(path);
        damages[i]();
        data->noticeList.clear();
        data->ParseGetMyNotices(noticesReply({"2026-12-19"}).c_str());
        tinyxml2::XMLDocument doc;
        ASSERT_EQ(doc.LoadFile(path.c_str()), tinyxml2::XML_SUCCESS);
        EXPECT_NE(doc.RootElement()->FirstChildElement("telephone")->FirstChildElement("msg"), nullptr);
        // Each damaged cache gets the next free number, 1 to 3, so a later one doesn't overwrite
        // those kept before.
        EXPECT_TRUE(std::filesystem::exists(asideOf(i + 1)));
    }
}
