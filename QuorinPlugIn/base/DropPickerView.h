#pragma once
// The shared two-column wheel picker in a panel that slides up from the
// bottom of the anchor's screen (a card's validity month and year, province
// and city). A turn of the first column asks the delegate for the new list;
// OK reports the choice once the panel has slid away.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/InterfaceFile.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/View.h"

namespace platform {
class Button;
class Control;
class LayoutConstraint;
}  // namespace platform
class DropPickerView;

class DropPickerViewDelegate {
public:
    virtual ~DropPickerViewDelegate() = default;
    // The list for the first column's new row.
    virtual std::vector<std::string> dropPickerViewDidTap(std::int64_t row) = 0;
    virtual void DropPickerViewDidTapViewToShowAtFirstIndexAtSecondIndex(DropPickerView&, const std::shared_ptr<platform::View>&,
                                                                         std::uint64_t, std::uint64_t) {}
    virtual void DropPickerViewDidTapAtProvinceAtCity(DropPickerView&, const std::string&, const std::string&) {}
};

class DropPickerView : public platform::View,
                       public platform::InterfaceBindable,
                       public platform::PickerViewDataSource,
                       public platform::PickerViewDelegate {
public:
    static constexpr double kSlide = 0.3;
    static std::shared_ptr<DropPickerView> Instance();
    const char* className() const override { return "DropPickerView"; }
    void declareConnections(platform::InterfaceConnections& c) override;
    void awakeFromNib() override;

    // Held weakly: the shared picker outlives any screen.
    void showDelegateFirstTextsSecondTextsBInit(const std::shared_ptr<platform::View>& anchor,
                                               std::weak_ptr<DropPickerViewDelegate> delegate,
                                               std::vector<std::string> first, std::vector<std::string> second,
                                               bool bInit);
    void Hide(std::function<void()> completion);
    void okAction(platform::Control& sender);
    void cancelAction(platform::Control& sender);
    void TapAction(platform::GestureRecognizer& tap);

    std::shared_ptr<platform::PickerView> menuPickerView() const { return menuPickerView_.lock(); }
    std::shared_ptr<platform::View> viewDownContain() const { return viewDownContain_.lock(); }
    const std::vector<std::string>& maFirstTexts() const { return maFirstTexts_; }
    const std::vector<std::string>& maSecondTexts() const { return maSecondTexts_; }

    long numberOfComponentsInPickerView(platform::PickerView&) override { return 2; }
    long pickerViewNumberOfRowsInComponent(platform::PickerView&, long component) override;
    std::string pickerViewTitleForRowForComponent(platform::PickerView&, long row, long component) override;
    void pickerViewDidSelectRowInComponent(platform::PickerView&, long row, long component) override;

private:
    const std::vector<std::string>* column(long component) const;

    std::weak_ptr<platform::View> viewDownContain_, containerUIView_;
    std::weak_ptr<platform::PickerView> menuPickerView_;
    std::weak_ptr<platform::Button> okUIButton_;
    std::weak_ptr<platform::LayoutConstraint> widthConstraint_, heightConstraint_;
    std::vector<std::string> maFirstTexts_, maSecondTexts_;
    std::shared_ptr<platform::View> viewToShow_;
    std::weak_ptr<DropPickerViewDelegate> pickerDelegate_;
};
