#pragma once
// The user's flow-coin records of one month in four kinds (collected,
// exchanged, donated, stolen), one paging table per kind behind a strip of
// tabs, with pull-down reload, pull-up paging and a month chooser.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/PelixBaseViewController.h"
#include "app/widgets/PickerView1.h"
#include "platform/foundation/Value.h"
#include "platform/ui/TableView.h"
#include "platform/ui/kit/PullingRefreshTableView.h"

class TouchPropagatedScrollView;
namespace platform {
class Label;
class ScrollView;
class Timer;
}  // namespace platform

class JinbiRecordNewViewController : public PelixBaseViewController,
                                     public platform::TableViewDataSource,
                                     public platform::TableViewDelegate,
                                     public platform::PullingRefreshTableViewDelegate,
                                     public pickerViewDelegate {
public:
    static constexpr const char* kClassName = "JinbiRecordNewViewController";
    static constexpr double kRowHeight = 54, kTabHeight = 40;
    const char* className() const override { return kClassName; }
    ~JinbiRecordNewViewController() override;

    struct KindInfo {
        const char* key;        // also the value of recordType
        const char* titleKey;
        const char* msgType;
    };
    // One record of any kind, as its reply gave it; a field that the kind's
    // records lack, or that a record left out, is empty.
    struct Record {
        std::optional<std::string> count, createTime;
        std::optional<std::string> donor, donatarius;  // gifts
        std::optional<std::string> cellphone, target;  // takings: who took from whom
    };
    static const std::array<KindInfo, 4>& kinds();

    void viewDidLoad() override;
    void coinSelected();
    void actionbtn(platform::Control& sender);
    void changeView(double offsetX);
    void rightButtonTouch(platform::Control& sender) override;
    void showdate(const platform::Date& date) override;
    static std::string getMonth();
    static std::string formatDateAndFormat(const platform::Date& date, const std::string& pattern);
    // How a phone value of a steal record is shown: "me", a contact's name or
    // the number, then masked when 11 characters long.
    static std::string phoneShown(const std::string& phone);
    // A steal record's time without its year, the time on a line of its own.
    static std::string stealTimeShown(const std::string& createTime);

    long tableViewNumberOfRowsInSection(platform::TableView& table, long) override;
    platform::TableViewCellPtr tableViewCellForRowAtIndexPath(platform::TableView& table, const platform::IndexPath& path) override;
    double tableViewHeightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override { return kRowHeight; }
    void scrollViewDidScroll(platform::ScrollView& scroll) override;
    void scrollViewWillBeginDragging(platform::ScrollView& scroll) override;
    void scrollViewDidEndDraggingWillDecelerate(platform::ScrollView& scroll, bool decelerate) override;
    void scrollViewDidEndDecelerating(platform::ScrollView& scroll) override;
    void pullingTableViewDidStartRefreshing(platform::PullingRefreshTableView& table) override;
    void pullingTableViewDidStartLoading(platform::PullingRefreshTableView& table) override;

    // Kind indexes are 0 to 3 (kind 1 to 4).
    const std::string& recordType() const { return recordType_; }
    const std::string& monthStr() const { return monthStr_; }
    const std::vector<Record>& rows(std::size_t kind) const { return state_[kind].rows; }
    int page(std::size_t kind) const { return state_[kind].page; }
    bool hasMore(std::size_t kind) const { return state_[kind].hasMore; }
    const std::shared_ptr<platform::PullingRefreshTableView>& table(std::size_t kind) const { return state_[kind].table; }
    const std::shared_ptr<platform::ScrollView>& pageScroller() const { return pageScroller_; }
    const std::shared_ptr<platform::View>& underline() const { return underline_; }
    const std::shared_ptr<platform::Label>& expanseLabel() const { return expanseLabel_; }
    const std::shared_ptr<platform::Label>& unitLabel() const { return unitLabel_; }
    const std::shared_ptr<PickerView1>& picker() const { return picker_; }

private:
    struct Kind {
        std::shared_ptr<platform::PullingRefreshTableView> table;
        std::vector<Record> rows;
        int page = 1;
        bool hasMore = false;
        unsigned latestQuery = 0;  // the serial of the query whose reply is awaited
    };
    void initViews();
    void initPageViewAndIndex(const std::shared_ptr<platform::View>& page, std::size_t kind);
    std::size_t currentKind() const;
    std::size_t kindOf(const platform::TableView& table) const;
    void selectKind(std::size_t kind);
    void handleReply(std::size_t kind, unsigned query, const platform::Value* reply, const std::string& code);
    void finishLoading(std::size_t kind);
    void coinSelectedAfterDelay();
    void showStealTotal(const std::optional<std::string>& total);

    std::string recordType_, monthStr_;
    int menuButtonWidth_ = 0;
    double dragStartOffsetY_ = 0;
    unsigned querySerial_ = 0;
    std::array<Kind, 4> state_;
    std::shared_ptr<TouchPropagatedScrollView> tabStrip_;
    std::shared_ptr<platform::View> underline_;
    std::shared_ptr<platform::ScrollView> pageScroller_;
    std::shared_ptr<platform::Label> expanseLabel_, unitLabel_;
    std::shared_ptr<PickerView1> picker_;
    std::vector<std::shared_ptr<platform::Timer>> delayed_;
};
