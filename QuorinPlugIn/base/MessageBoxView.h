#pragma once
// The plug-in's toast: one view for the whole plug-in, which stays in the
// view it was first added to. Show fades the text in over 0.5 s, keeps it
// about 2 s, fades it out over 0.5 s and then runs the completion.
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace platform {
class Label;
}

class MessageBoxView : public platform::View {
public:
    static std::shared_ptr<MessageBoxView> Instance();
    const char* className() const override { return "MessageBoxView"; }

    void ShowCompletion(const std::string& text, std::function<void()> completion);
    // The text shown last; whether it is up now.
    std::string text() const;
    bool isShowing() const { return showing_; }

    MessageBoxView();

private:
    std::shared_ptr<platform::Label> label_;
    bool showing_ = false;
    unsigned long shown_ = 0;  // tells a later Show from the one whose time ran out
};
