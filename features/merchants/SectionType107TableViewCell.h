#pragma once
// Merchant section 107: a timed sale. A header picture with a count-down at
// its right end, over a strip of the sale's offers. The count-down follows
// the server's clock: the page reply's time, carried on by the device clock.
// Before the sale it counts to its start, during it to its end, afterwards it
// says that the sale has ended.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/merchants/SectionTypeStripTableViewCell.h"
#include "platform/foundation/Date.h"

namespace platform {
class Label;
class Timer;
}  // namespace platform

class SectionType107TableViewCell : public SectionTypeStripTableViewCell {
public:
    static constexpr const char* kClassName = "SectionType107TableViewCell";
    static constexpr int kType = 107;
    static constexpr double kTimeWidth = 20;
    enum class Phase { None, BeforeSale, Running, Ended };

    SectionType107TableViewCell() : SectionTypeStripTableViewCell(kClassName) {}
    ~SectionType107TableViewCell() override;
    const char* className() const override { return kClassName; }
    int sectionType() const override { return kType; }

    // Builds the views only.
    void updateCellData(const MerchantSection& record) override;
    // Builds the views and decides the phase against the server time.
    void updateCellDataWithTimestamp(const MerchantSection& record, const std::string& timestamp);
    double contentHeight() const override { return unit(80) + unit(300); }

    // "yyyyMMddHHmmss", or with milliseconds from 15 characters on, in the
    // device's zone; nothing when it does not parse.
    static std::optional<platform::Date> getDateFromString(const std::string& text);
    // Hours, minutes and seconds of `s` in the three time boxes.
    void setTimeLabelView(long s);
    static std::vector<std::string> timeTexts(long s);

    Phase phase() const { return phase_; }
    bool hasStartTimer() const;
    bool hasEndTimer() const;
    double networkOffset() const { return networkOffset_; }

protected:
    void buildViews() override;
    platform::Rect topFrame() const override;
    platform::Rect stripFrame() const override;
    platform::Rect itemFrame(int n) const override;
    double stripContentWidth(int entries) const override { return unit((20 + 180) * entries + 20); }

private:
    void setStartTimeFireView();
    void setEndTimeFireView();
    void setHasEndView();
    void startCountDown();
    void endCountDown();
    void stopTimers();
    void clearHeader();
    // Caption and boxes of a counting phase.
    void addCountingViews(const std::string& caption);
    // Whole seconds from the estimated server time to `target` (none counts as now).
    long secondsTo(const std::optional<platform::Date>& target);
    std::shared_ptr<platform::Timer> everySecond(void (SectionType107TableViewCell::*tick)());

    std::shared_ptr<platform::View> divider_;
    std::vector<std::shared_ptr<platform::Label>> boxes_;
    std::string startTimeString_;
    std::optional<platform::Date> startTimeDate_, endTimeDate_;
    double networkOffset_ = 0;
    platform::Date currentDate_;
    std::shared_ptr<platform::Timer> startDowmTimer_, endDowmTimer_;
    Phase phase_ = Phase::None;
};
