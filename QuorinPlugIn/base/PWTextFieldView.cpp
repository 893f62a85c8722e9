#include "QuorinPlugIn/base/PWTextFieldView.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Utf16.h"

PWTextFieldView::~PWTextFieldView() { platform::NotificationCenter::defaultCenter().removeObserversOwnedBy(this); }

void PWTextFieldView::declareConnections(platform::InterfaceConnections& c) { c.outlet("tfPW", tfPW_); }

void PWTextFieldView::awakeFromNib() {
    auto self = std::dynamic_pointer_cast<PWTextFieldView>(sharedView());
    if (auto field = tfPW()) field->setDelegate(std::weak_ptr<platform::TextFieldDelegate>(self));
    std::weak_ptr<PWTextFieldView> weak = self;
    // Any field's change: the view always reads its own.
    platform::NotificationCenter::defaultCenter().addObserver(
        platform::TextFieldTextDidChangeNotification,
        [weak](const platform::Notification&) {
            if (auto view = weak.lock()) view->DidChangeTextInTextField();
        },
        this);
    maPWDot_.clear();
    for (long tag = 1; tag <= long(kLength); ++tag) {
        if (auto dot = viewWithTag(tag)) {
            dot->setHidden(true);
            maPWDot_.push_back(dot);
        }
    }
}

void PWTextFieldView::layoutSubviews() {
    platform::View::layoutSubviews();
    const platform::Rect area = bounds();
    const double box = area.width() / double(kLength);
    for (std::size_t i = 1; i < kLength; ++i) {
        if (auto line = viewWithTag(kSeparatorTag + long(i))) {
            platform::Rect f = line->frame();
            line->setFrame({box * double(i), f.y(), f.width(), f.height()});
        }
    }
    for (std::size_t i = 0; i < maPWDot_.size(); ++i) {
        platform::Rect f = maPWDot_[i]->frame();
        maPWDot_[i]->setFrame({box * (double(i) + 0.5) - f.width() / 2, f.y(), f.width(), f.height()});
    }
}

void PWTextFieldView::DidChangeTextInTextField() {
    auto field = tfPW();
    const std::size_t length = field ? platform::utf16::length(field->text()) : 0;
    for (std::size_t i = 0; i < maPWDot_.size(); ++i) maPWDot_[i]->setHidden(i >= length);
}

void PWTextFieldView::ResetPW() {
    if (auto field = tfPW()) field->setText("");
    for (auto& dot : maPWDot_) dot->setHidden(true);
}

std::size_t PWTextFieldView::visibleDots() const {
    std::size_t shown = 0;
    for (const auto& dot : maPWDot_) shown += dot->isHidden() ? 0 : 1;
    return shown;
}

bool PWTextFieldView::textFieldShouldChangeCharactersInRangeReplacementString(platform::TextField& field,
                                                                              platform::Range range,
                                                                              const std::string& text) {
    // The owner hears every attempt, with the range as announced; its answer is not used.
    if (auto delegate = owner()) delegate->textFieldShouldChangeCharactersInRangeReplacementString(field, range, text);
    return allows(field, range);
}

bool PWTextFieldView::allows(const platform::TextField& field, platform::Range range) const {
    return range.length != 0 || platform::utf16::length(field.text()) < kLength;
}

void PWTextFieldView::textFieldDidEndEditing(platform::TextField& field) {
    if (auto delegate = owner()) delegate->textFieldDidEndEditing(field);
}

namespace {
const platform::RegisterView<PWTextFieldView> registeredPWTextFieldView("PWTextFieldView");
}
