#pragma once
// The payment stand-in on loopback for the plug-in's tests: one per test
// executable, trusted through the kit's authority; every test starts from a
// fresh session whose server key is the stand-in's.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "QuorinPlugIn/base/PopLoadingDialog.h"
#include "QuorinPlugIn/core/QuorinHttpRequest.h"
#include "QuorinPlugIn/core/QuorinReply.h"
#include "QuorinPlugIn/core/Session.h"
#include "QuorinPlugIn/core/VeltoHttpRequest.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/net/HttpClient.h"
#include "platform/testing/TestSupport.h"
#include "sandbox/SandboxCertificates.h"
#include "sandbox/payment/PaymentStandIn.h"

struct RecordingDelegate : VeltoHttpRequestDelegate {
    std::vector<std::shared_ptr<QuorinHttpRequest>> finished;
    std::vector<std::shared_ptr<QuorinHttpRequest>> failed;
    void requestFinished(const std::shared_ptr<QuorinHttpRequest>& request) override { finished.push_back(request); }
    void requestFailed(const std::shared_ptr<QuorinHttpRequest>& request) override { failed.push_back(request); }
    std::size_t outcomes() const { return finished.size() + failed.size(); }
    std::shared_ptr<QuorinReply> lastReply() const {
        return finished.empty() ? nullptr : QuorinReply::parse(finished.back()->responseData());
    }
};

// The stand-in, started once for the test executable, and the plug-in's
// session and sender as every test finds them: the request tests
// (PaymentServerTest) and the screen tests (PlugInTestKit.h) stand on it.
class PaymentServerFixture {
protected:
    void setUpPaymentServer() {
        if (!server_) {
            server_ = std::make_unique<sandbox::PaymentStandIn>();
            server_->start();
        }
        auto& settings = platform::Settings::shared();
        settings.set("net.extra_ca_file", sandbox::SandboxCertificates::shared().caFile().string());
        settings.set("quorin.server_port", server_->port());
        server_->clearRequests();
        server_->clearReceived();
        server_->clearReplies();
        server_->setPayPassword("123456");
        server_->setSampleAccountForUnknownNumbers(true);
        // The plug-in's tests ask for SMS codes again at will; those of the
        // interval set their own.
        settings.set("sandbox.payment_sms_seconds", 0.0);
        Session::Instance()->clear();
        session_ = Session::Instance();
        session_->strPKValue = server_->serverKeyHex();
        session_->strUUID = "0123456789abcdef0123456789abcdef";
        session_->strVer = "4.0.1.01";
        sender_ = VeltoHttpRequest::sharedClient();
        sender_->initXMLTemplate();
        delegate_ = std::make_shared<RecordingDelegate>();
        received_ = 0;
    }

    // Replies still on their way arrive within the test that asked for them:
    // the next test's stand-in would count a late request as its own. What
    // never answers goes with the test.
    static void settleRequests() {
        platform::testing::waitFor([] { return platform::HttpClient::shared().requestsInFlight() == 0; });
        platform::HttpClient::shared().cancelAll();
        platform::RunLoop::main().runOnce();
        // The sender's loading window, which a test's own delegate never takes down, goes with the test.
        PopLoadingDialog::dismiss();
    }

    // Runs the loop until the delegate has heard of one more send.
    void awaitOutcome() {
        const std::size_t want = delegate_->outcomes() + 1;
        ASSERT_TRUE(platform::testing::waitFor([&] { return delegate_->outcomes() >= want; }));
    }
    // Sends through `send` and returns what the stand-in received.
    template <class Send>
    sandbox::PaymentRequest exchange(Send send) {
        send();
        awaitOutcome();
        auto all = server_->received();
        EXPECT_EQ(all.size(), received_ + 1);
        received_ = all.size();
        return all.empty() ? sandbox::PaymentRequest{} : all.back();
    }

    static inline std::unique_ptr<sandbox::PaymentStandIn> server_;
    std::shared_ptr<Session> session_;
    std::shared_ptr<VeltoHttpRequest> sender_;
    std::shared_ptr<RecordingDelegate> delegate_;
    std::size_t received_ = 0;
};

class PaymentServerTest : public ::testing::Test, protected PaymentServerFixture {
protected:
    void SetUp() override { setUpPaymentServer(); }
    void TearDown() override { settleRequests(); }
};
