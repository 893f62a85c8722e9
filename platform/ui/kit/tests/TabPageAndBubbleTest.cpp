/*
 * Drives a paged tab view and a chat table through layout and simulated taps, and compares the
 * frames with figures worked out by hand. The fixture lays a 320 by 568 root view on the window
 * its base fixture makes, and each test adds its view below that root. Frames are read after a
 * settle, when layout and animated scrolling are done. The table's data source also serves its
 * cells as data source and delegate, so a tapped avatar ends up as a row number in a list the test
 * reads.
 */
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/kit/ChatBubbleCell.h"
#include "platform/ui/kit/TabPageScrollView.h"
#include "platform/ui/testing/UiTest.h"

using namespace platform;

namespace {

class TabPageAndBubbleTest : public platform::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        root = std::make_shared<View>(Rect{0, 0, 320, 568});
        window->addSubview(root);
    }
    std::shared_ptr<View> root;
};

TEST_F(TabPageAndBubbleTest, TabsSelectTheirPagesAndAZeroIndicatorIsHidden) {
    auto first = std::make_shared<View>(Rect{});
    auto second = std::make_shared<View>(Rect{});
    TabPageScrollViewParameter parameter;
    auto pages = std::make_shared<TabPageScrollView>(std::vector<TabPageItem>{{"详情", first}, {"评论", second}}, parameter);
    pages->setFrame(Rect{0, 100, 320, 300});
    root->addSubview(pages);
    Driver::settle();
    ASSERT_EQ(pages->tabButtons().size(), 2u);
    // With the default parameter a page gets 260 of the 300 points of height. Pages lie side by
    // side, so the second begins one page width along, at x 320.
    EXPECT_EQ(first->frame(), (Rect{0, 0, 320, 260}));
    EXPECT_EQ(second->frame(), (Rect{320, 0, 320, 260}));
    EXPECT_FALSE(pages->indicator()->isHidden());
    ASSERT_TRUE(driver.tapText("评论"));
    Driver::settle();
    EXPECT_EQ(pages->selectedIndex(), 1u);
    EXPECT_EQ(pages->pageScrollView()->contentOffset().x, 320);
    // Two tabs share 320 points, 160 each, so the indicator under tab 1 starts at 1 * 160.
    EXPECT_EQ(pages->indicator()->frame().x(), 160);

    parameter.indicatorHeight = 0;
    auto single = std::make_shared<TabPageScrollView>(std::vector<TabPageItem>{{"详情", std::make_shared<View>(Rect{})}},
                                                      parameter);
    // This view is never added to a window or laid out, so the indicator has to be hidden from
    // construction on.
    EXPECT_TRUE(single->indicator()->isHidden());
}

class BubbleSource : public TableViewDataSource, public ChatBubbleCellDataSource, public ChatBubbleCellDelegate {
public:
    long tableViewNumberOfRowsInSection(TableView&, long) override { return 2; }
    TableViewCellPtr tableViewCellForRowAtIndexPath(TableView&, const IndexPath& path) override {
        auto cell = std::make_shared<ChatBubbleCell>(TableViewCellStyle::Default, "b");
        cell->textLabel()->setText(path.row == 0 ? "mine" : "theirs");
        cell->imageView()->setImage(Image::imageWithColor(Color::white(), Size{10, 10}));
        cell->setAuthorType(path.row == 0 ? ChatBubbleAuthor::Own : ChatBubbleAuthor::Other);
        cell->setBubbleColor(path.row == 0 ? 0 : 1);
        cell->setDataSource(self);
        cell->setDelegate(self);
        return cell;
    }
    double minInsetForCellAtIndexPath(ChatBubbleCell&, const IndexPath&) override { return 50; }
    void tappedImageOfCellAtIndexPath(ChatBubbleCell&, const IndexPath& path) override { tapped.push_back(path.row); }
    // Set by the test once the object exists, and before the table loads, since each cell is
    // handed it. It is weak because a strong pointer to itself would keep the object alive for
    // good.
    std::weak_ptr<BubbleSource> self;
    std::vector<long> tapped;
};

TEST_F(TabPageAndBubbleTest, BubblesStandOnTheirAuthorsSideAndAvatarTapsAreTold) {
    auto source = std::make_shared<BubbleSource>();
    source->self = source;
    auto table = std::make_shared<TableView>(Rect{0, 0, 320, 400}, TableViewStyle::Plain);
    table->setDataSource(std::weak_ptr<TableViewDataSource>(source));
    table->setRowHeight(80);
    root->addSubview(table);
    table->reloadData();
    Driver::settle();
    auto own = std::dynamic_pointer_cast<ChatBubbleCell>(table->cellForRowAtIndexPath({0, 0}));
    auto other = std::dynamic_pointer_cast<ChatBubbleCell>(table->cellForRowAtIndexPath({0, 1}));
    ASSERT_TRUE(own && other);
    Rect ownBubble = own->bubbleView()->frame();
    Rect otherBubble = other->bubbleView()->frame();
    EXPECT_DOUBLE_EQ(ownBubble.x() + ownBubble.width(), 320 - ChatBubbleCell::kAvatarSize - ChatBubbleCell::kAvatarGap);
    EXPECT_DOUBLE_EQ(otherBubble.x(), ChatBubbleCell::kAvatarSize + ChatBubbleCell::kAvatarGap);
    EXPECT_EQ(own->imageView()->frame().x(), 320 - ChatBubbleCell::kAvatarSize);
    EXPECT_EQ(other->imageView()->frame().x(), 0);
    EXPECT_NE(own->bubbleView()->backgroundColor(), other->bubbleView()->backgroundColor());
    // The third argument costs 50 + 8 = 58 points of width: 182 are left with it and 240 without.
    EXPECT_EQ(ChatBubbleCell::textWidth(320, 50, true), 320 - 50 - 50 - 8 - 30);
    EXPECT_EQ(ChatBubbleCell::textWidth(320, 50, false), 320 - 50 - 30);
    ASSERT_TRUE(driver.tap(other->imageView()));
    // One entry, the row of the tapped cell: a tap told twice, or with the other row's path, would
    // fail here.
    EXPECT_EQ(source->tapped, std::vector<long>{1});
}

}  // namespace
