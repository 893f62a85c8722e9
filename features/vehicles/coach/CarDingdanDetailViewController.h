/*
 * Declares a screen that is its own table's data source and delegate and also receives the
 * service's replies. The opener fills it through the setters before the view loads; from then on
 * selectDate_ is the day on show and runs_ holds the rows.
 */
#pragma once
// The coach runs of one day from the chosen city to the chosen station; a day
// back (never before today) or forward; a run opens the order form.
#include <memory>
#include <string>
#include <vector>

#include "shell/PelixBaseViewController.h"
#include "app/transport/PostCallBackDelegate.h"
#include "platform/foundation/Date.h"
#include "messages/life/CoachTicketReplies.pb.h"
#include "platform/foundation/Value.h"
#include "platform/ui/TableView.h"

class CarDingdanDetailViewController : public PelixBaseViewController,
                                       public PostCallBackDelegate,
                                       public platform::TableViewDataSource,
                                       public platform::TableViewDelegate {
public:
    static constexpr const char* kClassName = "CarDingdanDetailViewController";
    // touchAction reads the direction from these tags, so the two values must differ.
    static constexpr long kPreviousDayTag = 1, kNextDayTag = 2;
    const char* className() const override { return kClassName; }

    void setTitleStr(std::string v) { titleStr_ = std::move(v); }
    void setDepartCityIdStr(std::string v) { departCityIdStr_ = std::move(v); }
    void setTerminalStationIdStr(std::string v) { terminalStationIdStr_ = std::move(v); }
    // Read once, for the first query; later days are worked out from selectDate_, which must start
    // on the same day.
    void setDepartDateStr(std::string v) { departDateStr_ = std::move(v); }
    void setSelectDate(platform::Date d) { selectDate_ = d; }

    void viewDidLoad() override;
    void touchAction(platform::Control& sender);

    void callBackStringErrorCodeAndStatus(const platform::Value* reply, long code, int status) override;
    bool respondsToCallBackStringErrorCodeAndStatus() const override { return true; }
    long tableViewNumberOfRowsInSection(platform::TableView&, long) override;
    platform::TableViewCellPtr tableViewCellForRowAtIndexPath(platform::TableView& table,
                                                              const platform::IndexPath& path) override;
    void tableViewDidSelectRowAtIndexPath(platform::TableView& table, const platform::IndexPath& path) override;

    const std::vector<CoachRun>& carSelectEndListArray() const { return runs_; }
    const std::shared_ptr<platform::Label>& timeTitleLabel() const { return timeTitleLabel_; }
    const std::shared_ptr<platform::TableView>& detailTableView() const { return detailTableView_; }

private:
    void queryRuns(const std::string& day);
    static std::string dayOf(platform::Date date);

    // titleStr_ is both the screen title and the station name sent with each query. nowTime_ is
    // the day the view loaded, as "yyyy-MM-dd", and the limit for stepping back.
    std::string titleStr_, departCityIdStr_, terminalStationIdStr_, departDateStr_, nowTime_;
    platform::Date selectDate_;
    // Replaced as a whole by each accepted reply; the table's row numbers index into it.
    std::vector<CoachRun> runs_;
    std::shared_ptr<platform::Label> timeTitleLabel_;
    std::shared_ptr<platform::TableView> detailTableView_;
};
