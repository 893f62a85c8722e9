#pragma once
// The in-page dialogs' own small bar: a title, a back button and its
// arrow, which lights while pressed. From the interface file "DialogPayNavView".
#include <memory>

#include "platform/ui/InterfaceFile.h"
#include "platform/ui/View.h"

namespace platform {
class Button;
class Label;
}  // namespace platform
class FocusedImageView;

class DialogPayNavView : public platform::View, public platform::InterfaceBindable {
public:
    static constexpr const char* kBackImage = "pop_l_but_1.png";
    static constexpr const char* kBackImageFocused = "pop_l_but_2.png";
    const char* className() const override { return "DialogPayNavView"; }
    void declareConnections(platform::InterfaceConnections& c) override;
    void awakeFromNib() override;

    std::shared_ptr<platform::Label> titleUILabel() const { return titleUILabel_.lock(); }
    std::shared_ptr<platform::Button> returnUIButton() const { return returnUIButton_.lock(); }
    std::shared_ptr<platform::View> containView() const { return containView_.lock(); }
    std::shared_ptr<FocusedImageView> backImageView() const { return backImageView_.lock(); }

private:
    std::weak_ptr<platform::Label> titleUILabel_;
    std::weak_ptr<platform::Button> returnUIButton_;
    std::weak_ptr<platform::View> containView_;
    std::weak_ptr<FocusedImageView> backImageView_;
};
