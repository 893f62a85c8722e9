#pragma once
// The property-fee query form: city, area, estate and room, the query button
// and the "my property" list under it. The query leads nowhere yet: no
// request of it exists, so the form only lays itself out and opens its city
// list.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/PelixBaseViewController.h"
#include "platform/foundation/Value.h"
#include "platform/ui/TableView.h"

namespace platform {
class Label;
class TextField;
}  // namespace platform

class WuyeQueryViewController : public PelixBaseViewController,
                                public platform::TableViewDataSource,
                                public platform::TableViewDelegate {
public:
    static constexpr const char* kClassName = "WuyeQueryViewController";
    static constexpr double kRowHeight = 70, kCityRowHeight = 40, kCityListHeight = 280;
    enum Tag : long { kCityTag = 1, kPlaceTag = 2, kQueryTag = 3 };
    const char* className() const override { return kClassName; }

    void setTitleFromLast(std::optional<std::string> t) { titleFromLast_ = std::move(t); }
    void viewDidLoad() override;
    void buttonTouch(platform::Control& sender);

    long tableViewNumberOfRowsInSection(platform::TableView& table, long) override;
    platform::TableViewCellPtr tableViewCellForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;
    double tableViewHeightForRowAtIndexPath(platform::TableView& table, const platform::IndexPath&) override;
    void tableViewDidSelectRowAtIndexPath(platform::TableView& table, const platform::IndexPath& path) override;

    const std::vector<std::string>& cityArray() const { return cityArray_; }
    const std::shared_ptr<platform::TableView>& cityTableview() const { return cityTableview_; }
    const std::shared_ptr<platform::TableView>& accountTableview() const { return accountTableview_; }
    const std::shared_ptr<platform::Label>& cityNameLabel() const { return cityNameLabel_; }
    const std::vector<std::shared_ptr<platform::TextField>>& roomFields() const { return roomFields_; }

private:
    void initViews();

    std::optional<std::string> titleFromLast_;
    std::vector<std::string> cityArray_;
    platform::Value accountArray_ = platform::Value::array();
    std::shared_ptr<platform::Label> cityNameLabel_, pianquNameLabel_, loupanNameLabel_;
    std::vector<std::shared_ptr<platform::TextField>> roomFields_;
    std::shared_ptr<platform::TableView> cityTableview_, accountTableview_;
};
