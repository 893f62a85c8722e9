#pragma once
// What the two payment record details (bills; petrol top-ups) share: the
// scrolling stack of a status line, the amount and the titled rows, the
// tips line, the server's note and the order's progress as a timeline.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/PelixBaseViewController.h"
#include "app/transport/PostCallBackDelegate.h"

namespace platform {
class Label;
class ScrollView;
}  // namespace platform

class LifeRecordDetailBase : public PelixBaseViewController, public PostCallBackDelegate {
public:
    static constexpr double kRowHeight = 54;
    ~LifeRecordDetailBase() override;

    bool respondsToCallBackStringErrorCodeWithName() const override { return true; }

    long currentProgressStatus() const { return currentProgressStatus_; }
    const std::shared_ptr<platform::ScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<platform::Label>& statusLabel() const { return status_; }
    const std::shared_ptr<platform::View>& notesBox() const { return notesBox_; }
    const std::shared_ptr<platform::View>& timeline() const { return timeline_; }
    const std::shared_ptr<platform::Label>& tipsLabel() const { return tips_; }

    // One processing step of the order, as both details' replies give it.
    struct Step {
        std::string name, time, status;
    };
    // The index of the last step marked reached (status "1"), or nothing.
    static std::optional<long> lastReachedStep(const std::vector<Step>& steps);

protected:
    struct Row {
        std::shared_ptr<platform::View> box;
        std::shared_ptr<platform::Label> value;
    };
    // The scroll view, the status line and the amount.
    void buildHeader();
    // A titled row at y (no title: the company row, a left-aligned label).
    Row makeRow(double y, const std::optional<std::string>& titleKey);
    // A row shown at y, or collapsed there (hidden, no size).
    void placeRow(Row& row, double y, bool shown);
    static double bottom(const platform::View& v);
    void setStatus(const std::string& period, const std::string& isFinished);
    void setAmount(const std::string& amount);
    // The tips line at the frame.
    void placeTips(const platform::Rect& frame);
    // The notes box under the tips and the timeline `gap` under it; returns the timeline's bottom.
    double buildNotesAndTimeline(double gap);
    // The steps of a reply's list, whichever detail's schema it is of.
    template <class Steps>
    void takeSteps(const Steps& steps) {
        progressArray_.clear();
        for (const auto& step : steps) progressArray_.push_back({step.periodName(), step.periodTime(), step.periodStatus()});
        if (auto reached = lastReachedStep(progressArray_)) currentProgressStatus_ = *reached;
    }

    std::shared_ptr<platform::ScrollView> scrollView_;
    std::shared_ptr<platform::Label> status_, amount_, tips_;
    std::shared_ptr<platform::View> notesBox_, timeline_;
    std::string notes_;
    std::vector<Step> progressArray_;
    long currentProgressStatus_ = -1;
};
