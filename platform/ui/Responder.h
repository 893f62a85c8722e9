#pragma once
// The chain along which touches, motion events and edit actions travel:
// view, its screen, superview, window, application.
#include <memory>
#include <string>

#include "platform/ui/Event.h"

namespace platform {

class View;

// The edit menu's actions: paste(), copy(), cut(), select() and selectAll().
enum class EditAction { Paste, Copy, Cut, Select, SelectAll };

class Responder : public std::enable_shared_from_this<Responder> {
public:
    virtual ~Responder() = default;

    virtual std::shared_ptr<Responder> nextResponder() const { return nullptr; }

    // Unhandled touches and motions go to the next responder.
    virtual void touchesBeganWithEvent(const TouchSet& touches, const Event& event);
    virtual void touchesMovedWithEvent(const TouchSet& touches, const Event& event);
    virtual void touchesEndedWithEvent(const TouchSet& touches, const Event& event);
    virtual void touchesCancelledWithEvent(const TouchSet& touches, const Event& event);
    virtual void motionBeganWithEvent(EventSubtype motion, const Event& event);
    virtual void motionEndedWithEvent(EventSubtype motion, const Event& event);
    virtual void motionCancelledWithEvent(EventSubtype motion, const Event& event);

    virtual bool canBecomeFirstResponder() const { return false; }
    virtual bool canResignFirstResponder() const { return true; }
    virtual bool becomeFirstResponder();
    virtual bool resignFirstResponder();
    bool isFirstResponder() const;
    // Resigns even when canResignFirstResponder refuses (endEditing with force).
    void forceResignFirstResponder();
    static std::shared_ptr<Responder> currentFirstResponder();

    // Whether the edit menu may offer an action, each one of the members
    // below. The default asks the next responder.
    virtual bool canPerformActionWithSender(EditAction action, const Responder* sender) const;
    virtual void paste() {}
    virtual void copy() {}
    virtual void cut() {}
    virtual void select() {}
    virtual void selectAll() {}

    // The keyboard's replacements while this responder is first.
    virtual std::shared_ptr<View> inputView() const { return nullptr; }
    virtual std::shared_ptr<View> inputAccessoryView() const { return nullptr; }
    void reloadInputViews();

    template <class T>
    std::shared_ptr<T> sharedAs() {
        return std::dynamic_pointer_cast<T>(shared_from_this());
    }
    template <class T>
    std::shared_ptr<const T> sharedAs() const {
        return std::dynamic_pointer_cast<const T>(shared_from_this());
    }

protected:
    // Hooks after the first-responder status changed (the keyboard follows them).
    virtual void didBecomeFirstResponder() {}
    virtual void didResignFirstResponder() {}
};

using ResponderPtr = std::shared_ptr<Responder>;

}  // namespace platform
