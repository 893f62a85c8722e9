#pragma once
// What the module's tests share: the loop, the sandbox CA trusted, a clean
// defaults store and keychain, and waiting on the loop.
#include <chrono>
#include <functional>

#include <gtest/gtest.h>

#include "platform/crypto/Keychain.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Value.h"
#include "platform/ui/testing/UiTest.h"
#include "sandbox/SandboxCertificates.h"

namespace telvixtest {

inline void trustSandbox() {
    platform::Settings::shared().set("net.extra_ca_file", sandbox::SandboxCertificates::shared().caFile().string());
}

inline void forgetStoredState() {
    auto& defaults = platform::UserDefaults::standard();
    for (const char* key : {"KwandelId", "uid", "anonymousUid", "phonenumber", "isFirst"}) defaults.removeObjectForKey(key);
    platform::Keychain::standard().clear();
}

using platform::testing::waitFor;

}  // namespace telvixtest
