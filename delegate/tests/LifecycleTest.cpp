#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "SekvoSDK/LocalDataLogic.h"
#include "app/UserContext.h"
#include "delegate/AppDelegate.h"
#include "platform/crypto/Keychain.h"
#include "platform/testing/SmallFilesystem.h"
#include "platform/ui/Application.h"

using namespace platform;

namespace {
constexpr const char* kItem = "lifecycle.kept";
}  // namespace

// An item or a certificate a full disk refused, with room back by the time the application
// leaves the front or terminates: it is on disk then, though no keychain
// look-up or write came after the room (the process may end right there).
TEST(AppLifecycleOnAFullDisk, WhatTheStoresKeptIsWrittenWhenTheApplicationLeavesOrTerminates) {
    if (!platform::testing::onASmallFilesystem()) return;
    using platform::testing::SmallFilesystem;
    // As in the running application, whose first use of it reads (and tidies) the keychain.
    UserContext::getInstance();
    auto& app = Application::sharedApplication();
    auto delegate = std::make_shared<AppDelegate>();
    app.setDelegate(delegate);
    const std::vector<std::pair<const char*, std::function<void()>>> events{
        {"terminate", [&] { app.terminate(); }},
        {"background", [&] { app.enterBackground(); }},
    };
    auto& keychain = Keychain::standard();
    auto& store = LocalDataLogic::sharedLocalData();  // the wallet's certificate store
    store.getLocalData();
    for (const auto& [name, send] : events) {
        const std::string event = name;  // a lambda below takes it, which a structured binding cannot be under clang
        SCOPED_TRACE(event);
        ASSERT_TRUE(keychain.setPasswordText(kItem, kItem, "old"));
        ASSERT_TRUE(SmallFilesystem::fill());
        EXPECT_FALSE(keychain.setPasswordText(kItem, kItem, std::string("new-") + event));
        EXPECT_FALSE(store.updateLocalData([&](LocalDataModel& m) { m.cerID = event; }));
        SmallFilesystem::unfill();
        EXPECT_EQ(Keychain(keychain.file()).passwordText(kItem, kItem), "old");
        send();
        EXPECT_EQ(Keychain(keychain.file()).passwordText(kItem, kItem), std::string("new-") + event);
        store.setDataModel(nullptr);  // read from the file alone
        EXPECT_EQ(store.snapshot().cerID, event);
    }
    app.setDelegate(nullptr);
}
