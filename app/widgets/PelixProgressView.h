#pragma once
// The shared toast and loading view: a plain view covering the frame it is
// made with, filled as a text-only toast or as a loading cover.
#include <memory>
#include <string>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class PelixProgressView : public platform::View {
public:
    explicit PelixProgressView(const platform::Rect& frame);
    const char* className() const override { return "PelixProgressView"; }

    // A dark grey toast with rounded corners and the text in white, 20 points
    // in from each side; a text of more than one line makes the view at least
    // as high as the text plus 50 points.
    void initWithPureContent(const std::string& text);
    // A faint black cover of `frame` with a spinning indicator and the title.
    void initWithLoadingContentFrame(const std::string& title, const platform::Rect& frame);

    void startAnimation();
    void stopAnimation();
    bool isAnimating() const;

    const std::shared_ptr<platform::Label>& contentLabel() const { return label_; }

private:
    std::shared_ptr<platform::Label> label_;
    std::shared_ptr<platform::ActivityIndicatorView> indicator_;
};
