/*
 * Shows a day of programmes in a table and turns a choice of row into the play notification.
 * setPrograms fills programs_, which the table callbacks read by row, then either puts back the
 * selected row or picks the first watchable programme and posts for it. selectProgram takes
 * another path: it stores a programme and p_selectCurrentProgram marks its row without posting.
 * Table rows and indexes of programs_ are the same numbers, so a change of programs_ needs a
 * reload.
 */
#include "TelvixLibrary/live/TVDetailProgramListViewController.h"

#include <algorithm>

#include "TelvixLibrary/TelvixConstants.h"
#include "TelvixLibrary/live/ProgramCell.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Notification.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Value.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/InterfaceFile.h"
#include "platform/ui/Screen.h"

using namespace platform;

// The table is shared and can outlive the controller, so its links back are cleared here.
TVDetailProgramListViewController::~TVDetailProgramListViewController() {
    if (tableView_) {
        tableView_->setDelegate({});
        tableView_->setDataSource({});
    }
}

// Compares by content, since setPrograms makes new objects on each call. Orbisk programmes keep
// programId 0, so for them the times and the name decide.
bool TVDetailProgramListViewController::sameProgram(const TVProgram& a, const TVProgram& b) {
    return a.programId == b.programId && a.startTime == b.startTime && a.endTime == b.endTime &&
           a.programName == b.programName;
}

void TVDetailProgramListViewController::loadView() {
    tableView_ = std::make_shared<TableView>(Screen::mainScreen().bounds(), TableViewStyle::Plain);
    setView(tableView_);
}

void TVDetailProgramListViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    auto self = sharedAs<TVDetailProgramListViewController>();
    tableView_->setDataSource(std::weak_ptr<TableViewDataSource>(self));
    tableView_->setDelegate(std::weak_ptr<TableViewDelegate>(self));
    tableView_->setBackgroundColor(Color::white());
    tableView_->registerClassForCellReuseIdentifier(InterfaceFile::tableViewCellFactory(ProgramCell::kClassName),
                                                    kCellIdentifier);
    tableView_->setSeparatorColor(Color::lightGray());
    tableView_->setTableFooterView(std::make_shared<View>(Rect{}));
    p_selectCurrentProgram();
}

void TVDetailProgramListViewController::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    viewAppeared_ = true;
    // The block runs later on the main queue; the weak pointer lets the controller be destroyed
    // before then.
    std::weak_ptr<TVDetailProgramListViewController> weak = sharedAs<TVDetailProgramListViewController>();
    Dispatch::main().async([weak] {
        if (auto self = weak.lock()) self->p_selectCurrentProgram();
    });
}

// Asking for view() first makes tableView_ exist before it is used. The input is copied in
// reverse: starts 6:00, 7:00, 8:00 become row 0 = 8:00, row 1 = 7:00, row 2 = 6:00.
void TVDetailProgramListViewController::setPrograms(const std::vector<TVProgram>& programs) {
    view();  // the table
    programs_.clear();
    for (auto it = programs.rbegin(); it != programs.rend(); ++it) programs_.push_back(std::make_shared<TVProgram>(*it));
    // Read before the reload and kept as a row number: row 2 stays row 2 in the new list. If that
    // list has only two rows, the search below runs instead.
    auto selected = tableView_->indexPathForSelectedRow();
    tableView_->reloadData();
    if (selected && selected->row < long(programs_.size())) {
        selectRow(selected->row);
        return;
    }
    // Searching from the top finds the latest watchable programme. With none, or with an empty
    // list, nothing is selected or posted.
    auto first = std::find_if(programs_.begin(), programs_.end(), [](const TVProgramPtr& p) { return isWatchable(*p); });
    if (first == programs_.end()) return;
    long row = long(first - programs_.begin());
    selectRow(row);
    // selectRow only marks the row, so the tap handler is called directly to post the
    // notification.
    tableViewDidSelectRowAtIndexPath(*tableView_, IndexPath::indexPathForRowInSection(row, 0));
}

void TVDetailProgramListViewController::selectRow(long row) {
    tableView_->selectRowAtIndexPathAnimatedScrollPosition(IndexPath::indexPathForRowInSection(row, 0), false,
                                                           TableViewScrollPosition::Middle);
}

void TVDetailProgramListViewController::selectProgram(TVProgramPtr program) {
    selectedProgram_ = std::move(program);
    p_selectCurrentProgram();
}

void TVDetailProgramListViewController::p_selectCurrentProgram() {
    // A programme chosen before the view has appeared waits in selectedProgram_ until
    // viewDidAppear comes back here.
    if (!viewAppeared_ || !selectedProgram_ || !tableView_) return;
    auto it = std::find(programs_.begin(), programs_.end(), selectedProgram_);
    // The list may have been given again since the programme was picked from it.
    if (it == programs_.end())
        it = std::find_if(programs_.begin(), programs_.end(),
                          [this](const TVProgramPtr& p) { return sameProgram(*p, *selectedProgram_); });
    if (it == programs_.end()) return;
    long k = long(it - programs_.begin());
    auto selected = tableView_->indexPathForSelectedRow();
    if (selected && selected->row != k) tableView_->deselectRowAtIndexPathAnimated(*selected, true);
    selectRow(k);
}

TableViewCellPtr TVDetailProgramListViewController::tableViewCellForRowAtIndexPath(TableView& table,
                                                                                  const IndexPath& path) {
    // The cast relies on viewDidLoad having registered kCellIdentifier with the ProgramCell
    // interface file.
    auto cell = std::dynamic_pointer_cast<ProgramCell>(
        table.dequeueReusableCellWithIdentifierForIndexPath(kCellIdentifier, path));
    const auto& program = programs_.at(std::size_t(path.row));
    cell->setClipsToBounds(true);
    cell->setTvProgram(program);
    cell->setSelectionStyle(isWatchable(*program) ? TableViewCellSelectionStyle::Gray
                                                  : TableViewCellSelectionStyle::None);
    return cell;
}

bool TVDetailProgramListViewController::tableViewShouldHighlightRowAtIndexPath(TableView&, const IndexPath& path) {
    return path.row < long(programs_.size()) && isWatchable(*programs_[std::size_t(path.row)]);
}

void TVDetailProgramListViewController::tableViewDidSelectRowAtIndexPath(TableView&, const IndexPath& path) {
    if (path.row >= long(programs_.size())) return;
    const auto& program = programs_[std::size_t(path.row)];
    if (!isWatchable(*program)) return;
    Value list = Value::array();
    for (const auto& p : programs_) list.push_back(p->dictionaryRepresentation());
    Notification note;
    note.name = TelvixConstants::TelvixConstantsPlayNotificationName();
    note.sender = this;
    note.setUserInfo(Value{{TelvixConstants::TelvixConstantsPlayNotificationVideo(), program->dictionaryRepresentation()},
                           {TelvixConstants::TelvixConstantsPlayNotificationVideoList(), std::move(list)}});
    // The object shares the programmes themselves, so receivers also get members the dictionaries
    // lack, such as objecttType, and the pointers keep them alive if programs_ is refilled.
    note.object = TelvixPlayNotificationObject{program, programs_};
    NotificationCenter::defaultCenter().post(note);
}

namespace {
const RegisterViewController<TVDetailProgramListViewController> registeredTVDetailProgramListViewController(
    TVDetailProgramListViewController::kClassName);
}
