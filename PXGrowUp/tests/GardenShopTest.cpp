// The shop and storage over the garden: the rows of both tabs with their
// prices, validity and buttons, purchases and putting goods in use end to end
// against the message-port stand-in, and the refusals and server codes.
#include <algorithm>

#include "PXGrowUp/Scenes/ShopTableView.h"
#include "PXGrowUp/tests/StandInGardenTest.h"
#include "engine/2d/LabelAtlas.h"
#include "engine/2d/Menu.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/Texture2D.h"
#include "engine/extension/TableViewCell.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutCheck.h"

using cocos2d::Node;
using platform::Value;

namespace {

GoodsInfo goods(const std::string& code, const std::string& price, int isReuse, const std::string& validityDays = "30") {
    GoodsInfo g;
    g.id = code;
    g.name = code;
    g.price = price;
    g.isReuse = isReuse;
    g.validityDays = validityDays;
    return g;
}
GoodsInfo owned(const std::string& code, int count, int state, const std::string& invalidTime = "1900-1-1") {
    GoodsInfo g;
    g.id = code;
    g.count = count;
    g.state = state;
    g.invalidTime = invalidTime;
    return g;
}

class GardenShopTest : public gametest::StandInGardenTest {
protected:
    // The shop opened in a garden as the garden opens it once both goods replies are in.
    ShopTableView* openShop(MainScene* scene) {
        scene->createShop();
        steps(0.5);
        auto* mask = scene->getChildByTag(206);
        return mask ? dynamic_cast<ShopTableView*>(mask->getChildren().front()) : nullptr;
    }
    // The cell of a row as the table builds it now.
    static Node* cell(ShopTableView* shop, long idx) { return shop->tableCellAtIndex(shop->tableForTest(), idx); }
    static cocos2d::MenuItemSprite* buttonOf(Node* row) {
        auto* found = cocos2d::NodeOutline::find(row, [](const Node& n) {
            return dynamic_cast<const cocos2d::MenuItemSprite*>(&n) != nullptr;
        });
        return static_cast<cocos2d::MenuItemSprite*>(found);
    }
    static bool shows(Node* root, const std::string& text) {
        auto* n = findText(root, text);
        return n && n->isVisible();
    }
    // Presses a row's button and, when it sent requests, lets every reply come back
    // and the layer evaluate them.
    void press(ShopTableView* shop, long idx, int sent) {
        auto* row = cell(shop, idx);
        ASSERT_NE(buttonOf(row), nullptr);
        shop->callClickButton(buttonOf(row));
        if (sent) ASSERT_NO_FATAL_FAILURE(settle(sent));
        else steps(1);
    }
    // The tab items' callback as a tap on the item of that tag would call it.
    static void toTab(ShopTableView* shop, int tag) {
        auto* item = Node::create();
        item->setTag(tag);
        shop->clickTab(item);
    }
    std::string shopPrompt(ShopTableView* shop) { return promptText(shop, ShopTableView::kPromptTag); }
    std::vector<std::pair<std::string, std::string>> useRequests() {
        std::vector<std::pair<std::string, std::string>> sent;
        for (const auto& m : requests("7.9.1"))
            sent.emplace_back(m.value("goodsId", std::string()), m.value("type", std::string()));
        return sent;
    }
    int countOf(const std::string& msgType) { return static_cast<int>(requests(msgType).size()); }
};

}  // namespace

TEST_F(GardenShopTest, TheTabsListWhatIsOnSaleAndWhatIsOwned) {
    data->storeGoodsList = {goods("p_i_160111", "1", 1), goods("b_t_160111", "0", 0), goods("a_w_160111", "5", 0, "999"),
                            goods("a_f_160111", "5", 0)};
    // Two owned records of one code add up; a code not on sale never shows.
    data->myGoodsList = {owned("p_i_160111", 2, 0), owned("p_i_160111", 3, 0), owned("a_w_160111", 1, 1, "2026-3-15"),
                         owned("a_b_160427", 1, 1)};
    auto* shop = openShop(garden());
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(data->m_MsgType, 206);
    ASSERT_EQ(shop->shopListForTest().size(), 4u);
    ASSERT_EQ(shop->storageListForTest().size(), 2u);
    EXPECT_EQ(shop->shopListForTest()[0].count, 5);

    // The shop tab: count badge, period, buttons, the regular price of a free item.
    auto* stock = cell(shop, 0);
    EXPECT_NE(cocos2d::NodeOutline::findByText(stock, "5"), nullptr);
    EXPECT_TRUE(shows(stock, "(有效期:30天)"));
    EXPECT_EQ(buttonOf(stock)->getTag(), 0);
    auto* free = cell(shop, 1);
    EXPECT_NE(cocos2d::NodeOutline::find(free, [](const Node& n) { return n.getOutlineText() == "yuanjia.png"; }),
              nullptr);
    EXPECT_NE(findText(free, "20"), nullptr);
    auto* stand = cell(shop, 2);
    EXPECT_TRUE(shows(stand, "永久有效"));
    EXPECT_EQ(buttonOf(stand)->getTag(), ShopTableView::kOwnedTag);  // an owned decoration
    EXPECT_EQ(shop->numberOfCellsInTableView(nullptr), 4);

    // The owned decoration's buy button answers with the fixed box.
    shop->callClickButton(buttonOf(stand));
    EXPECT_EQ(shopPrompt(shop), "已拥有此商品，请到仓库中使用");
    shop->clickEnsure(nullptr);
    EXPECT_EQ(shop->getChildByTag(ShopTableView::kPromptTag), nullptr);

    // The storage tab: days left, the take-off button, no button for stock.
    toTab(shop, 12);
    EXPECT_EQ(shop->numberOfCellsInTableView(nullptr), 2);
    EXPECT_TRUE(shows(cell(shop, 0), "剩余:0天"));
    EXPECT_FALSE(shows(cell(shop, 0), "(有效期:30天)"));
    EXPECT_EQ(buttonOf(cell(shop, 0)), nullptr);
    EXPECT_TRUE(shows(cell(shop, 1), "剩余:10天"));
    EXPECT_EQ(pictureOf(buttonOf(cell(shop, 1))), "yichu.png");
    EXPECT_FALSE(shop->panelForTest()->getChildByTag(ShopTableView::kHintTag)->isVisible());
    EXPECT_EQ(countOf("7.8.1") + countOf("7.9.1"), 0);
}

TEST_F(GardenShopTest, AnEmptyStoreGivesTwoEmptyTabsAndTheHint) {
    auto* scene = garden();
    auto* shop = openShop(scene);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->numberOfCellsInTableView(nullptr), 0);
    toTab(shop, 12);
    EXPECT_TRUE(shop->panelForTest()->getChildByTag(ShopTableView::kHintTag)->isVisible());
    toTab(shop, 11);
    EXPECT_EQ(shop->tabForTest(), 0);
    EXPECT_FALSE(shop->panelForTest()->getChildByTag(ShopTableView::kHintTag)->isVisible());

    // Closing gives the garden its code back and removes the mask with the layer.
    shop->clickClose(nullptr);
    EXPECT_EQ(data->m_MsgType, 201);
    steps(0.3);
    EXPECT_EQ(scene->getChildByTag(206), nullptr);
}

TEST_F(GardenShopTest, ABuyWithTheWholeBalanceSucceedsAndTheItemIsInStorage) {
    data->storeGoodsList = {goods("a_f_160111", "5", 0, "7")};
    data->selfStatus.balance = 5;
    auto* shop = openShop(garden());
    ASSERT_NE(shop, nullptr);
    ASSERT_NO_FATAL_FAILURE(press(shop, 0, 1));
    ASSERT_EQ(countOf("7.8.1"), 1);
    EXPECT_EQ(server.decoded().back().fields.all().value("goodsId", std::string()), "ios_a_f_160111");
    EXPECT_EQ(shopPrompt(shop), "购买成功!");
    EXPECT_FLOAT_EQ(data->selfStatus.balance, 0);
    ASSERT_EQ(shop->storageListForTest().size(), 1u);
    toTab(shop, 12);
    EXPECT_TRUE(shows(cell(shop, 0), "剩余:7天"));
    EXPECT_EQ(pictureOf(buttonOf(cell(shop, 0))), "zhuanshi.png");
}

TEST_F(GardenShopTest, RefusalsAndServerCodesShowTheirBoxes) {
    data->storeGoodsList = {goods("p_i_160111", "1", 1), goods("a_b_160427", "20", 0)};
    data->myGoodsList = {owned("p_i_160111", 99, 0), owned("a_b_160427", 1, 0)};
    data->selfStatus.balance = 50;
    auto* shop = openShop(garden());
    ASSERT_NE(shop, nullptr);
    // 99 owned: no request.
    ASSERT_NO_FATAL_FAILURE(press(shop, 0, 0));
    EXPECT_EQ(shopPrompt(shop), "购买数量已达上限！");
    shop->clickEnsure(nullptr);
    EXPECT_EQ(countOf("7.8.1"), 0);

    data->shopGoodsList[0].count = 98;
    shop->refreshTable();
    struct Case {
        const char* code;
        const char* text;
    };
    for (const Case& c : {Case{"11", "已有此商品，不可重复购买"}, Case{"10", "账户余额不足，无法购买"},
                          Case{"5", "稍等一会再试哦~"}}) {
        server.setReply("7.8.1", codeReply("buyGoodsRsp", c.code));
        ASSERT_NO_FATAL_FAILURE(press(shop, 0, 1));
        EXPECT_EQ(shopPrompt(shop), c.text) << c.code;
        shop->clickEnsure(nullptr);
    }
    EXPECT_EQ(data->shopGoodsList[0].count, 98);
    EXPECT_FLOAT_EQ(data->selfStatus.balance, 50);

    // Putting the birds in use, answered "not yours".
    toTab(shop, 12);
    server.setReply("7.9.1", codeReply("useGoodsRsp", "10"));
    ASSERT_NO_FATAL_FAILURE(press(shop, 1, 1));
    EXPECT_EQ(shopPrompt(shop), "本人没有此商品，无法使用");
    EXPECT_EQ(data->shopGoodsList[1].state, 0);

    // A balance too low never asks.
    shop->clickEnsure(nullptr);
    data->selfStatus.balance = 0;
    toTab(shop, 11);
    ASSERT_NO_FATAL_FAILURE(press(shop, 0, 0));
    EXPECT_EQ(shopPrompt(shop), "账户余额不足，无法购买");
    EXPECT_EQ(countOf("7.8.1"), 3);
}

TEST_F(GardenShopTest, OneGardenSceneInUseTakesTheOtherTwoOff) {
    data->storeGoodsList = {goods("a_g_160111", "0", 0), goods("a_ws_160111", "0", 0), goods("b_t_160111", "20", 0)};
    data->myGoodsList = {owned("a_g_160111", 1, 1), owned("b_t_160111", 1, 0)};
    auto* shop = openShop(garden());
    ASSERT_NE(shop, nullptr);
    toTab(shop, 12);
    ASSERT_EQ(shop->storageListForTest().size(), 2u);
    EXPECT_EQ(pictureOf(buttonOf(cell(shop, 1))), "zhuanshi.png");
    ASSERT_NO_FATAL_FAILURE(press(shop, 1, 3));
    auto sent = useRequests();
    ASSERT_EQ(sent.size(), 3u);
    // The worker hands the two take-offs to the gateway before the use; the
    // requests travel on their own connections, so the wire order is not fixed.
    std::sort(sent.begin(), sent.end());
    EXPECT_EQ(sent, (std::vector<std::pair<std::string, std::string>>{
                        {"ios_a_g_160111", "2"}, {"ios_a_ws_160111", "2"}, {"ios_b_t_160111", "1"}}));
    EXPECT_TRUE(data->isGoodsUsing("b_t_160111"));
    EXPECT_FALSE(data->isGoodsUsing("a_g_160111"));
    EXPECT_EQ(shop->getChildByTag(ShopTableView::kPromptTag), nullptr);
    EXPECT_EQ(pictureOf(buttonOf(cell(shop, 0))), "zhuanshi.png");
    EXPECT_EQ(pictureOf(buttonOf(cell(shop, 1))), "yichu.png");

    // Taking it off sends one request of type "2". It leaves from a thread of
    // its own, and the count of requests under way that press() waits on
    // counts the garden's too: the take-off itself is waited for.
    ASSERT_NO_FATAL_FAILURE(press(shop, 1, 1));
    ASSERT_TRUE(platform::testing::waitFor([&] { return useRequests().size() == 4; })) << useRequests().size();
    ASSERT_NO_FATAL_FAILURE(settle(0));
    EXPECT_EQ(useRequests().back(), (std::pair<std::string, std::string>{"ios_b_t_160111", "2"}));
    EXPECT_FALSE(data->isGoodsUsing("b_t_160111"));
}

TEST_F(GardenShopTest, AStorageButtonWhileVisitingSendsNothing) {
    data->storeGoodsList = {goods("a_w_160111", "5", 0)};
    data->myGoodsList = {owned("a_w_160111", 1, 0)};
    auto* scene = visit("13900001111", "Tomas");
    scene->createShop();
    steps(0.5);
    auto* shop = dynamic_cast<ShopTableView*>(scene->getChildByTag(206)->getChildren().front());
    ASSERT_NE(shop, nullptr);
    toTab(shop, 12);
    ASSERT_NO_FATAL_FAILURE(press(shop, 0, 0));
    EXPECT_EQ(shopPrompt(shop), "装饰道具要在自己的空间使用哦！");
    EXPECT_EQ(countOf("7.9.1"), 0);
}

// A price stands on its buy button clear of the button's own word, whole
// on the button, and the button whole on its row: three digits are the
// widest price the shop shows.
TEST_F(GardenShopTest, APriceStandsOnItsButtonClearOfTheWordAndInsideTheRow) {
    data->storeGoodsList = {goods("p_i_160111", "100", 1)};
    auto* shop = openShop(garden());
    ASSERT_NE(shop, nullptr);
    auto* row = cell(shop, 0);
    auto* button = buttonOf(row);
    ASSERT_NE(button, nullptr);
    auto* price = dynamic_cast<cocos2d::LabelAtlas*>(cocos2d::NodeOutline::findByText(button, "100"));
    ASSERT_NE(price, nullptr);
    auto* picture = dynamic_cast<cocos2d::Sprite*>(button->getNormalImage());
    ASSERT_TRUE(picture && picture->getTexture());
    const cocos2d::Size b = button->getContentSize();
    const cocos2d::Rect box = price->getBoundingBox();
    EXPECT_GE(box.getMinX(), 0);
    EXPECT_LE(box.getMaxX(), b.width);
    // Under the price the button's picture is its plain fill (and the clear
    // beyond its rounded edge): none of its word's ink.
    const cocos2d::Rect frame = picture->getTextureRect();
    const platform::Rect under{frame.origin.x + box.getMinX(), frame.origin.y + b.height - box.getMaxY(),
                               box.size.width, box.size.height};
    EXPECT_LE(platform::LayoutCheck::flatColours(*picture->getTexture()->getImage(), 2, under), 2);
    // The button within its strip, the strip within the row's width.
    auto* strip = button->getParent()->getParent();
    const cocos2d::Rect onStrip = button->getBoundingBox();
    EXPECT_LE(onStrip.getMaxX(), strip->getContentSize().width);
    EXPECT_LE(strip->getBoundingBox().getMaxX(), shop->tableCellSizeForIndex(nullptr, 0).width);
}

// A good's name and its description below it never touch, and both stay on
// the row's strip: a description of one line stands where the row puts it,
// one of two lines (a long one, as the insecticide's) fills the room under
// the name instead of growing up into it.
TEST_F(GardenShopTest, ANamesDescriptionLiesBelowItOnTheStrip) {
    struct Row {
        const char* name;
        const char* desc;
        bool oneLine;
    };
    const Row rows[] = {{"杀虫剂", "消灭兰花上的害虫，每瓶用一次", false}, {"鸟窝", "挂在兰花旁，引来小鸟", true}};
    data->storeGoodsList = {goods("p_i_160111", "100", 1), goods("a_b_160427", "500", 0)};
    for (std::size_t i = 0; i < 2; ++i) {
        data->storeGoodsList[i].name = rows[i].name;
        data->storeGoodsList[i].desc = rows[i].desc;
    }
    auto* shop = openShop(garden());
    ASSERT_NE(shop, nullptr);
    for (long i = 0; i < 2; ++i) {
        const Row& r = rows[i];
        auto* row = cell(shop, i);
        auto* name = findText(row, r.name);
        auto* desc = findText(row, r.desc);
        ASSERT_TRUE(name && desc) << r.name;
        auto* strip = name->getParent();
        ASSERT_EQ(desc->getParent(), strip);
        const cocos2d::Rect n = name->getBoundingBox(), d = desc->getBoundingBox();
        EXPECT_LE(d.getMaxY(), n.getMinY() + 0.01f) << r.name << ": the description reaches up into the name";
        EXPECT_GE(d.getMinY(), -0.01f) << r.name << ": the description runs off the strip";
        EXPECT_LE(n.getMaxY(), strip->getContentSize().height) << r.name;
        if (r.oneLine) {
            EXPECT_FLOAT_EQ(desc->getPositionY(), strip->getContentSize().height / 2 - 17.3f) << r.name;
            EXPECT_FLOAT_EQ(desc->getScale(), 0.9f) << r.name;
        }
    }
}
