#pragma once
// The user's life payments of one year (bills and petrol top-ups, or one
// kind of them): the year's total over the list, another year picked in a
// chooser, and the detail screen of a tapped record.
#include <memory>
#include <string>
#include <vector>

#include "messages/life/QueryPublicServicePayRecord3251.pb.h"
#include "shell/PelixBaseViewController.h"
#include "app/transport/PostCallBackDelegate.h"
#include "app/widgets/PickerView1.h"
#include "platform/foundation/Value.h"
#include "platform/ui/TableView.h"

class UserContext;
namespace platform {
class Label;
}

class ShenghuoRecordNewViewController : public PelixBaseViewController,
                                        public PostCallBackDelegate,
                                        public platform::TableViewDataSource,
                                        public platform::TableViewDelegate,
                                        public pickerViewDelegate {
public:
    static constexpr const char* kClassName = "ShenghuoRecordNewViewController";
    static constexpr const char* kRecordType = "3.25.1";
    static constexpr const char* kCellIdentifier = "cell_identifiter";
    static constexpr double kRowHeight = 70;
    enum Tag : long { kYearTag = 1, kRefreshTag = 2 };
    using Record = QueryPublicServicePayRecord::Reply::ItemList;
    const char* className() const override { return kClassName; }

    const std::string& shenghuoType() const { return shenghuoType_; }
    void setShenghuoType(std::string t) { shenghuoType_ = std::move(t); }
    const std::string& chooseYear() const { return chooseYear_; }
    void setChooseYear(std::string y) { chooseYear_ = std::move(y); }

    void viewDidLoad() override;
    void getPublicServicePayRecord();
    void buttonTouch(platform::Control& sender);
    void showdate(const platform::Date& date) override;
    static std::string formatDateAndFormat(const platform::Date& date, const std::string& pattern);
    void callBackStringErrorCodeWithName(const platform::Value* reply, long code, const std::string& name) override;
    bool respondsToCallBackStringErrorCodeWithName() const override { return true; }

    long tableViewNumberOfRowsInSection(platform::TableView&, long) override { return long(recordArray_.size()); }
    platform::TableViewCellPtr tableViewCellForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;
    double tableViewHeightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override { return kRowHeight; }
    void tableViewDidSelectRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override;

    // The row's date: the part of the pay time before its blank, without the year.
    static std::string shownDate(const std::string& payTime);
    static const char* iconFor(const Record& record);

    const std::vector<Record>& recordArray() const { return recordArray_; }
    const std::shared_ptr<platform::Label>& expanseAllLabel() const { return expanseAllLabel_; }
    const std::shared_ptr<platform::TableView>& mTableView() const { return table_; }
    const std::shared_ptr<platform::View>& noneView() const { return noneView_; }
    const std::shared_ptr<PickerView1>& picker() const { return picker_; }

private:
    void initViews();
    void showNoData(bool show);

    std::string shenghuoType_, chooseYear_;
    std::shared_ptr<UserContext> userContext_;
    std::vector<Record> recordArray_;
    std::shared_ptr<platform::Label> expanseAllLabel_;
    std::shared_ptr<platform::Button> yearButton_;
    std::shared_ptr<platform::TableView> table_;
    std::shared_ptr<platform::View> noneView_;
    std::shared_ptr<PickerView1> picker_;
};
