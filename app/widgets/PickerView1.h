#pragma once
// The year (or year and month) chooser laid over a screen: a dimmed overlay
// with a white panel at its bottom holding the wheel and the cancel and OK
// buttons. OK hands the wheel's date to the delegate; both close it.
#include <memory>

#include "platform/foundation/Date.h"
#include "platform/ui/PickerView.h"

class PickerView1;

class pickerViewDelegate {
public:
    virtual ~pickerViewDelegate() = default;
    virtual void showdate(const platform::Date& date) = 0;
};

class PickerView1 : public platform::View, public platform::PickerViewDataSource, public platform::PickerViewDelegate {
public:
    static constexpr double kPanelHeight = 240, kButtonHeight = 40;

    explicit PickerView1(const platform::Rect& frame);
    const char* className() const override { return "PickerView1"; }

    void initPickerViewWithStartYearEndYearOnlyYear(int startYear, int endYear, bool onlyYear);
    void setDelegate(std::weak_ptr<pickerViewDelegate> d) { delegate_ = std::move(d); }
    const std::shared_ptr<platform::PickerView>& wheel() const { return wheel_; }
    int startYear() const { return startYear_; }
    int endYear() const { return endYear_; }

    long numberOfComponentsInPickerView(platform::PickerView&) override { return onlyYear_ ? 1 : 2; }
    long pickerViewNumberOfRowsInComponent(platform::PickerView&, long component) override;
    std::string pickerViewTitleForRowForComponent(platform::PickerView&, long row, long component) override;

private:
    void confirm();

    std::shared_ptr<platform::PickerView> wheel_;
    std::weak_ptr<pickerViewDelegate> delegate_;
    int startYear_ = 0, endYear_ = -1;
    bool onlyYear_ = true;
};
