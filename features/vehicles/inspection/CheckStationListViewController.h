/*
 * Declares the station list, which serves as data source and delegate of its own table, handles
 * the pull to refresh and receives the reply to its query. The caller provides the day, the area,
 * the limits, the star days and the car before the view loads. From then on the screen moves the
 * day itself and replaces the stations with each reply.
 */
#pragma once
// The inspection stations of one area with free slots on one day, the day
// moved by a day at a time between the first and the last bookable day. A
// star day shows a notice instead for star levels of 3 and below.
#include <memory>
#include <string>
#include <vector>

#include "shell/PelixBaseViewController.h"
#include "app/transport/PostCallBackDelegate.h"
#include "messages/life/GetInspectStationInfo.pb.h"
#include "platform/foundation/Value.h"
#include "platform/ui/TableView.h"
#include "platform/ui/kit/PullingRefreshTableView.h"

class CarBean;
namespace platform {
class Label;
}

// Has to be owned by a shared_ptr, since it hands pointers to itself to the table, the day buttons
// and the transport.
class CheckStationListViewController : public PelixBaseViewController,
                                       public PostCallBackDelegate,
                                       public platform::TableViewDataSource,
                                       public platform::TableViewDelegate,
                                       public platform::PullingRefreshTableViewDelegate {
public:
    static constexpr const char* kClassName = "CheckStationListViewController";
    using Days = std::shared_ptr<std::vector<std::string>>;
    const char* className() const override { return kClassName; }

    const std::string& dataStr() const { return dataStr_; }
    // The day must be in the form GYZCalendar parses, or the day buttons do nothing. Setting it
    // later changes neither the label nor the rows.
    void setDataStr(std::string d) { dataStr_ = std::move(d); }
    const std::string& cityCode() const { return cityCode_; }
    void setCityCode(std::string c) { cityCode_ = std::move(c); }
    const std::shared_ptr<CarBean>& myCarBean() const { return myCarBean_; }
    // Passed on unchanged to the detail screen, where its number goes into the booking.
    void setMyCarBean(std::shared_ptr<CarBean> c) { myCarBean_ = std::move(c); }
    const std::string& startDay() const { return startDay_; }
    // Write both limits in the same format as the shown day, because they are compared as text.
    void setStartDay(std::string d) { startDay_ = std::move(d); }
    const std::string& endDay() const { return endDay_; }
    void setEndDay(std::string d) { endDay_ = std::move(d); }
    const Days& vipDaysArray() const { return vipDaysArray_; }
    // Entries are days without hyphens. Null is allowed and means that there are no star days.
    void setVipDaysArray(Days d) { vipDaysArray_ = std::move(d); }
    const Days& holidayDaysArray() const { return holidayDaysArray_; }
    void setHolidayDaysArray(Days d) { holidayDaysArray_ = std::move(d); }
    const std::vector<std::string>& invalidDays() const { return invalidDays_; }
    void setInvalidDays(std::vector<std::string> d) { invalidDays_ = std::move(d); }

    void viewDidLoad() override;
    void initViews();
    // Reads only the day, the star list and the user's level, so it can be asked again after each
    // day change.
    bool checkReserveOnStarDay() const;
    void buttonTouch(platform::Control& sender);
    void getInspectStationInfo();
    void callBackStringErrorCodeWithName(const platform::Value* reply, long code, const std::string& name) override;
    bool respondsToCallBackStringErrorCodeWithName() const override { return true; }

    // The section is ignored: all stations stand in one list.
    long tableViewNumberOfRowsInSection(platform::TableView&, long) override { return long(dataArray_.size()); }
    // Fits the picture, which is 90 high and starts at 10, and leaves 10 below it. Long texts do
    // not make a row taller.
    double tableViewHeightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override { return 110; }
    platform::TableViewCellPtr tableViewCellForRowAtIndexPath(platform::TableView& t,
                                                              const platform::IndexPath& p) override;
    // A row outside the current stations is ignored.
    void tableViewDidSelectRowAtIndexPath(platform::TableView& t, const platform::IndexPath& p) override;
    void pullingTableViewDidStartRefreshing(platform::PullingRefreshTableView&) override;

    const std::vector<GetInspectStationInfoRsp::Station>& dataArray() const { return dataArray_; }
    const std::shared_ptr<platform::Label>& dateLabel() const { return dateLabel_; }
    const std::shared_ptr<platform::Button>& leftDateButton() const { return leftDateButton_; }
    const std::shared_ptr<platform::Button>& rightDateButton() const { return rightDateButton_; }
    const std::shared_ptr<platform::PullingRefreshTableView>& mTableview() const { return mTableview_; }

    // "am_place" and "pm_place" texts of a station's slots, a space between.
    static std::string placesLine(const GetInspectStationInfoRsp::Station& station);

private:
    void showNotice(const std::string& key);

    // dataStr_ is the only one of these that the screen changes; the area and the limits stay as
    // the caller set them.
    std::string dataStr_, cityCode_, startDay_, endDay_;
    std::shared_ptr<CarBean> myCarBean_;
    Days vipDaysArray_, holidayDaysArray_;
    std::vector<std::string> invalidDays_;
    // Holds the stations of the last good reply that have at least one slot, and is empty while a
    // changed day is being queried.
    std::vector<GetInspectStationInfoRsp::Station> dataArray_;
    // This and the views below are null until initViews has run.
    std::shared_ptr<platform::Label> dateLabel_;
    std::shared_ptr<platform::Button> leftDateButton_, rightDateButton_;
    // Reloaded by hand after dataArray_ changes; it does not watch the array.
    std::shared_ptr<platform::PullingRefreshTableView> mTableview_;
};
