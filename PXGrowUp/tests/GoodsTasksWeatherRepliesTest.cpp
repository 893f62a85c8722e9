// What the shop, storage, task, weather and host replies make of values of an
// unexpected kind: a number where a text is expected and the other way round,
// null, a list that is missing or no list, an item that is no object, an id
// that names no catalogue goods.
#include <string>
#include <vector>

#include "PXGrowUp/tests/GameTestSupport.h"

using gametest::GameTest;

namespace {

std::string succeeded(const std::string& type, const std::string& fields) {
    return R"({"msgType":")" + type + R"(","content":{"resultCode":"0")" + fields + "}}";
}

}  // namespace

using GameRepliesTest = GameTest;

// A shop item's fields are texts; one of another kind, or missing, keeps what
// the item before gave. An id that is no goods code drops the item whole.
TEST_F(GameRepliesTest, TheShopsItemsCarryOverWhatAnItemLacks) {
    data->ParseGetStoreGoods(succeeded("getStoreGoodsRsp", R"(,"itemList":[
        {"id":"ios_p_i_160111","name":"spray","validityDays":"7","beginTime":"b","endTime":"e","desc":"d",
         "isReorder":"1x","isReuse":"1","priceUnit":"2","price":"100"},
        {"id":5,"name":7,"price":100,"isReorder":1,"desc":null},
        "ios_a_w_160111",
        null,
        {"id":"ios_2015120801","name":"numeric"},
        {"id":"n_ios_a_b_160427","name":"nest","isReorder":"x","validityDays":"","price":"5.5"}])")
                                 .c_str());
    ASSERT_EQ(data->storeGoodsList.size(), 3u);
    struct Row {
        const char* id;
        const char* name;
        const char* validityDays;
        const char* desc;
        int isReorder, isReuse, priceUnit;
        const char* price;
    } rows[] = {
        {"p_i_160111", "spray", "7", "d", 1, 1, 2, "100"},
        {"p_i_160111", "spray", "7", "d", 1, 1, 2, "100"},
        {"a_b_160427", "nest", "", "d", 0, 1, 2, "5.5"},
    };
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const GoodsInfo& g = data->storeGoodsList[i];
        EXPECT_EQ(g.id, rows[i].id);
        EXPECT_EQ(g.name, rows[i].name);
        EXPECT_EQ(g.validityDays, rows[i].validityDays);
        EXPECT_EQ(g.beginTime, "b");
        EXPECT_EQ(g.endTime, "e");
        EXPECT_EQ(g.desc, rows[i].desc);
        EXPECT_EQ(g.isReorder, rows[i].isReorder);
        EXPECT_EQ(g.isReuse, rows[i].isReuse);
        EXPECT_EQ(g.priceUnit, rows[i].priceUnit);
        EXPECT_EQ(g.price, rows[i].price);
    }
    // The first item of a reply starts from a fresh record, not the last reply's.
    data->ParseGetStoreGoods(succeeded("getStoreGoodsRsp", R"(,"itemList":[{"name":"bare"}])").c_str());
    ASSERT_EQ(data->storeGoodsList.size(), 1u);
    EXPECT_EQ(data->storeGoodsList[0].id, "");
    EXPECT_EQ(data->storeGoodsList[0].price, "0");
}

// The storage's count is a JSON integer of the int's range and its state and
// isUsing texts: a count as text, a fraction or a boolean is no count, a state
// as a number no state, and a flag left out leaves the goods as cleared.
TEST_F(GameRepliesTest, TheStorageTellsACountFromAStateByTheirKinds) {
    data->goodsCount.fill(7);
    data->ParseGetMyGoods(succeeded("getMyGoodsRsp", R"j(,"itemList":[
        {"id":"ios_a_w_160111","state":1,"count":"3","isUsing":"1"},
        {"id":"ios_a_f_160111","state":"1x","count":4.0,"isUsing":1,"name":5},
        {"id":"ios_b_t_160111","state":"1","count":2147483648,"isUsing":"(null)"},
        {"id":"ios_a_ws_160111","state":"","count":-2,"isUsing":"","invalidTime":3},
        {"id":2015120803,"count":1},
        ["ios_a_g_160111"],
        {"id":"ios_2015120806","count":1},
        {"id":"ios_a_g_160111","state":"0","count":true,"name":"stand","isUsing":"0","invalidTime":"2027-01-01"}])j")
                              .c_str());
    struct Row {
        const char* id;
        int state, count, isUsing;
        const char* name;
        const char* invalidTime;
    } rows[] = {
        {"a_w_160111", 0, 0, 0, "", "1900-1-1"},   {"a_f_160111", 1, 0, 0, "", "1900-1-1"},
        {"b_t_160111", 1, 0, 1, "", "1900-1-1"},   {"a_ws_160111", 0, -2, 0, "", "1900-1-1"},
        {"a_g_160111", 0, 0, 0, "stand", "2027-01-01"},
    };
    ASSERT_EQ(data->myGoodsList.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const GoodsInfo& g = data->myGoodsList[i];
        EXPECT_EQ(g.id, rows[i].id);
        EXPECT_EQ(g.state, rows[i].state);
        EXPECT_EQ(g.count, rows[i].count);
        EXPECT_EQ(g.isUsing, rows[i].isUsing);
        EXPECT_EQ(g.name, rows[i].name);
        EXPECT_EQ(g.invalidTime, rows[i].invalidTime);
    }
    // Only a count read goes to the player's counts; only a state read to the goods in use.
    EXPECT_EQ(data->goodsCount, (std::array<int, 7>{7, 7, 7, 7, 7, 7, -2}));
    EXPECT_EQ(data->selfGoodsUsing, (std::array<bool, 6>{false, false, true, false, true, false}));

    // A list that is none empties the storage and clears the flags all the same.
    for (const char* list : {"", R"(,"itemList":null)", R"(,"itemList":{"id":"ios_a_w_160111"})", R"(,"itemList":"x")"}) {
        SCOPED_TRACE(list);
        data->selfGoodsUsing.fill(true);
        data->ParseGetMyGoods(succeeded("getMyGoodsRsp", list).c_str());
        EXPECT_TRUE(data->myGoodsList.empty());
        EXPECT_EQ(data->selfGoodsUsing, (std::array<bool, 6>{false, false, false, true, false, false}));
        EXPECT_EQ(data->getMyGoodsCode, 0);
    }
}

// A task's fields carry over from the task before (and the reply before) when
// missing or of another kind; its numbers are texts read for their leading digits.
TEST_F(GameRepliesTest, TasksCarryOverWhatATaskLacks) {
    data->ParseGetMyTasks(succeeded("getMyTasksRsp", R"j(,"itemList":[
        {"id":"t1","name":"water","desc":"d","prizeUnit":"2","prizeCount":"30x","state":"1"},
        {"id":2,"name":null,"prizeUnit":3,"prizeCount":"x","state":"(null)"},
        "t3",
        {}])j")
                              .c_str());
    struct Row {
        int prizeUnit, prizeCount, state;
    } rows[] = {{2, 30, 1}, {2, 0, 0}, {2, 0, 0}};
    ASSERT_EQ(data->taskList.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const GameTaskInfo& t = data->taskList[i];
        EXPECT_EQ(t.id, "t1");
        EXPECT_EQ(t.name, "water");
        EXPECT_EQ(t.desc, "d");
        EXPECT_EQ(t.prizeUnit, rows[i].prizeUnit);
        EXPECT_EQ(t.prizeCount, rows[i].prizeCount);
        EXPECT_EQ(t.state, rows[i].state);
    }
    data->ParseGetMyTasks(succeeded("getMyTasksRsp", R"(,"itemList":[{"state":"4"}])").c_str());
    ASSERT_EQ(data->taskList.size(), 1u);
    EXPECT_EQ(data->taskList[0].id, "t1");
    EXPECT_EQ(data->taskList[0].state, 4);

    for (const char* reply : {R"({"content":{"resultCode":"0","itemList":{"id":"t9"}}})",
                              R"({"content":{"resultCode":"10","itemList":[{"id":"t9"}]}})",
                              R"({"content":{"resultCode":"0","itemList":null}})"}) {
        SCOPED_TRACE(reply);
        data->ParseGetMyTasks(reply);
        EXPECT_TRUE(data->taskList.empty());
    }
    EXPECT_EQ(data->getMyTasksCode, 0);
}

// The weather's values are texts: a day of another kind, or a temperature
// that is no text, leaves what was shown; a code that is no text reads nothing.
TEST_F(GameRepliesTest, TheWeatherKeepsWhatAnOddDayLacks) {
    const auto reset = [&] {
        for (WeatherInfo* day : {&data->m_weatherinfo1, &data->m_weatherinfo2, &data->m_weatherinfo3})
            *day = {"old", "old", "old"};
    };
    struct Case {
        const char* content;
        std::vector<std::string> shown;  // each day's Tianqi, Wendu, PMinfo
    } cases[] = {
        {R"("resultCode":0,"airQuality":"bad","itemList":{"day1":{"weather":"1"}})",
         {"old", "old", "old", "old", "old", "old", "old", "old", "old"}},
        {R"("resultCode":"3","airQuality":"bad","itemList":{"day1":{"weather":"1"}})",
         {"old", "old", "bad", "old", "old", "old", "old", "old", "old"}},
        {R"("resultCode":"0","airQuality":5,"itemList":[{"weather":"1"}])",
         {"old", "old", "old", "old", "old", "old", "old", "old", "old"}},
        {R"("resultCode":"0","airQuality":null,"itemList":{"day1":"sunny",
            "day2":{"weather":5,"lowTemp":10,"topTemp":"18","airQuality":null},
            "day3":{"weather":"07","lowTemp":"","topTemp":"","airQuality":"fine"}})",
         {"old", "old", "old", "old", "old", "old", "07", "°C / °C", "fine"}},
        {R"("resultCode":"0","itemList":{"day2":{"weather":"01","lowTemp":"-3","topTemp":"4x"},"day4":{"weather":"9"}})",
         {"old", "old", "old", "01", "-3°C / 4x°C", "old", "old", "old", "old"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.content);
        reset();
        data->getWeatherInfoRsp = false;
        data->ParsegetWeatherInfo((std::string(R"({"msgType":"getWeatherInfoRsp","content":{)") + c.content + "}}").c_str(),
                                  2);
        EXPECT_TRUE(data->getWeatherInfoRsp);
        std::vector<std::string> shown;
        for (const WeatherInfo* day : {&data->m_weatherinfo1, &data->m_weatherinfo2, &data->m_weatherinfo3})
            shown.insert(shown.end(), {day->Tianqi, day->Wendu, day->PMinfo});
        EXPECT_EQ(shown, c.shown);
    }
}

// The host's own replies carry their fields at the top, with no head: texts,
// and a contact's id a JSON integer; a contact's field missing or of another
// kind is the contact's before.
TEST_F(GameRepliesTest, TheHostsRepliesReadTheirFieldsAtTheTop) {
    data->telephone = "old";
    data->token = "old";
    data->ParseTelephoneToken(R"({"msgType":"getTelephoneTokenRsp","telephone":13800000000,"token":"t"})");
    EXPECT_EQ(data->telephone, "old");
    EXPECT_EQ(data->token, "t");
    data->ParseTelephoneToken(R"({"msgType":"getTelephoneTokenRsp","content":{"telephone":"1","token":"2"}})");
    EXPECT_EQ(data->telephone, "old");
    EXPECT_EQ(data->token, "t");

    data->cityName = "old";
    for (const char* reply : {R"({"msgType":"getCityCodeRsp","cityName":null})", "broken", R"(["x"])"}) {
        SCOPED_TRACE(reply);
        data->isGetCityCode = false;
        data->ParsegetCityCode(reply);
        EXPECT_EQ(data->cityName, "old");
        EXPECT_TRUE(data->isGetCityCode);
    }
    data->ParsegetCityCode(R"({"msgType":"getCityCodeRsp","cityCode":"0571","cityName":"Hang"})");
    EXPECT_EQ(data->cityName, "Hang");

    data->ParseTelephoneFriend(R"({"msgType":"getLocalContactRsp","itemList":[
        {"id":1,"name":"A","phoneNumber":"1"},
        {"id":"2","phoneNumber":2},
        "x",
        {"id":3.5,"name":"C"},
        {"id":2147483648,"phoneNumber":"5"},
        {"id":-4}]})");
    struct Row {
        int id;
        const char* name;
        const char* phoneNumber;
    } rows[] = {{1, "A", "1"}, {1, "A", "1"}, {1, "C", "1"}, {1, "C", "5"}, {-4, "C", "5"}};
    ASSERT_EQ(data->contactList.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(data->contactList[i].id, rows[i].id);
        EXPECT_EQ(data->contactList[i].name, rows[i].name);
        EXPECT_EQ(data->contactList[i].phoneNumber, rows[i].phoneNumber);
    }
    for (const char* reply : {R"({"msgType":"getLocalContactRsp","itemList":{"id":1}})",
                              R"({"msgType":"getLocalContactRsp","content":{"itemList":[{"id":1}]}})", "broken"}) {
        SCOPED_TRACE(reply);
        data->ParseTelephoneFriend(reply);
        EXPECT_TRUE(data->contactList.empty());
    }
}
