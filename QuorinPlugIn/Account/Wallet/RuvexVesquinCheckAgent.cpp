#include "QuorinPlugIn/Account/Wallet/RuvexVesquinCheckAgent.h"

#include "QuorinPlugIn/Account/Wallet/RuvexHTTPVesquinInterface.h"
#include "QuorinPlugIn/Account/Wallet/RuvexVesquinSession.h"
#include "QuorinPlugIn/Account/Wallet/RuvexVesquinViewController.h"

void RuvexVesquinCheckAgent::checkThen(std::function<void()> open) {
    open_ = std::move(open);
    pending_ = true;
    RuvexHTTPVesquinInterface::sharedClient()->requestVesquinCheckToken(asDelegate());
    setRequest(1);
}

void RuvexVesquinCheckAgent::requestFinished(const std::shared_ptr<QuorinHttpRequest>& request) {
    auto keep = self();
    RuvexBaseViewController::requestFinished(request);
    refused();  // nothing when the reply was an acceptance
}

void RuvexVesquinCheckAgent::requestFailed(const std::shared_ptr<QuorinHttpRequest>& request) {
    auto keep = self();
    RuvexBaseViewController::requestFailed(request);
    refused();
}

void RuvexVesquinCheckAgent::ProcessSucXML(const QuorinReply&) {
    if (!pending_) return;
    pending_ = false;
    RuvexVesquinSession::Instance()->setIsEnvelopeChecked(true);
    auto open = std::move(open_);
    open_ = nullptr;
    if (open) open();
}

void RuvexVesquinCheckAgent::refused() {
    // A reply that is no answer reaches both handlers: the host hears it once.
    if (!pending_) return;
    pending_ = false;
    open_ = nullptr;
    RuvexVesquinViewController::endVisitWithoutResult(self());
}
