/*
 * Declares a screen that acts as its own delegate throughout: replies, calendar days, the text
 * field's return key and table rows all have callbacks on this one object. What those callbacks
 * learn is kept in members such as the city list, the chosen city's id and the selected date.
 * openRuns() takes a single station, so the choice among several matches has to be settled before
 * it is called. Both lists share the same table callbacks, which get the table as an argument to
 * tell them apart.
 */
#pragma once
// The entry of coach tickets: a departure city from the service's list, a
// destination station typed by name, a departure day on a month calendar
// (today or later), and the query that opens the runs of that day, through
// a picker when several stations match.
#include <memory>
#include <string>
#include <vector>

#include "shell/PelixBaseViewController.h"
#include "app/transport/PostCallBackDelegate.h"
#include "messages/life/CoachTicketReplies.pb.h"
#include "platform/foundation/Date.h"
#include "platform/foundation/Value.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/kit/CalendarMonthView.h"

// Forward declarations are enough here because the header only holds shared pointers to these two
// classes. Code that creates the objects or calls into them needs their full headers.
class KZLinkLabel;
class UserContext;

class CarShopIndexViewController : public PelixBaseViewController,
                                   public PostCallBackDelegate,
                                   public platform::CalendarMonthViewDelegate,
                                   public platform::TextFieldDelegate,
                                   public platform::TableViewDataSource,
                                   public platform::TableViewDelegate {
public:
    static constexpr const char* kClassName = "CarShopIndexViewController";
    // The four tags differ from one another, so a handler shared by several controls can branch on
    // the sender's tag. A new control needs a value not yet in this list.
    static constexpr long kDepartureTag = 11, kDateTag = 1, kQueryTag = 3, kPickerCancelTag = 13;
    const char* className() const override { return kClassName; }

    // The module's name from the life tab; the screen's title.
    void setTitleFromLast(platform::Value title) { titleFromLast_ = std::move(title); }

    void viewDidLoad() override;
    void rightButtonTouch(platform::Control& sender) override;
    void buttonTouch(platform::Control& sender);

    // The reply comes as a pointer and may be null; CoachTicketService::accepted() takes the same
    // reply and code and sorts that case out.
    void callBackStringErrorCodeAndStatus(const platform::Value* reply, long code, int status) override;
    // Announces that the callback above is implemented, so the two overrides belong together.
    bool respondsToCallBackStringErrorCodeAndStatus() const override { return true; }
    void calendarMonthViewDidSelectDay(platform::CalendarMonthView&, const platform::CalendarDay& day) override;
    bool textFieldShouldReturn(platform::TextField& field) override;
    long tableViewNumberOfRowsInSection(platform::TableView& table, long) override;
    platform::TableViewCellPtr tableViewCellForRowAtIndexPath(platform::TableView& table,
                                                              const platform::IndexPath& path) override;
    void tableViewDidSelectRowAtIndexPath(platform::TableView& table, const platform::IndexPath& path) override;

    // ---- state, for the tests ----
    const std::vector<CoachDepartCity>& dataStation() const { return dataStation_; }
    // The accessors returning a const reference expose the live member, not a snapshot: a test
    // sees later changes through it and must not use it after the screen is gone.
    const std::string& departCityId() const { return departCityId_; }
    const std::string& selectTimeStr() const { return selectTimeStr_; }
    const std::shared_ptr<platform::TextField>& endTextField() const { return endTextField_; }
    const std::shared_ptr<platform::Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<platform::Label>& nameBusstation() const { return nameBusstation_; }
    const std::shared_ptr<platform::TableView>& stationListView() const { return stationListView_; }
    const std::shared_ptr<platform::View>& carView() const { return carView_; }
    const std::shared_ptr<platform::TableView>& carNameStationView() const { return carNameStationView_; }
    const std::shared_ptr<platform::View>& calendarView() const { return calendarView_; }
    const std::shared_ptr<platform::CalendarMonthView>& calendar() const { return calendar_; }
    const std::shared_ptr<KZLinkLabel>& tipsLabel() const { return tips_; }

    // The date row's text for a day: "yyyy-MM-dd", three spaces, the weekday.
    void showDate(platform::Date date);

private:
    void buildViews();
    void openRuns(const CoachTerminalStation& station);
    void dial(const std::string& number);
    std::shared_ptr<platform::TableView> makeTable(const platform::Rect& frame);

    platform::Value titleFromLast_;
    std::vector<CoachDepartCity> dataStation_;
    std::vector<CoachTerminalStation> endStationAry_;
    // All three texts start out empty, which means nothing has been chosen or worked out yet.
    std::string departCityId_, nowTime_, selectTimeStr_;
    // Zero stands for "not set": no calendar date has month 0 or day 0.
    int nowyear_ = 0, nowmonth_ = 0, nowday_ = 0;
    platform::Date selectDate_;
    std::shared_ptr<UserContext> userContext_;
    std::shared_ptr<platform::Label> nameBusstation_, timeLabel_;
    std::shared_ptr<platform::TextField> endTextField_;
    // Two separate tables with one data source; a row index means nothing until it is known which
    // of them asked.
    std::shared_ptr<platform::TableView> stationListView_, carNameStationView_;
    std::shared_ptr<platform::View> carView_, calendarView_, dialer_;
    std::shared_ptr<platform::CalendarMonthView> calendar_;
    std::shared_ptr<KZLinkLabel> tips_;
};
