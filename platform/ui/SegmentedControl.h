/*
 * Declares a row of titled segments backed by one button apiece. The index of the chosen segment
 * lives in selected_, which is signed so that NoSegment can mean that none is chosen. Titles and
 * enabled flags are kept here beside the buttons, in lists indexed by segment.
 */
#pragma once
// Segments side by side, one selected (or none, or momentary); a tap selects
// and sends value-changed.
#include <string>
#include <vector>

#include "platform/ui/Button.h"

namespace platform {

class SegmentedControl : public Control {
public:
    static constexpr long NoSegment = -1;
    SegmentedControl() = default;
    explicit SegmentedControl(const std::vector<std::string>& items);
    const char* className() const override { return "SegmentedControl"; }

    // The titles are what counts as the number of segments, so the valid indexes run from 0 to
    // titles_.size() - 1.
    std::size_t numberOfSegments() const { return titles_.size(); }
    long selectedSegmentIndex() const { return selected_; }
    void setSelectedSegmentIndex(long i);
    bool isMomentary() const { return momentary_; }
    void setMomentary(bool m) { momentary_ = m; }
    void setTitleForSegmentAtIndex(const std::string& title, std::size_t i);
    // An index past the end gives an empty string instead of reading outside the list.
    std::string titleForSegmentAtIndex(std::size_t i) const { return i < titles_.size() ? titles_[i] : ""; }
    void insertSegmentWithTitleAtIndexAnimated(const std::string& title, std::size_t i, bool animated);
    void removeSegmentAtIndexAnimated(std::size_t i, bool animated);
    void removeAllSegments();
    void setEnabledForSegmentAtIndex(bool enabled, std::size_t i);
    void setTitleTextAttributesForState(const TextAttributes& a, unsigned state);

    void layoutSubviews() override;
    std::string outlineState() const override;

private:
    void rebuild();
    void tapped(std::size_t i);
    std::vector<std::string> titles_;
    std::vector<bool> enabled_;
    std::vector<std::shared_ptr<Button>> buttons_;
    long selected_ = NoSegment;
    bool momentary_ = false;
    TextAttributes normal_, selectedAttrs_;
};

}  // namespace platform
