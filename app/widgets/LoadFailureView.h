#pragma once
// What a screen shows in place of what it could not load: the failure in
// words and a "重新加载" button, which takes the notice down and calls the
// screen's retry (a retry holds its screen weakly). One per view it covers;
// what it says is told to the user as a notice.
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace platform {
class Label;
}

class LoadFailureView : public platform::View {
public:
    static constexpr const char* kReloadTitle = "重新加载";

    // Over `area` of `in` (all of it when empty), in place of one shown there before.
    static std::shared_ptr<LoadFailureView> showIn(const std::shared_ptr<platform::View>& in, const std::string& text,
                                                   std::function<void()> retry, platform::Rect area = {});
    // Takes down the one shown in `in`, if any.
    static void hideIn(const std::shared_ptr<platform::View>& in);

    explicit LoadFailureView(const platform::Rect& frame) : View(frame) {}
    const char* className() const override { return "LoadFailureView"; }
    const std::string& text() const;

private:
    std::shared_ptr<platform::Label> label_;
    std::function<void()> retry_;
};
