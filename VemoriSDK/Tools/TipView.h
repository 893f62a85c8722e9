#pragma once
// The speech bubble above the talk button: a stretched bubble image behind a
// short white text, centred in the view.
#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace platform {
class ImageView;
class Label;
}  // namespace platform

class TipView : public platform::View {
public:
    static std::shared_ptr<TipView> make(const platform::Rect& frame);
    explicit TipView(const platform::Rect& frame);
    const char* className() const override { return "TipView"; }
    void setContent(const std::string& text);
    const std::shared_ptr<platform::ImageView>& bgImageView() const { return bgImageView_; }
    const std::shared_ptr<platform::Label>& tipLabel() const { return tipLabel_; }

private:
    std::shared_ptr<platform::ImageView> bgImageView_;
    std::shared_ptr<platform::Label> tipLabel_;
};
