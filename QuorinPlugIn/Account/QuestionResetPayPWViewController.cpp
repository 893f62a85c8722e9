#include "QuorinPlugIn/Account/QuestionResetPayPWViewController.h"

#include "QuorinPlugIn/Account/IndirectResetPayPWViewController.h"
#include "QuorinPlugIn/core/Session.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Label.h"

void QuestionResetPayPWViewController::declareConnections(platform::InterfaceConnections& c) {
    ResetStepViewController::declareConnections(c);
    c.outlet("lblQuestion", lblQuestion_);
}

void QuestionResetPayPWViewController::viewDidLoad() {
    ResetStepViewController::viewDidLoad();
    aResetPWType = 1;
    bNeedOnceSMSCode = true;
    setUpStep("密保问题");
    if (auto label = lblQuestion()) {
        label->setText("密保问题: " + Session::Instance()->strSecQuestion1);
        label->setTextColor(platform::Color::rgb(136, 136, 136));
    }
    if (auto answer = tfAnswer()) {
        answer->setDelegate(std::weak_ptr<platform::TextFieldDelegate>(
            std::static_pointer_cast<QuestionResetPayPWViewController>(self())));
        answer->addTargetActionForControlEvents(
            std::weak_ptr<QuestionResetPayPWViewController>(
                std::static_pointer_cast<QuestionResetPayPWViewController>(self())),
            &QuestionResetPayPWViewController::tfAnswerDidChange, platform::ControlEventEditingChanged);
    }
}

void QuestionResetPayPWViewController::tfAnswerDidChange(platform::Control&) {
    auto answer = tfAnswer();
    enableOK(answer && !answer->text().empty());
}

void QuestionResetPayPWViewController::CheckData() {
    if (auto answer = tfAnswer()) strAnswer = answer->text();
    pushNext(std::make_shared<IndirectResetPayPWViewController>());
}

namespace {
const platform::RegisterViewController<QuestionResetPayPWViewController> registeredQuestionResetPayPWViewController(
    QuestionResetPayPWViewController::kClassName);
}
