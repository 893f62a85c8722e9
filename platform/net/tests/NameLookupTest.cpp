#include <dlfcn.h>
#include <netdb.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/net/HttpClient.h"
#include "platform/net/HttpError.h"
#include "platform/net/tests/HttpTestSupport.h"
#include "platform/testing/TestSupport.h"

// The process's name look-ups pass through here: names under "none.test" are
// unknown at once, names under "held.test" wait until the test lets them go,
// and every other name goes to the system. Each name asked for is kept.
namespace {

std::mutex lookupMutex;
std::condition_variable lookupReleased;
bool releaseLookups = false;
int lookupsHeld = 0;
std::vector<std::string> lookedUp;

bool under(const std::string& name, const std::string& domain) { return name.ends_with("." + domain); }

}  // namespace

extern "C" int getaddrinfo(const char* node, const char* service, const struct addrinfo* hints, struct addrinfo** res) {
    using Real = int (*)(const char*, const char*, const struct addrinfo*, struct addrinfo**);
    static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "getaddrinfo"));
    if (node) {
        const std::string name = node;
        std::unique_lock lock(lookupMutex);
        lookedUp.push_back(name);
        if (under(name, "none.test")) return EAI_NONAME;
        if (under(name, "held.test")) {
            ++lookupsHeld;
            lookupReleased.wait(lock, [] { return releaseLookups; });
            --lookupsHeld;
            return EAI_NONAME;
        }
    }
    return real(node, service, hints, res);
}

namespace {

using namespace platform;
using nettest::Outcome;
using nettest::requestTo;

class NameLookupTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::lock_guard lock(lookupMutex);
        releaseLookups = false;
        lookedUp.clear();
    }
    void TearDown() override {
        release();
        // The look-up threads a cancelled transfer left behind are done with this file's state.
        EXPECT_TRUE(platform::testing::waitFor([] {
            std::lock_guard lock(lookupMutex);
            return lookupsHeld == 0;
        }));
        EXPECT_TRUE(nettest::waitUntilIdle());
    }
    static void release() {
        {
            std::lock_guard lock(lookupMutex);
            releaseLookups = true;
        }
        lookupReleased.notify_all();
    }
    static bool wasLookedUp(const std::string& name) {
        std::lock_guard lock(lookupMutex);
        return std::find(lookedUp.begin(), lookedUp.end(), name) != lookedUp.end();
    }
};

TEST_F(NameLookupTest, AddressesUnderTheReservedInvalidNameFailAtOnceWithoutALookUp) {
    const struct {
        const char* url;
        const char* lookedUpAs;  // nothing: refused before any look-up
    } cases[] = {
        {"https://thumbnail.invalid/F4", nullptr},
        {"http://user:secret@Pictures.INVALID.:8080/a?b#c", nullptr},
        {"https://invalid/", nullptr},
        {"https://invalid.none.test/x", "invalid.none.test"},
        {"https://photos.invalidated.none.test/", "photos.invalidated.none.test"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        Outcome outcome;
        HttpClient::shared().start(requestTo(c.url, outcome));
        ASSERT_TRUE(nettest::waitFor(outcome));
        ASSERT_TRUE(outcome.error);
        EXPECT_TRUE(isHttpError(*outcome.error, HttpErrorCode::CannotConnect)) << *outcome.error;
        EXPECT_EQ(outcome.reports, 1);
        EXPECT_TRUE(outcome.onMainThread);
        if (c.lookedUpAs) {
            EXPECT_TRUE(wasLookedUp(c.lookedUpAs));
        }
    }
    std::lock_guard lock(lookupMutex);
    for (const auto& name : lookedUp) EXPECT_TRUE(under(name, "none.test")) << name << " was looked up";
}

TEST_F(NameLookupTest, AGiveUpDuringASlowLookUpIsReportedWhileTheLookUpStillRuns) {
    // Should the client wait for the look-up, the main loop would stand still
    // until this watchdog lets it go; the test then sees the release first.
    std::thread watchdog([] {
        std::unique_lock lock(lookupMutex);
        if (!lookupReleased.wait_for(lock, std::chrono::seconds(10), [] { return releaseLookups; })) {
            releaseLookups = true;
            lookupReleased.notify_all();
        }
    });
    Outcome outcome;
    auto task = HttpClient::shared().start(requestTo("https://pictures.held.test/p.jpg", outcome));
    ASSERT_TRUE(platform::testing::waitFor([] {
        std::lock_guard lock(lookupMutex);
        return lookupsHeld == 1;
    }));
    task->cancel();
    ASSERT_TRUE(nettest::waitFor(outcome));
    {
        std::lock_guard lock(lookupMutex);
        EXPECT_FALSE(releaseLookups) << "the cancellation waited for the look-up";
        EXPECT_EQ(lookupsHeld, 1);
    }
    ASSERT_TRUE(outcome.error);
    EXPECT_TRUE(isHttpError(*outcome.error, HttpErrorCode::Cancelled)) << *outcome.error;
    release();
    watchdog.join();
}

}  // namespace
