#pragma once
// The six-dot pay-password view: one inner text field (outlet `tfPW`) that
// holds what is typed, six dot views (tags 1 to 6) that show how much, and
// the field's delegate calls passed on to the owner. The password leaves the
// view only as the inner field's text; the view keeps no copy. This one (and
// the dialog's) takes the field's own keyboard: an insertion is refused once
// six characters are in.
#include <memory>
#include <vector>

#include "platform/ui/InterfaceFile.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

// The owners' side: the text field calls they want to hear.
class PWTextFieldDelegate : public platform::TextFieldDelegate {};

class PWTextFieldView : public platform::View,
                        public platform::InterfaceBindable,
                        public platform::TextFieldDelegate {
public:
    static constexpr std::size_t kLength = 6;
    ~PWTextFieldView() override;
    const char* className() const override { return "PWTextFieldView"; }
    void declareConnections(platform::InterfaceConnections& c) override;
    void awakeFromNib() override;
    // Six boxes of one width across the view, however wide its holder made it.
    void layoutSubviews() override;
    // The separator between box i and box i + 1 carries tag kSeparatorTag + i.
    static constexpr long kSeparatorTag = 100;

    std::shared_ptr<platform::TextField> tfPW() const { return tfPW_.lock(); }
    const std::vector<std::shared_ptr<platform::View>>& maPWDot() const { return maPWDot_; }
    void setPwTextDelegate(std::weak_ptr<platform::TextFieldDelegate> owner) { pwTextDelegate_ = std::move(owner); }

    // Dot i shows while i is below the field's length.
    void DidChangeTextInTextField();
    // Empties the field and hides every dot at once.
    void ResetPW();
    // The number of dots shown.
    std::size_t visibleDots() const;

    bool textFieldShouldChangeCharactersInRangeReplacementString(platform::TextField& field, platform::Range range,
                                                                 const std::string& text) override;
    void textFieldDidEndEditing(platform::TextField& field) override;

protected:
    // The view's own answer to a change, after the owner heard of it.
    virtual bool allows(const platform::TextField& field, platform::Range range) const;
    std::shared_ptr<platform::TextFieldDelegate> owner() const { return pwTextDelegate_.lock(); }

private:
    std::weak_ptr<platform::TextField> tfPW_;
    std::vector<std::shared_ptr<platform::View>> maPWDot_;
    std::weak_ptr<platform::TextFieldDelegate> pwTextDelegate_;
};
