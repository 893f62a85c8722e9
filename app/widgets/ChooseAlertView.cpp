/*
 * Builds one button row per choice, plus a last row and a hidden text field when there is a custom
 * caption. show() lays these out through a DialogPanel, presents the dialog and selects row 0. Row
 * taps go to choose(), which moves the selection and shows or hides the field; foot buttons go to
 * tapped(), which reports to the delegate and closes the dialog.
 */
#include "app/widgets/ChooseAlertView.h"

#include <algorithm>

#include "app/widgets/DialogPanel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Utf16.h"

using namespace platform;

ChooseAlertView::ChooseAlertView(std::string title, std::vector<std::string> choices, std::string customCaption)
    : title_(std::move(title)), custom_(std::move(customCaption)), choices_(std::move(choices)) {}

ChooseAlertView::~ChooseAlertView() = default;

// The captions are read when show() builds the foot, so set them before it; an empty confirm text
// leaves just the cancel button.
void ChooseAlertView::setCancelButtonConfirmButton(const std::string& cancel, const std::string& confirm) {
    cancel_ = cancel;
    confirm_ = confirm;
}

void ChooseAlertView::show() {
    DialogPanel panel(*this, title_);
    // The handlers end up in buttons this view owns, so a strong reference in them would be a
    // cycle that keeps the dialog alive.
    std::weak_ptr<ChooseAlertView> weak = sharedAs<ChooseAlertView>();
    rows_.clear();
    std::vector<std::string> titles = choices_;
    if (!custom_.empty()) titles.push_back(custom_);
    for (std::size_t i = 0; i < titles.size(); ++i) {
        auto row = std::make_shared<Button>(Rect{15, 0, panel.width() - 30, 36});
        row->setTitleForState(titles[i]);
        row->setTitleColorForState(Color::fromHex("313131").value());
        row->setTitleColorForState(Color::fromHex("0091ea").value(), ControlStateSelected);
        const long index = long(i);
        row->addTargetActionForControlEvents(
            [weak, index](Control&) {
                if (auto self = weak.lock()) self->choose(index);
            },
            ControlEventTouchUpInside);
        rows_.push_back(row);
        panel.add(row, i == 0 ? 8 : 0);
    }
    if (!custom_.empty()) {
        field_ = std::make_shared<TextField>(Rect{15, 0, panel.width() - 30, 34});
        field_->setBorderStyle(TextBorderStyle::RoundedRect);
        field_->setPlaceholder(kCustomPlaceholder);
        field_->setDelegate(std::weak_ptr<TextFieldDelegate>(sharedAs<ChooseAlertView>()));
        field_->setHidden(true);
        panel.add(field_, 4);
    }
    panel.addButtons(cancel_, confirm_, [weak](long index) {
        if (auto self = weak.lock()) self->tapped(index);
    });
    panel.present(!custom_.empty());
    // Comes after present() because with no listed choices row 0 is the custom entry, and
    // selecting it asks for keyboard focus.
    choose(0);
}

void ChooseAlertView::choose(long index) {
    chosen_ = index;
    for (std::size_t i = 0; i < rows_.size(); ++i) rows_[i]->setSelected(long(i) == index);
    // The custom row follows the listed ones: with 3 choices they are rows 0 to 2 and the custom
    // entry is index 3.
    const bool custom = field_ && index == long(choices_.size());
    if (field_) {
        field_->setHidden(!custom);
        if (custom) field_->becomeFirstResponder();
    }
}

std::string ChooseAlertView::chosenText() const {
    if (chosen_ >= 0 && chosen_ < long(choices_.size())) return choices_[std::size_t(chosen_)];
    return field_ ? field_->text() : std::string();
}

bool ChooseAlertView::textFieldShouldChangeCharactersInRangeReplacementString(TextField& field, Range range,
                                                                             const std::string& replacement) {
    const std::size_t now = utf16::length(field.text());
    // min() keeps the unsigned subtraction from wrapping. With 9 units typed and 2 replaced, 3 new
    // ones give 10 and pass, while 4 give 11 and are refused. Lengths are UTF-16 units, so many
    // emoji count as two.
    const std::size_t after = now - std::min(range.length, now) + utf16::length(replacement);
    // A pure deletion passes even if the text is still over the limit afterwards.
    return after <= kCustomMaxLength || utf16::length(replacement) == 0;
}

void ChooseAlertView::tapped(long index) {
    const std::string text = chosenText();
    if (index == 1 && text.empty()) return;
    // The delegate may drop the last outside reference to the dialog; this one keeps it alive
    // until dismiss() has run.
    auto keep = sharedAs<ChooseAlertView>();
    if (auto delegate = delegate_.lock()) delegate->onChooseAlertViewClickAtButtonIndexWithChooseStr(*this, index, text);
    dismiss();
}

void ChooseAlertView::dismiss() {
    if (field_ && field_->isFirstResponder()) field_->resignFirstResponder();
    removeFromSuperview();
}
