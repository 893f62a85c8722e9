/*
 * Declares a screen that is its own reply delegate, table source, table delegate and gesture
 * filter, so that its parts report back to one object. Those parts, and the requests, take
 * pointers to it, so it has to be owned by a shared_ptr before its view loads. The state is small:
 * an index into two parallel arrays, two shared day lists and the labels, which hold the choices
 * as text.
 */
#pragma once
// The first screen of inspection booking for one car: the city and the day
// (chosen on the date chooser), then the station list for them. The star
// days and holidays of the capital's area are asked once, when it opens,
// and shared with the chooser and the station list.
#include <memory>
#include <string>
#include <vector>

#include "shell/PelixBaseViewController.h"
#include "app/transport/PostCallBackDelegate.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/TableView.h"

class CarBean;
namespace platform {
class Label;
struct Notification;
}  // namespace platform

class AnnualInspectionViewController : public PelixBaseViewController,
                                       public PostCallBackDelegate,
                                       public platform::TableViewDataSource,
                                       public platform::TableViewDelegate,
                                       public platform::GestureRecognizerDelegate {
public:
    static constexpr const char* kClassName = "AnnualInspectionViewController";
    using Days = std::shared_ptr<std::vector<std::string>>;

    ~AnnualInspectionViewController() override;
    const char* className() const override { return kClassName; }

    const std::shared_ptr<CarBean>& myCarBean() const { return myCarBean_; }
    // To be set before the booking button is used, as the car is handed on to the station list
    // from there.
    void setMyCarBean(std::shared_ptr<CarBean> car) { myCarBean_ = std::move(car); }

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void initViews();
    void queryStarDay();
    void callBackStringErrorCodeWithName(const platform::Value* reply, long code, const std::string& name) override;
    bool respondsToCallBackStringErrorCodeWithName() const override { return true; }
    void getDate(const platform::Notification& n);
    void buttonTouch(platform::Control& sender);
    void backgroundTap() override;
    bool gestureRecognizerShouldReceiveTouch(platform::GestureRecognizer&, const platform::Touch& touch) override;

    long tableViewNumberOfRowsInSection(platform::TableView&, long) override;
    // Tied to the cell's layout, a label 40 high with a line at 39, and to the open list's height
    // of 280, which shows seven rows.
    double tableViewHeightForRowAtIndexPath(platform::TableView&, const platform::IndexPath&) override { return 40; }
    platform::TableViewCellPtr tableViewCellForRowAtIndexPath(platform::TableView& t,
                                                              const platform::IndexPath& p) override;
    void tableViewDidSelectRowAtIndexPath(platform::TableView& t, const platform::IndexPath& p) override;

    const Days& vipDaysArray() const { return vipDaysArray_; }
    const Days& holidayDaysArray() const { return holidayDaysArray_; }
    int selectedCity() const { return selectedCity_; }
    const std::shared_ptr<platform::Label>& cityNameLabel() const { return cityNameLabel_; }
    const std::shared_ptr<platform::Label>& pubNameLabel() const { return pubNameLabel_; }
    const std::shared_ptr<platform::Button>& nextButton() const { return nextButton_; }
    const std::shared_ptr<platform::TableView>& cityTableView() const { return cityTableView_; }

private:
    // Writes the new label into value, so the member passed in is null until initViews has run.
    std::shared_ptr<platform::Button> addRow(double y, const std::string& caption,
                                             std::shared_ptr<platform::Label>& value, const std::string& text, long tag);

    std::shared_ptr<CarBean> myCarBean_;
    // The name and the code of a city share an index; both are filled in viewDidLoad and must stay
    // the same length.
    std::vector<std::string> allCityArray_, citycodeArray_;
    // Row of the chosen city in both arrays. It is used as an index without a range check except
    // for empty arrays, so it has to stay within them.
    int selectedCity_ = 0;
    // Created with the object and not replaced in this class, so the reply can add to them without
    // a null check and the screens given the pointers see the additions.
    Days vipDaysArray_ = std::make_shared<std::vector<std::string>>();
    Days holidayDaysArray_ = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<platform::Label> cityNameLabel_, pubNameLabel_;
    std::shared_ptr<platform::Button> nextButton_;
    std::shared_ptr<platform::TableView> cityTableView_;
    double cityArrowTop_ = 0;
};
