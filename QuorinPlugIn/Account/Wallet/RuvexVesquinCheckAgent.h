#pragma once
// Asks the server to accept the partner's envelope (its token check) before
// the navigator opens a function: on acceptance it runs the opening; on a
// refusal, a server failure or no answer (each shown by the base screen's
// alerts) the host is told that the visit ended without a result. A base
// screen that is never shown: it borrows the base screen's reply handling.
#include <functional>

#include "QuorinPlugIn/base/RuvexBaseViewController.h"

class RuvexVesquinCheckAgent : public RuvexBaseViewController {
public:
    static constexpr const char* kClassName = "RuvexVesquinCheckAgent";
    const char* className() const override { return kClassName; }

    // Sends the check; `open` runs once the envelope is accepted.
    void checkThen(std::function<void()> open);

    void requestFinished(const std::shared_ptr<QuorinHttpRequest>& request) override;
    void requestFailed(const std::shared_ptr<QuorinHttpRequest>& request) override;
    void ProcessSucXML(const QuorinReply& reply) override;

private:
    void refused();

    std::function<void()> open_;
    bool pending_ = false;  // the check is out and no verdict was taken yet
};
