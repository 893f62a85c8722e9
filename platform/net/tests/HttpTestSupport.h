#pragma once
// Runs requests against loopback stand-ins and waits for their outcome on the main loop.
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/foundation/RunLoop.h"
#include "platform/net/HttpClient.h"
#include "platform/testing/TestSupport.h"
#include "sandbox/SandboxCertificates.h"
#include "sandbox/StandInServer.h"

namespace nettest {

struct Outcome {
    std::optional<platform::HttpResponse> response;
    std::optional<platform::Error> error;
    int reports = 0;
    bool onMainThread = false;
    bool done() const { return reports > 0; }
};

// A request to `url` that trusts the sandbox CA and records its outcome.
inline platform::HttpRequest requestTo(const std::string& url, Outcome& outcome) {
    platform::HttpRequest r;
    r.url = url;
    r.tls.extraCaFile = sandbox::SandboxCertificates::shared().caFile();
    r.onCompletion = [&outcome](const platform::HttpResponse& response) {
        outcome.response = response;
        outcome.onMainThread = platform::RunLoop::isMainThread();
        ++outcome.reports;
    };
    r.onFailure = [&outcome](const platform::Error& error) {
        outcome.error = error;
        outcome.onMainThread = platform::RunLoop::isMainThread();
        ++outcome.reports;
    };
    return r;
}

inline bool waitFor(Outcome& outcome, platform::RunLoop::Duration timeout = platform::testing::kWaitTimeout) {
    return platform::testing::waitFor([&] { return outcome.done(); }, timeout);
}

// Until the client holds no request any more: whatever a finished request
// could still report has been queued by then.
inline bool waitUntilIdle() {
    return platform::testing::waitFor([] { return platform::HttpClient::shared().requestsInFlight() == 0; });
}

}  // namespace nettest
