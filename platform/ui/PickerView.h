#pragma once
// Wheels of rows, one per component; the data source counts, the delegate
// gives titles or views and hears the row the user stopped on.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Label.h"

namespace platform {

class PickerView;

class PickerViewDataSource {
public:
    virtual ~PickerViewDataSource() = default;
    virtual long numberOfComponentsInPickerView(PickerView&) = 0;
    virtual long pickerViewNumberOfRowsInComponent(PickerView&, long component) = 0;
};

class PickerViewDelegate {
public:
    virtual ~PickerViewDelegate() = default;
    virtual std::string pickerViewTitleForRowForComponent(PickerView&, long, long) { return {}; }
    // A view for the row; nothing: the title.
    virtual std::shared_ptr<View> pickerViewViewForRowForComponentReusingView(PickerView&, long, long,
                                                                              std::shared_ptr<View>) {
        return nullptr;
    }
    virtual void pickerViewDidSelectRowInComponent(PickerView&, long /*row*/, long /*component*/) {}
    virtual double pickerViewRowHeightForComponent(PickerView&, long) { return 32; }
    virtual double pickerViewWidthForComponent(PickerView&, long) { return 0; }
};

class PickerView : public View {
public:
    PickerView();
    explicit PickerView(const Rect& frame);
    const char* className() const override { return "PickerView"; }

    std::weak_ptr<PickerViewDataSource> dataSource() const { return dataSource_; }
    void setDataSource(std::weak_ptr<PickerViewDataSource> d) { dataSource_ = std::move(d), reloadAllComponents(); }
    std::weak_ptr<PickerViewDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<PickerViewDelegate> d) { delegate_ = std::move(d), reloadAllComponents(); }
    bool showsSelectionIndicator() const { return showsIndicator_; }
    void setShowsSelectionIndicator(bool s) { showsIndicator_ = s; }

    long numberOfComponents() const;
    long numberOfRowsInComponent(long component) const;
    long selectedRowInComponent(long component) const;
    // In code: no delegate call (as on the phone).
    void selectRowInComponentAnimated(long row, long component, bool animated);
    // As the user turns a wheel to the row: the delegate hears it.
    void userSelectRowInComponent(long row, long component);
    void reloadAllComponents();
    void reloadComponent(long component);
    std::shared_ptr<View> viewForRowForComponent(long row, long component) const;
    // The text the row shows, shown or not: the delegate's title, else the
    // text of the label the delegate gives for it; empty when it has none.
    std::string titleForRowForComponent(long row, long component) const;

    void layoutSubviews() override;
    std::string outlineState() const override;

private:
    std::weak_ptr<PickerViewDataSource> dataSource_;
    std::weak_ptr<PickerViewDelegate> delegate_;
    std::vector<long> selected_;
    bool showsIndicator_ = true;
    struct Shown {
        long component, row;
        std::shared_ptr<View> view;
    };
    std::vector<Shown> shown_;
};

}  // namespace platform
