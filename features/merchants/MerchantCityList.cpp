/*
 * Builds a bordered table that starts hidden, and opens it by animating its height. Unfolding
 * changes only the height and the rows, so the caller must also add the table to a view and unhide
 * it.
 */
#include "features/merchants/MerchantCityList.h"

#include "app/UIColorExtend.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ViewAnimation.h"

using namespace platform;

std::shared_ptr<TableView> MerchantCityList::make(const Rect& frame, std::weak_ptr<TableViewDataSource> dataSource,
                                                  std::weak_ptr<TableViewDelegate> delegate) {
    auto list = std::make_shared<TableView>(Rect{frame.minX(), frame.minY(), frame.width(), kHeight});
    list->setDataSource(std::move(dataSource));
    list->setDelegate(std::move(delegate));
    list->setBackgroundColor(Color::white());
    list->layer()->setCornerRadius(4);
    list->layer()->setBorderWidth(1);
    list->layer()->setBorderColor(UIColorExtend::getColor("d2d2d2"));
    list->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    list->setShowsVerticalScrollIndicator(false);
    list->setHidden(true);
    return list;
}

void MerchantCityList::unfold(const std::shared_ptr<TableView>& list) {
    Rect f = list->frame();
    // Collapsed outside the animation, so the growth starts from 0 even when the list already
    // stands open.
    f.size.height = 0;
    list->setFrame(f);
    ViewAnimation::animate(0.4, 0, 0, [list] {
        Rect grown = list->frame();
        grown.size.height = kHeight;
        list->setFrame(grown);
    }, nullptr);
    // Reloaded here, not in a completion handler, which is passed as null.
    list->reloadData();
}
