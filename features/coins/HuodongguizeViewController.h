#pragma once
// The rules of collecting and stealing gold coins: the server's text with its
// few paragraph and bold tags turned into plain text.
#include <memory>
#include <string>

#include "shell/PelixBaseViewController.h"
#include "app/transport/PostCallBackDelegate.h"

namespace platform {
class Label;
class ScrollView;
}  // namespace platform

class HuodongguizeViewController : public PelixBaseViewController, public PostCallBackDelegate {
public:
    static constexpr const char* kClassName = "HuodongguizeViewController";
    static constexpr const char* kActivityType = "5.1.1";
    const char* className() const override { return kClassName; }

    void viewDidLoad() override;
    void activitysListInfo();
    void callBackStringErrorCode(const platform::Value* reply, long code) override;
    bool respondsToCallBackStringErrorCode() const override { return true; }

    // The six tag removals, every occurrence, in this order; nothing else is touched.
    static std::string plainText(std::string html);

    const std::shared_ptr<platform::ScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<platform::Label>& label() const { return label_; }

private:
    std::shared_ptr<platform::ScrollView> scrollView_;
    std::shared_ptr<platform::Label> label_;
};
