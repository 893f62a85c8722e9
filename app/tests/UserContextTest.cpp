/*
 * Checks how user data travels between UserContext's memory, the user defaults dictionary and the
 * keychain, including migration of older entries, wiping, sign-out and toasts. The tests share one
 * process and one sandbox, so several clear or restore state for those that follow. Restarts are
 * played by child processes: a parent test stores values, sometimes passes its expectations in
 * environment variables, and runs a UserContextChild test by name. A non-zero status from the
 * child fails the parent.
 */
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <gtest/gtest.h>

#include "app/GetPhoneUIID.h"
#include "app/MyCoreDataManager.h"
#include "app/UserContext.h"
#include "platform/crypto/KeyChainStore.h"
#include "platform/crypto/Keychain.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserNotices.h"
#include "platform/foundation/Value.h"
#include "platform/testing/SmallFilesystem.h"
#include "platform/testing/TestSupport.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/View.h"
#include "app/widgets/PelixProgressView.h"

using platform::Value;

namespace {

// Reads the dictionary as stored, past any value a context holds in memory. An absent key reads as
// an empty object, so callers can index it straight away.
Value storedDictionary() {
    return platform::UserDefaults::standard().objectForKey(kUserDataDictionaryKey).value_or(Value::object());
}

// Replaces the whole dictionary. A test that wants to change one entry must read it, edit the copy
// and store it again.
void storeDictionary(const Value& dict) { platform::UserDefaults::standard().setObjectForKey(dict, kUserDataDictionaryKey); }

}  // namespace

TEST(UserContext, FreshInstallationGivesEveryDefaultAndWritesNone) {
    // A fresh installation, whatever the tests before this one stored.
    UserContext::resetInstance();
    auto& defaults = platform::UserDefaults::standard();
    const Value stored = defaults.dictionaryRepresentation();
    // The loop runs over a copy taken beforehand, so removing keys does not disturb the iteration.
    for (const auto& [key, value] : stored.items()) defaults.removeObjectForKey(key);
    // Keychain entries are not part of the user defaults, so clearing those leaves the secrets
    // behind; they have to be deleted one by one.
    for (const char* secret : {"userToken", "userSession", "userGesturePassword", "smsCode"})
        platform::KeyChainStore::deleteKeyData(secret);
    auto context = UserContext::getInstance();
    EXPECT_EQ(context->isONet(), "0");
    EXPECT_EQ(context->yue(), "0");
    EXPECT_EQ(context->todayEarning(), "0");
    EXPECT_EQ(context->isPushOpen(), "yes");
    EXPECT_EQ(context->isFirstCoin(), "yes");
    EXPECT_EQ(context->accessGranted(), "no");
    EXPECT_EQ(context->keyNotifyShow(), "no");
    EXPECT_EQ(context->currentTab(), "1");
    EXPECT_EQ(context->userTelNumber(), "");
    EXPECT_EQ(context->userToken(), "");
    EXPECT_EQ(context->huafei(), "");
    EXPECT_EQ(storedDictionary(), Value::object());  // only the dictionary the legacy clean-up created
    EXPECT_FALSE(context->userLoginState());
}

TEST(UserContext, PhoneNumberIsStoredBase64AndSecretsInTheKeychain) {
    auto context = UserContext::getInstance();
    context->setUserTelNumber("13800000000");
    context->setUserToken("token-1");
    // A name of nothing but spaces is stored as an empty string.
    context->setUserName("   ");
    context->setUserCitycode("0571");
    Value dict = storedDictionary();
    // Eleven digits make three groups of three bytes and a rest of two, hence 16 Base64 characters
    // with one equals sign.
    EXPECT_EQ(dict["newUserTelNumber"], "MTM4MDAwMDAwMDA=");
    EXPECT_EQ(dict["newUserName"], "");
    EXPECT_FALSE(dict.contains("userToken"));
    EXPECT_EQ(platform::KeyChainStore::load("userToken"), Value("token-1"));

    // A separate object has nothing in memory yet, so what it returns must come from the
    // dictionary or the keychain and not from the setters above.
    UserContext fresh;
    EXPECT_EQ(fresh.userTelNumber(), "13800000000");
    EXPECT_EQ(fresh.userToken(), "token-1");
    EXPECT_EQ(fresh.userCitycode(), "0571");
}

TEST(UserContext, ValuesSurviveARestartOfTheProcess) {
    // Run inside a child, this test would start a child of its own, so it only runs in the parent.
    if (platform::testing::isChildProcess()) GTEST_SKIP();
    auto context = UserContext::getInstance();
    context->setUserTelNumber("13900000001");
    context->setUserToken("secret-token");
    context->setYue("12.50");
    // The child shares no memory with this process; it can pass only if the setters had already
    // written their values to storage when they returned.
    EXPECT_EQ(platform::testing::runTestInChildProcess("UserContextChild.ReadsWhatTheParentStored"), 0);
}

TEST(UserContextChild, ReadsWhatTheParentStored) {
    // Without the parent's values in storage the expectations mean nothing, so a direct run skips.
    if (!platform::testing::isChildProcess()) GTEST_SKIP();
    auto context = UserContext::getInstance();
    EXPECT_EQ(context->userTelNumber(), "13900000001");
    EXPECT_EQ(context->userToken(), "secret-token");
    EXPECT_EQ(context->yue(), "12.50");
}

TEST(UserContext, LegacyEntriesMigrateOnFirstRead) {
    platform::KeyChainStore::deleteKeyData("userToken");  // an earlier test's sign-in
    // Three older forms at once: plain number and name, and the token both as Base64 and as plain
    // text. The two token entries differ so that the test can tell which one is used.
    storeDictionary(Value{{"userTelNumber", "13800000000"}, {"userName", "张三"}, {"newUserToken", "dG9rZW4tb2xk"}, {"userToken", "plain"}});
    UserContext context;
    // Reading the number moves it: the plain entry goes and its Base64 form appears under the new
    // key. Migration works per value, at the getter.
    EXPECT_EQ(context.userTelNumber(), "13800000000");
    Value dict = storedDictionary();
    EXPECT_EQ(dict["newUserTelNumber"], "MTM4MDAwMDAwMDA=");
    EXPECT_FALSE(dict.contains("userTelNumber"));
    EXPECT_EQ(dict["userName"], "张三");  // untouched until the name is read
    // The Base64 entry wins over the plain one, so the result is token-old and not plain. Both
    // entries then leave the dictionary and the keychain holds the only copy.
    EXPECT_EQ(context.userToken(), "token-old");
    dict = storedDictionary();
    EXPECT_FALSE(dict.contains("newUserToken"));
    EXPECT_FALSE(dict.contains("userToken"));
    EXPECT_EQ(platform::KeyChainStore::load("userToken"), Value("token-old"));
    EXPECT_EQ(context.userName(), "张三");
    EXPECT_FALSE(storedDictionary().contains("userName"));
}

TEST(UserContext, ATokenInTheKeychainAlreadyStillTakesItsLegacyEntriesOutOfTheDictionary) {
    // The keychain is filled before the context exists, so the getter finds a token there and has
    // no need of the older entries.
    platform::KeyChainStore::saveData("userToken", Value("in-keychain"));
    storeDictionary(Value{{"newUserToken", "dG9rZW4tb2xk"}, {"userToken", "plain"}, {"newUserTelNumber", "MTM4MDAwMDAwMDA="}});
    UserContext context;
    EXPECT_EQ(context.userToken(), "in-keychain");
    Value dict = storedDictionary();
    EXPECT_FALSE(dict.contains("newUserToken")) << dict.dump();
    EXPECT_FALSE(dict.contains("userToken")) << dict.dump();
    // The number is already in its current form, so clearing out the token entries must leave it
    // alone.
    EXPECT_EQ(dict["newUserTelNumber"], "MTM4MDAwMDAwMDA=");
    // The next test would otherwise start with this token in the keychain.
    platform::KeyChainStore::deleteKeyData("userToken");
}

TEST(UserContext, SettingNothingClearsMemoryOnlyAndUndecodableTextReadsEmpty) {
    auto context = UserContext::getInstance();
    context->setUserToken("kept");
    // Setting nothing drops the value held in memory and leaves storage as it is, so the next read
    // loads "kept" again. To remove a token for good, set an empty string, as below.
    context->setUserToken(std::nullopt);
    EXPECT_EQ(context->userToken(), "kept");
    context->setUserToken("");
    // Read through a new object, which shows that the empty string reached storage and did not
    // just replace the value in memory.
    EXPECT_EQ(UserContext().userToken(), "");
    context->setHuafei("1.00");
    context->setHuafei(std::nullopt);
    EXPECT_EQ(context->huafei(), "1.00");
    Value dict = storedDictionary();
    dict["newUserName"] = "/w==";  // one byte 0xFF: not UTF-8
    storeDictionary(dict);
    EXPECT_EQ(UserContext().userName(), "");
}

TEST(UserContext, CountryCodesReloadWhenEmptyIndexesOnlyWhenMissing) {
    UserContext context;
    context.setCountryCodeArray(Value::array());
    context.setCountryIndexArray(Value::array());
    // Storage now differs from the empty arrays in memory, so the getters below reveal whether
    // they reload. The codes do, because an empty array counts as not loaded; the indexes keep
    // their empty array.
    UserContext::saveInfoWithValue1Key(Value::array({"JP"}), "countryCodeArray");
    UserContext::saveInfoWithValue1Key(Value::array({"3"}), "countryIndexArray");
    EXPECT_EQ(context.countryCodeArray(), Value::array({"JP"}));
    EXPECT_EQ(context.countryIndexArray(), Value::array());
}

TEST(UserContext, WipeKeepsTheSplashMarkAndContactsAndReplacesTheInstance) {
    int badges = 0;
    UserContext::hooks().resetRedBadges = [&] { ++badges; };
    // Opening the main context creates the store file, without which its removal by the wipe could
    // not be observed.
    MyCoreDataManager::getInstance().mainMOC();
    ASSERT_TRUE(std::filesystem::exists(MyCoreDataManager::getInstance().storePath()));
    auto old = UserContext::getInstance();
    old->setUserTelNumber("13800000000");
    old->setUserToken("t");
    old->setUserGesturePassword("1235");
    old->userContacts = std::make_shared<Value>(Value::array({"a"}));
    platform::UserDefaults::standard().setObjectForKey("1", kShowSplashKey);
    // An arbitrary key next to the splash mark: the wipe clears the defaults in general and spares
    // the mark, not just the keys that UserContext knows.
    platform::UserDefaults::standard().setObjectForKey("x", "someOtherKey");

    old->clearUserLoginStatus();

    // The wipe puts a new shared instance in place, so the pointer must be fetched again. Code
    // that keeps the old pointer goes on seeing the signed-out user's number.
    auto fresh = UserContext::getInstance();
    EXPECT_NE(fresh, old);
    EXPECT_EQ(old->userTelNumber(), "13800000000");  // an old holder keeps what it read
    EXPECT_EQ(fresh->userTelNumber(), "");
    EXPECT_EQ(fresh->userToken(), "");
    EXPECT_FALSE(platform::KeyChainStore::load("userGesturePassword"));
    EXPECT_EQ(fresh->dotShow1(), "yes");
    EXPECT_EQ(fresh->dotShow4(), "yes");
    // Compares pointers: the new instance shares the very same contacts object and has not made a
    // copy.
    EXPECT_EQ(fresh->userContacts, old->userContacts);
    auto& defaults = platform::UserDefaults::standard();
    EXPECT_EQ(defaults.objectForKey(kShowSplashKey), Value("1"));
    EXPECT_FALSE(defaults.objectForKey("someOtherKey"));
    EXPECT_EQ(badges, 1);
    EXPECT_FALSE(std::filesystem::exists(MyCoreDataManager::getInstance().storePath()));
    // The hook refers to a local counter and would dangle after this test if it stayed installed.
    UserContext::hooks() = {};
}

TEST(UserContext, GotoLoginActsOncePerSessionAndKeepsTheCredentials) {
    int shown = 0;
    UserContext::hooks().showLoginScreen = [&] { ++shown; };
    auto context = UserContext::getInstance();
    context->setUserTelNumber("13800000000");
    context->setUserToken("t");
    // The login state decides, not the credentials: a number and a token are set, yet nothing
    // happens while the state is false.
    context->gotoLogin();  // not signed in: nothing
    EXPECT_FALSE(context->takeSessionEndedNotice());
    context->setUserLoginState(true);
    context->gotoLogin("您的账号已在别处登录");
    // The first call has already ended the session, so this one neither shows the screen again nor
    // replaces the waiting words.
    context->gotoLogin("later words");
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(context->takeSessionEndedNotice(), "您的账号已在别处登录") << "the first reply's words";
    EXPECT_FALSE(context->takeSessionEndedNotice()) << "told once";
    // Signing in again makes the next gotoLogin count, which is what allows a second notice.
    context->setUserLoginState(true);
    context->gotoLogin();
    EXPECT_EQ(context->takeSessionEndedNotice(), "登录已失效，请重新登录") << "plain words where the reply gives none";
    EXPECT_FALSE(context->userLoginState());
    // Ending the session only changes the login state; unlike the wipe it leaves token and number
    // readable.
    EXPECT_EQ(context->userToken(), "t");
    EXPECT_EQ(context->userTelNumber(), "13800000000");
    UserContext::hooks() = {};
}

TEST(UserContext, SmallChecksAndAccounts) {
    // The whole text has to be a number: "12a" starts with one and is still refused, as are an
    // empty and a missing text.
    const std::pair<std::optional<std::string>, bool> ints[] = {{"12", true}, {"-3", true}, {"12a", false}, {"", false}, {std::nullopt, false}};
    for (const auto& [text, expected] : ints) EXPECT_EQ(UserContext::isPureInt(text), expected) << text.value_or("(none)");
    // Exponents are accepted, so "1e3" passes, while a second decimal point does not.
    const std::pair<std::optional<std::string>, bool> floats[] = {{"3.5", true}, {"3.5.1", false}, {"", false}, {"1e3", true}};
    for (const auto& [text, expected] : floats) EXPECT_EQ(UserContext::isPureFloat(text), expected) << text.value_or("(none)");
    Value null;
    Value empty = "";
    EXPECT_FALSE(UserContext::isNormalString(nullptr));
    EXPECT_FALSE(UserContext::isNormalString(&null));
    // The check asks whether the value is a string at all, so an empty one passes where a null
    // value or null pointer does not.
    EXPECT_TRUE(UserContext::isNormalString(&empty));
    UserContext::getInstance();
    EXPECT_FALSE(UserContext::hasAccount("1"));
    UserContext::addAccount("1");
    EXPECT_TRUE(UserContext::hasAccount("1"));
}

TEST(UserContextToast, SizedByLinesHiddenAfterThreeSecondsOrByTheNextOne) {
    auto context = UserContext::getInstance();
    auto screen = std::make_shared<platform::View>(platform::Rect{{0, 0}, {320, 568}});
    context->showAlertWithStringUIView("短", screen);
    auto toast = context->currentAlert();
    ASSERT_TRUE(toast);
    // Centred on the 320 by 568 screen: (320 - 276) / 2 = 22 and (568 - 60) / 2 = 254.
    EXPECT_EQ(toast->frame(), (platform::Rect{{22, 254}, {276, 60}}));
    EXPECT_EQ(toast->superview(), screen);

    std::string threeLines;
    // Lengthens the text until it measures at least 2.5 line heights, which means three lines
    // whatever the font's metrics. The width of 236 is 40 less than the toast's 276.
    while (platform::TextLayout::sizeWithFontConstrainedToSize(threeLines, platform::Font::systemFontOfSize(15), {236, 800}).height <
           platform::Font::systemFontOfSize(15).lineHeight() * 2.5)
        threeLines += "余额查询";
    context->showAlertWithStringUIView(threeLines, screen);
    EXPECT_FALSE(toast->superview());  // the earlier toast made way
    EXPECT_EQ(context->currentAlert()->frame().size.height, 140);

    // Moves the run loop's clock on instead of waiting, so the three seconds pass at once and the
    // timer that hides the toast fires here.
    platform::RunLoop::main().advanceClock(std::chrono::seconds(3));
    EXPECT_FALSE(context->currentAlert());
    EXPECT_TRUE(screen->subviews().empty());

    // Unlike a toast, the progress view covers the whole screen and animates; it is taken away
    // here by hiddenAlert.
    context->showProgressWithStringUIView("加载中", screen);
    EXPECT_TRUE(context->currentAlert()->isAnimating());
    EXPECT_EQ(context->currentAlert()->frame(), screen->bounds());
    context->hiddenAlert();
    context->hiddenAlert();  // nothing left: nothing happens
    EXPECT_TRUE(screen->subviews().empty());
}

// A copy of the sandbox on another device (or under another device key): the
// keychain it holds does not open there, so the user is signed out and the
// device gets a new identifier, as after a fresh installation.
TEST(UserContext, ACopiedSandboxRevealsNoTokenAndSignsOutOnAnotherDevice) {
    if (platform::testing::isChildProcess()) GTEST_SKIP();
    auto context = UserContext::getInstance();
    context->setUserToken("secret-token-77");
    const std::string identifier = GetPhoneUIID::uuid();
    const auto file = platform::Keychain::standard().file();
    // Reads the raw bytes of the keychain file. The check for emptiness comes first, since
    // searching an empty text would find neither secret and prove nothing.
    const auto raw = platform::Files::readText(file).value_or("");
    EXPECT_FALSE(raw.empty());
    EXPECT_EQ(raw.find("secret-token-77"), std::string::npos);
    EXPECT_EQ(raw.find(identifier), std::string::npos);

    const auto otherDevice = platform::testing::testRunFolder("other-device-keys");
    ::setenv("PELIX_KEYCHAIN_DEVICE_KEY_FOLDER", otherDevice.c_str(), 1);
    ::setenv("PELIX_TEST_IDENTIFIER_BEFORE", identifier.c_str(), 1);
    // The child inherits both variables: the other key folder makes it act as another device, and
    // the identifier gives it something to compare with. They are unset right after, so later
    // children use this device's key.
    const int status = platform::testing::runTestInChildProcess("UserContextChild.StartsOnAnotherDevice");
    ::unsetenv("PELIX_KEYCHAIN_DEVICE_KEY_FOLDER");
    ::unsetenv("PELIX_TEST_IDENTIFIER_BEFORE");
    EXPECT_EQ(status, 0);
    // This device's own keychain back for the tests after this one.
    auto aside = file;
    // The child could not open the keychain and set it aside under this suffix. Renaming puts it
    // back over the child's new file, and it throws if no such file exists, so the test also
    // relies on the old keychain being kept.
    aside += ".damaged-1";
    std::filesystem::rename(aside, file);
}

TEST(UserContextChild, StartsOnAnotherDevice) {
    // The variable is needed as well as the child process, because its value is compared below.
    if (!platform::testing::isChildProcess() || !std::getenv("PELIX_TEST_IDENTIFIER_BEFORE")) GTEST_SKIP();
    EXPECT_EQ(UserContext::getInstance()->userToken(), "");
    const std::string identifier = GetPhoneUIID::uuid();
    EXPECT_FALSE(identifier.empty());
    EXPECT_NE(identifier, std::getenv("PELIX_TEST_IDENTIFIER_BEFORE"));
}

// Signing out on a full disk: either the token is gone for good, or the
// caller hears that it is not, and a restart finds the user as said.
TEST(UserContextOnAFullDisk, SigningOutTakesEffectForCertainOrSaysItFailed) {
    // Passes at once anywhere but on the small file system, since filling the disk would be no
    // option there.
    if (!platform::testing::onASmallFilesystem()) return;
    using platform::testing::SmallFilesystem;
    auto context = UserContext::getInstance();
    context->setUserTelNumber("13800000000");
    context->setUserToken("token-77");
    ASSERT_TRUE(SmallFilesystem::fill());
    // Clears earlier notices so that the list compared below holds only what this sign-out posts.
    platform::UserNotices::reset();
    // The keychain cannot be written, so the call reports failure and leaves the token in memory
    // too. Memory and storage agree, and the child started below still finds token-77.
    EXPECT_FALSE(context->forgetUserTokenForCertain());
    EXPECT_EQ(context->userToken(), "token-77");
    EXPECT_EQ(platform::UserNotices::posted(),
              (std::vector<std::string>{"手机存储空间已满，登录信息无法保存，请清理存储空间"}));
    ::setenv("PELIX_TEST_TOKEN_AFTER_RESTART", "token-77", 1);
    EXPECT_EQ(platform::testing::runTestInChildProcess("UserContextChild.FindsTheToken"), 0);
    SmallFilesystem::unfill();
    EXPECT_TRUE(context->forgetUserTokenForCertain());
    EXPECT_EQ(context->userToken(), "");
    ::setenv("PELIX_TEST_TOKEN_AFTER_RESTART", "", 1);
    // The variable is set to an empty text, not unset: the child skips when it is missing, and
    // would then never check that the token is gone.
    EXPECT_EQ(platform::testing::runTestInChildProcess("UserContextChild.FindsTheToken"), 0);
    ::unsetenv("PELIX_TEST_TOKEN_AFTER_RESTART");
}

// A token that a full disk refused is written once there is room, at the next
// look-up of the keychain (each analytics event makes one), and is found after
// a restart.
TEST(UserContextOnAFullDisk, ATokenSetOnAFullDiskOutlivesARestartOnceThereIsRoom) {
    if (!platform::testing::onASmallFilesystem()) return;
    using platform::testing::SmallFilesystem;
    auto context = UserContext::getInstance();
    context->setUserToken("token-77");
    ASSERT_TRUE(SmallFilesystem::fill());
    context->setUserToken("token-78");
    // Memory has the new token while the file still holds the old one, as the child shows by
    // finding token-77.
    EXPECT_EQ(context->userToken(), "token-78");
    ::setenv("PELIX_TEST_TOKEN_AFTER_RESTART", "token-77", 1);
    EXPECT_EQ(platform::testing::runTestInChildProcess("UserContextChild.FindsTheToken"), 0);
    SmallFilesystem::unfill();
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    // Asking for the identifier looks into the keychain, and that look-up also writes the token
    // still waiting. The next child therefore finds token-78.
    EXPECT_FALSE(GetPhoneUIID::uuid().empty());
    ::setenv("PELIX_TEST_TOKEN_AFTER_RESTART", "token-78", 1);
    EXPECT_EQ(platform::testing::runTestInChildProcess("UserContextChild.FindsTheToken"), 0);
    ::unsetenv("PELIX_TEST_TOKEN_AFTER_RESTART");
}

TEST(UserContextChild, FindsTheToken) {
    const char* expected = std::getenv("PELIX_TEST_TOKEN_AFTER_RESTART");
    // Serves several parents; each names the token it expects in the variable, and an empty text
    // means signed out.
    if (!platform::testing::isChildProcess() || !expected) GTEST_SKIP();
    EXPECT_EQ(UserContext::getInstance()->userToken(), expected);
}
