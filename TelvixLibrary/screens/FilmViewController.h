/*
 * Declares a screen that serves as its own table's data source and delegate and also receives the
 * taps from its cells. The opener sets the category before the view loads, because loading sends
 * the request; the table callbacks then read the rows built from the reply.
 */
#pragma once
// Every film of one catalogue category (up to 500, one request), three
// cards to a row; a tapped film opens its detail page.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TelvixLibrary/screens/ExchangeBaseViewController.h"
#include "TelvixLibrary/screens/filmCell.h"
#include "platform/ui/TableView.h"

namespace platform {
class RefreshHeader;
}

class FilmViewController : public ExchangeBaseViewController,
                           public platform::TableViewDataSource,
                           public platform::TableViewDelegate,
                           public filmCellDelegate {
public:
    static constexpr const char* kClassName = "FilmViewController";
    // One height for every row, including a last row with fewer than three cards.
    static constexpr double kRowHeight = 230;

    const char* className() const override { return kClassName; }
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

    // The category; none when the opener had none (no film then).
    const std::optional<std::string>& catgid() const { return catgid_; }
    // Only stores the value; if the rows are already loaded, it takes effect at the next refresh.
    void setCatgid(std::optional<std::string> category) { catgid_ = std::move(category); }
    const std::shared_ptr<platform::TableView>& tableView() const { return tableView_; }
    const std::vector<std::vector<VideosModel>>& videosSource() const { return videosSource_; }
    const std::shared_ptr<platform::RefreshHeader>& refreshHeader() const { return header_; }

    void initTableView();
    void setupRefresh();
    // Its reply blocks use the header and the table, so initTableView must have run first.
    void loadFilmData();

    void didSelectHomeBox(const std::optional<VideosModel>& video) override;

    long tableViewNumberOfRowsInSection(platform::TableView&, long) override;
    platform::TableViewCellPtr tableViewCellForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;
    double tableViewHeightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override {
        return kRowHeight;
    }

private:
    // One inner list for each table row, with three films, or fewer in the last row when the total
    // isn't a multiple of three.
    std::vector<std::vector<VideosModel>> videosSource_;
    std::shared_ptr<platform::TableView> tableView_;
    std::optional<std::string> catgid_;
    // Null until setupRefresh has run.
    std::shared_ptr<platform::RefreshHeader> header_;
};
