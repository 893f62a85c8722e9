#pragma once
// The full-screen loading box with a text and a spinner that a screen puts
// over itself for a longer step. One for the process, from the interface
// file "LoadingBox".
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/InterfaceFile.h"
#include "platform/ui/View.h"

namespace platform {
class ActivityIndicatorView;
class Label;
}  // namespace platform

class LoadingBox : public platform::View, public platform::InterfaceBindable {
public:
    static std::shared_ptr<LoadingBox> Instance();
    const char* className() const override { return "LoadingBox"; }
    void declareConnections(platform::InterfaceConnections& c) override;
    void awakeFromNib() override;

    // The block is neither run nor kept.
    void ShowCompletion(const std::string& text, std::function<void()> completion);
    // Vanishes at once; the block runs 0.5 s later, also when the box was in no view.
    void Hide(std::function<void()> completion);

    std::string text() const;
    std::shared_ptr<platform::ActivityIndicatorView> progressView() const { return progressView_.lock(); }

private:
    std::weak_ptr<platform::View> containerUIView_;
    std::weak_ptr<platform::Label> tipUILabel_;
    std::weak_ptr<platform::ActivityIndicatorView> progressView_;
};
