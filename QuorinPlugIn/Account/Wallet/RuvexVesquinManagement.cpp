#include "QuorinPlugIn/Account/Wallet/RuvexVesquinManagement.h"

#include "QuorinPlugIn/Account/RuvexIdcardController.h"
#include "QuorinPlugIn/Account/Wallet/RuvexChangepasswordController.h"
#include "QuorinPlugIn/Account/Wallet/RuvexManagemenController.h"
#include "QuorinPlugIn/Account/Wallet/RuvexVesquinCheckAgent.h"
#include "QuorinPlugIn/Account/Wallet/RuvexVesquinSession.h"
#include "QuorinPlugIn/BankCard/FillPreBankCardInfoViewController.h"
#include "QuorinPlugIn/core/Session.h"
#include "platform/ui/NavigationController.h"

std::shared_ptr<RuvexVesquinManagement> RuvexVesquinManagement::getInstane() {
    static const auto navigator = std::make_shared<RuvexVesquinManagement>(Key{});
    return navigator;
}

void RuvexVesquinManagement::pushViewController(const std::shared_ptr<platform::ViewController>& screen) {
    auto session = Session::Instance();
    auto host = session->vcMain;
    if (!host || !screen) return;
    if (session->bHasNav) {
        if (auto nav = host->navigationController()) {
            nav->setNavigationBarHidden(false);
            nav->pushViewControllerAnimated(screen, true);
        }
        return;
    }
    host->presentViewControllerAnimatedCompletion(std::make_shared<platform::NavigationController>(screen), true);
}

std::shared_ptr<platform::ViewController> RuvexVesquinManagement::cardBindingForm() {
    auto form = std::make_shared<FillPreBankCardInfoViewController>();
    form->setIsFromDialog(true);
    form->setIsFromAddBankPage(true);
    form->setMarkType(1);
    return form;
}

void RuvexVesquinManagement::open(std::function<std::shared_ptr<platform::ViewController>()> make) {
    if (RuvexVesquinSession::Instance()->isEnvelopeChecked()) {
        pushViewController(make());
        return;
    }
    // The partner's number counts only once the server has accepted its token.
    agent_ = std::make_shared<RuvexVesquinCheckAgent>();
    std::weak_ptr<RuvexVesquinManagement> weak = getInstane();
    agent_->checkThen([weak, make] {
        if (auto navigator = weak.lock()) navigator->pushViewController(make());
    });
}

void RuvexVesquinManagement::openPasswordCheck(std::int64_t mode) {
    open([mode] {
        auto screen = std::make_shared<RuvexChangepasswordController>();
        screen->setIntoPerfect(mode);
        return screen;
    });
}

void RuvexVesquinManagement::enterRegisterZendalAccount() { openPasswordCheck(1); }
void RuvexVesquinManagement::enterModifyPayPassword() { openPasswordCheck(2); }
void RuvexVesquinManagement::enterVesquinRecharge() { openPasswordCheck(3); }
void RuvexVesquinManagement::enterVesquinCash() { openPasswordCheck(4); }

void RuvexVesquinManagement::enterResetPayPassword() {
    open([] { return std::make_shared<RuvexIdcardController>(); });
}

void RuvexVesquinManagement::enterBankCardManagement() {
    open([] { return std::make_shared<RuvexManagemenController>(); });
}

void RuvexVesquinManagement::enterVesquinTiedcard() {
    open([] { return cardBindingForm(); });
}
