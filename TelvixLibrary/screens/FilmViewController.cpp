/*
 * Loads one category's films and lays them out as table rows under a pull-to-refresh header.
 * Loading the view builds the table, attaches the header and starts a refresh, which sends the
 * first request; a later pull takes the same path. The reply is cut into rows in videosSource_,
 * which the table callbacks read. A tapped card comes back through didSelectHomeBox and pushes the
 * detail page.
 */
#include "TelvixLibrary/screens/FilmViewController.h"

#include "TelvixLibrary/net/BaseAFHTTPManager.h"
#include "TelvixLibrary/screens/MainViewController.h"
#include "TelvixLibrary/screens/VideoDetailModelReceiver.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/kit/RefreshControl.h"

using namespace platform;

void FilmViewController::viewDidLoad() {
    ExchangeBaseViewController::viewDidLoad();
    videosSource_.clear();
    initTableView();
}

void FilmViewController::viewWillAppear(bool animated) {
    ExchangeBaseViewController::viewWillAppear(animated);
    if (auto nav = navigationController()) nav->navigationBar()->setTranslucent(false);
    showBarLogo();
}

void FilmViewController::initTableView() {
    Rect screen = Screen::mainScreen().bounds();
    tableView_ = std::make_shared<TableView>(Rect{0, 0, screen.width(), screen.height() - 49}, TableViewStyle::Plain);
    auto self = sharedAs<FilmViewController>();
    tableView_->setDelegate(std::weak_ptr<TableViewDelegate>(self));
    tableView_->setDataSource(std::weak_ptr<TableViewDataSource>(self));
    tableView_->setSeparatorStyle(TableViewCellSeparatorStyle::None);
    view()->addSubview(tableView_);
    setupRefresh();
}

void FilmViewController::setupRefresh() {
    std::weak_ptr<FilmViewController> weak = sharedAs<FilmViewController>();
    // The screen owns the header and the header keeps this block, so the block holds the screen
    // weakly to avoid a cycle.
    header_ = RefreshHeader::headerWithRefreshingBlock([weak] {
        if (auto self = weak.lock()) self->loadFilmData();
    });
    header_->setAutomaticallyChangeAlpha(true);
    header_->attachTo(tableView_);
    // The first load starts here, through the block above, so the category has to be set before
    // the view loads.
    header_->beginRefreshing();
}

void FilmViewController::loadFilmData() {
    // A missing category is sent as an empty catgId value.
    std::string address = MainViewController::catalogueAddress(
        "kwandel-epg/web/program!getMovieList.action?catgId=" + catgid_.value_or("") +
        "&pageNumber=1&pageSize=500&templateId=" + Settings::shared().string("telvix.catalogue_template_id"));
    // A reply after the screen was popped is still applied: the blocks keep it.
    auto self = sharedAs<FilmViewController>();
    BaseAFHTTPManager::requestXMLWithParameterForHostCompletionFailure(
        address, "",
        [self](const Value& reply) {
            Value films = MainViewController::entriesAt(reply, {"menuCollection", "menus", "menu"});
            // The old rows are dropped only now that a reply is here, so they stay in place while
            // the request runs.
            self->videosSource_.clear();
            std::vector<VideosModel> row;
            for (std::size_t i = 0; i < films.size(); ++i) {
                row.push_back(VideosModel::initWithDict(films[i]));
                // A row closes at every third film and at the last one: seven films close rows at
                // i = 2, 5 and 6, giving 3, 3 and 1 cards. Without films the loop never runs and
                // the table ends up empty.
                if (i % 3 == 2 || i + 1 == films.size()) {
                    self->videosSource_.push_back(row);
                    row.clear();
                }
            }
            self->header_->endRefreshing();
            self->tableView_->reloadData();
        },
        // The rows shown stay; the user hears why no new ones came, and a pull asks again.
        [self](const std::string&) {
            // Both outcomes must end the refresh, or the header would go on showing a load that is
            // over.
            self->header_->endRefreshing();
            self->p_handleNetworkError();
        });
}

long FilmViewController::tableViewNumberOfRowsInSection(TableView&, long) { return long(videosSource_.size()); }

TableViewCellPtr FilmViewController::tableViewCellForRowAtIndexPath(TableView& table, const IndexPath& path) {
    const std::string id = "filmCell";
    auto cell = std::dynamic_pointer_cast<filmCell>(table.dequeueReusableCellWithIdentifier(id));
    if (!cell) cell = filmCell::initWithStyleReuseIdentifier(TableViewCellStyle::Default, id);
    // A reused cell still carries another row's films, so they are set on every call. The at()
    // call throws for a row outside the list instead of reading past its end.
    cell->setVideos(videosSource_.at(std::size_t(path.row)));
    cell->setDelegate(std::weak_ptr<filmCellDelegate>(sharedAs<FilmViewController>()));
    cell->setSelectionStyle(TableViewCellSelectionStyle::None);
    return cell;
}

void FilmViewController::didSelectHomeBox(const std::optional<VideosModel>& video) {
    // An empty value opens nothing, and neither does a film for which no detail screen could be
    // made.
    if (!video) return;
    auto detail = VideoDetailModelReceiver::makeVideoDetailViewController(*video);
    if (!detail) return;
    if (auto nav = navigationController()) nav->pushViewControllerAnimated(detail, true);
}

namespace {
const RegisterViewController<FilmViewController> registeredFilmViewController(FilmViewController::kClassName);
}
