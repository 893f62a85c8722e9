#pragma once
// One day of the programme guide: its programmes, latest first. A tap on a
// programme that can be watched posts the play notification; a day shown
// without a selection selects its first such programme and posts it too.
#include <memory>
#include <optional>
#include <vector>

#include "TelvixLibrary/live/TVProgram.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewController.h"

using TVProgramPtr = std::shared_ptr<TVProgram>;
using TVProgramList = std::vector<TVProgramPtr>;

// What the play notification carries besides its user info (the programme
// and the list in dictionary form): the programme and the list themselves.
struct TelvixPlayNotificationObject {
    TVProgramPtr video;
    TVProgramList videoList;
};

class TVDetailProgramListViewController : public platform::ViewController,
                                          public platform::TableViewDataSource,
                                          public platform::TableViewDelegate {
public:
    static constexpr const char* kClassName = "TVDetailProgramListViewController";
    static constexpr const char* kCellIdentifier = "ProgramCell";

    ~TVDetailProgramListViewController() override;
    const char* className() const override { return kClassName; }
    void loadView() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;

    // The day's programmes in its own order; shown reversed.
    void setPrograms(const std::vector<TVProgram>& programs);
    const TVProgramList& programs() const { return programs_; }
    void selectProgram(TVProgramPtr program);
    void p_selectCurrentProgram();
    const TVProgramPtr& selectedProgram() const { return selectedProgram_; }
    bool viewAppeared() const { return viewAppeared_; }
    const std::shared_ptr<platform::TableView>& tableView() const { return tableView_; }

    // One programme of a guide: the same start, end, number and name.
    static bool sameProgram(const TVProgram& a, const TVProgram& b);
    static bool isWatchable(const TVProgram& p) { return p.canPlay() || p.canReplay(); }

    long tableViewNumberOfRowsInSection(platform::TableView&, long) override { return long(programs_.size()); }
    platform::TableViewCellPtr tableViewCellForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;
    void tableViewDidSelectRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;
    bool tableViewShouldHighlightRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;
    std::shared_ptr<platform::View> tableViewViewForHeaderInSection(platform::TableView&, long) override {
        return nullptr;
    }
    double tableViewHeightForHeaderInSection(platform::TableView&, long) override { return 0; }

private:
    void selectRow(long row);

    bool viewAppeared_ = false;
    TVProgramList programs_;
    TVProgramPtr selectedProgram_;
    std::shared_ptr<platform::TableView> tableView_;
};
