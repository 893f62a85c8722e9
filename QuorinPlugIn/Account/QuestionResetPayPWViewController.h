#pragma once
// The reset by security question: the answer lights OK; the new-password
// screen follows, and the answer travels in the reset request.
#include <memory>

#include "QuorinPlugIn/Account/ResetStepViewController.h"

namespace platform {
class Label;
}

class QuestionResetPayPWViewController : public ResetStepViewController {
public:
    static constexpr const char* kClassName = "QuestionResetPayPWViewController";
    QuestionResetPayPWViewController() : ResetStepViewController(kClassName) { setNotNeedSendSMSWhenLoad(true); }
    const char* className() const override { return kClassName; }
    void declareConnections(platform::InterfaceConnections& c) override;
    void viewDidLoad() override;
    void CheckData() override;
    void tfAnswerDidChange(platform::Control&);
    std::shared_ptr<platform::Label> lblQuestion() const { return lblQuestion_.lock(); }

private:
    std::weak_ptr<platform::Label> lblQuestion_;
};
