#pragma once
// A dialog offering a list of choices (the first one chosen at first) and a
// custom entry whose text field takes at most 10 characters. Confirm with an
// empty choice does nothing; otherwise the delegate gets the button (0
// cancel, 1 confirm) and the chosen or typed text, and the dialog closes.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

namespace platform {
class Button;
}

class ChooseAlertView;

class ChooseAlertViewDelegate {
public:
    virtual ~ChooseAlertViewDelegate() = default;
    virtual void onChooseAlertViewClickAtButtonIndexWithChooseStr(ChooseAlertView&, long, const std::string&) {}
};

class ChooseAlertView : public platform::View, public platform::TextFieldDelegate {
public:
    static constexpr std::size_t kCustomMaxLength = 10;
    static constexpr const char* kCustomPlaceholder = "输入自定义标签";

    // initWithTitle:array:hasCustomView: (an empty caption: no custom entry)
    ChooseAlertView(std::string title, std::vector<std::string> choices, std::string customCaption);
    ~ChooseAlertView() override;
    const char* className() const override { return "ChooseAlertView"; }

    void setCancelButtonConfirmButton(const std::string& cancel, const std::string& confirm);
    void setDelegate(std::weak_ptr<ChooseAlertViewDelegate> d) { delegate_ = std::move(d); }
    void show();
    void dismiss();
    bool isShowing() const { return superview() != nullptr; }
    // The choice as it stands: a listed text, or what is typed in the custom entry.
    std::string chosenText() const;
    const std::shared_ptr<platform::TextField>& customField() const { return field_; }

    bool textFieldShouldChangeCharactersInRangeReplacementString(platform::TextField&, platform::Range,
                                                                 const std::string&) override;

private:
    void choose(long index);
    void tapped(long index);

    std::string title_, custom_, cancel_, confirm_;
    std::vector<std::string> choices_;
    long chosen_ = 0;
    std::vector<std::shared_ptr<platform::Button>> rows_;
    std::shared_ptr<platform::TextField> field_;
    std::weak_ptr<ChooseAlertViewDelegate> delegate_;
};
