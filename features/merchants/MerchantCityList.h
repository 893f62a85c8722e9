#pragma once
// The drop-down city list under the merchant screens' city button: white,
// rounded, bordered, 280 high when open with rows of 40, hidden until asked for.
#include <memory>

#include "platform/ui/TableView.h"

class MerchantCityList {
public:
    static constexpr double kHeight = 280;
    static constexpr double kRowHeight = 40;
    // At the frame's origin and width; the height is the open height.
    static std::shared_ptr<platform::TableView> make(const platform::Rect& frame,
                                                     std::weak_ptr<platform::TableViewDataSource> dataSource,
                                                     std::weak_ptr<platform::TableViewDelegate> delegate);
    // Grows the list from nothing to its full height in 0.4 s and reloads it.
    static void unfold(const std::shared_ptr<platform::TableView>& list);
};
