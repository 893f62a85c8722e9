#include "QuorinPlugIn/core/Session.h"

#include <mutex>

#include "QuorinPlugIn/core/FilloutQuorinBankInfoData.h"
#include "QuorinPlugIn/core/QuorinBankInfoData.h"
#include "QuorinPlugIn/core/VeltoHttpRequest.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/AlertView.h"

namespace {

void wipe(std::string& secret) {
    volatile char* bytes = secret.data();
    for (std::size_t i = 0; i < secret.size(); ++i) bytes[i] = 0;
    secret.clear();
}

std::mutex& creationLock() {
    static std::mutex lock;
    return lock;
}

std::shared_ptr<Session>& shared() {
    static std::shared_ptr<Session> session;
    return session;
}

}  // namespace

Session::~Session() = default;

std::shared_ptr<Session> Session::allocWithZone() {
    std::lock_guard guard(creationLock());
    if (shared()) return nullptr;
    shared() = std::make_shared<Session>(Key{});
    return shared();
}

std::shared_ptr<Session> Session::Instance() {
    std::lock_guard guard(creationLock());
    if (!shared()) {
        shared() = std::make_shared<Session>(Key{});
        shared()->strPKValue = platform::Settings::shared().string("quorin.server_public_key");
    }
    return shared();
}

bool Session::hasEnded(const std::weak_ptr<Session>& run) {
    auto session = run.lock();
    std::lock_guard guard(creationLock());
    return !session || session != shared();
}

void Session::clear() {
    std::shared_ptr<Session> current;
    {
        std::lock_guard guard(creationLock());
        current = std::move(shared());
    }
    if (!current) return;
    // The secrets of the run are overwritten, not only dropped: others may
    // still hold the old session.
    wipe(current->strPayPW);
    wipe(current->smsCode);
    // The card's CVV2 and validity, typed and as sent, go with the run too.
    if (auto& card = current->dataFilloutBankInfo)
        for (std::string* secret : {&card->strCVV2, &card->strCVV2Encrypted, &card->strValidMonthAndYear,
                                    &card->strValidTimeEncrypted})
            wipe(*secret);
    if (auto& bank = current->aWGBankSelected)
        for (std::string* secret : {&bank->strCVV2Encrypted, &bank->strValidTimeEncrypted}) wipe(*secret);
    current->vcMain.reset();
    current->vcResetPWParent.reset();
    current->vcResetPWNext.reset();
    current->delegate.reset();
    VeltoHttpRequest::runEnded();
    // The screenshot prompt belongs to the run: it does not outlive it over the host.
    if (auto& prompt = current->alertViewFeedback_; prompt && prompt->isVisible()) {
        prompt->setDelegate({});
        prompt->dismissWithClickedButtonIndexAnimated(0, false);
    }
}

std::shared_ptr<platform::AlertView> Session::alertViewFeedback() {
    if (!alertViewFeedback_)
        alertViewFeedback_ = std::make_shared<platform::AlertView>(
            "", "您是否遇到了问题？请马上告诉我们哈", std::weak_ptr<platform::AlertViewDelegate>{}, "放弃",
            std::vector<std::string>{"反馈"});
    return alertViewFeedback_;
}
