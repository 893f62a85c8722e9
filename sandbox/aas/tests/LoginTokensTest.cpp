// The login server's tokens outlast its process, as a service keeps its
// sessions over a restart: a new process, which has only the file, knows each
// live token's account, and neither an ended nor an expired token comes back.
// The file holds neither a token nor an account's number.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/foundation/Files.h"
#include "platform/testing/TestSupport.h"
#include "sandbox/aas/LoginServerStandIn.h"

using sandbox::LoginServerState;

namespace {

TEST(LoginTokens, ALiveTokenOutlastsTheProcessAndTheFileGivesNeitherTokenNorAccount) {
    auto state = LoginServerState::shared();
    const std::string own = "13800000000", other = "13900000000";
    const std::string token = state->tokenOf(own);
    const std::string ended = state->tokenOf(other);
    state->endToken(ended);
    state->reloadTokens();  // what a new process has: the file alone

    EXPECT_EQ(state->accountOfToken(token), own);
    EXPECT_EQ(state->accountOfToken(ended), std::nullopt);
    EXPECT_EQ(state->accountOfToken("sandbox-cloud-token-000000000000000000000000"), std::nullopt);
    const std::string kept = platform::Files::readText(LoginServerState::tokensFile()).value_or("");
    EXPECT_FALSE(kept.empty());
    for (const std::string& secret : {token, own, other}) EXPECT_EQ(kept.find(secret), std::string::npos) << secret;
    // Presented once, the token is the account's live one again for a new sign-on.
    EXPECT_EQ(state->tokenOf(own), token);

    // A refresh starts its lifetime again, and its end holds across a new process too.
    state->setTokenLifetime(std::chrono::milliseconds(300));
    state->refreshToken(token);
    state->reloadTokens();
    EXPECT_EQ(state->accountOfToken(token), own);
    EXPECT_TRUE(platform::testing::waitFor([&] { return !state->accountOfToken(token); }));
    state->reloadTokens();
    EXPECT_EQ(state->accountOfToken(token), std::nullopt);
    state->setTokenLifetime(std::chrono::seconds(86400));
}

}  // namespace
