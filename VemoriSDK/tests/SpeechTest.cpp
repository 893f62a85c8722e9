#include <gtest/gtest.h>

#include <chrono>

#include "VemoriSDK/ISRDataHelper.h"
#include "VemoriSDK/MSCManager.h"
#include "VemoriSDK/VMSDKManager.h"
#include "platform/device/speech/AudioSession.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Value.h"

using namespace platform;

namespace {

struct Events : MSCManagerDelegate {
    void onVolumeChangedDelegate(int v) override { volumes.push_back(v); }
    void onEndOfSpeechDelegate() override { ++ends; }
    void onResultsDelegate(const std::string& text) override { results.push_back(text); }
    void onCancelDelegte() override { ++cancels; }
    void onErrorDelegte() override { ++errors; }
    std::vector<int> volumes;
    std::vector<std::string> results;
    int ends = 0, cancels = 0, errors = 0;
};

std::string words(std::initializer_list<const char*> ws) {
    Value root = {{"ws", Value::array()}};
    for (const char* w : ws) root["ws"].push_back({{"cw", Value::array({{{"w", w}}})}});
    return root.dump();
}

class SpeechTest : public ::testing::Test {
protected:
    // The recogniser is never reset: the wrapper attaches itself to it once per process.
    void SetUp() override {
        AudioSession::sharedInstance().setRecordPermission(RecordPermission::Granted);
        MSCManager::shareInstance().setDelegate(events);
    }
    void TearDown() override { SpeechRecognizer::sharedInstance().cancel(); }
    static void settle() { RunLoop::main().runFor(std::chrono::milliseconds(20)); }
    std::shared_ptr<Events> events = std::make_shared<Events>();
};

TEST(ISRData, WordsAreJoinedAndBadTextGivesNothingToAdd) {
    EXPECT_EQ(ISRDataHelper::stringFromJson(R"({"ws":[{"cw":[{"w":"早上"}]},{"cw":[{"w":"好"}]}]})"), "早上好");
    EXPECT_EQ(ISRDataHelper::stringFromJson("{not json"), "");
    EXPECT_EQ(ISRDataHelper::stringFromJson(R"({"sn":1})"), "");
    EXPECT_FALSE(ISRDataHelper::stringFromJson(std::nullopt).has_value());
    EXPECT_EQ(ISRDataHelper::stringFromABNFJson(R"({"ws":[{"cw":[{"w":"好","sc":"90"}]}]})"), "好 置信度:90\n");
    EXPECT_EQ(ISRDataHelper::stringFromAsr("id=1 name=a confidence=80 grammar=g input=打开\n"), "打开 置信度80\n");
    EXPECT_EQ(ISRDataHelper::stringFromAsr("id= nomatch name=x\n"), "");
}

TEST_F(SpeechTest, TheUtilityIsConfiguredOnceWithTheSpeechServerAndTheFrameKey) {
    ASSERT_NE(SpeechUtility::getUtility(), nullptr);
    const std::string expected = "search_best_url=false,server_url= " + Settings::shared().string("voice.speech_server") +
                                 "/msp.do,appid=";
    EXPECT_EQ(SpeechUtility::getUtility()->parameters().rfind(expected, 0), 0u);
    EXPECT_NE(SpeechUtility::getUtility()->parameters().find(",timeout=15000"), std::string::npos);
}

TEST_F(SpeechTest, ThreeResultEventsGiveOneTextOnceAndTheLanguageIsSetAtEveryStart) {
    auto& recognizer = SpeechRecognizer::sharedInstance();
    recognizer.scriptUtterance({words({"早"}), words({"上"}), words({"好"})});
    MSCManager::shareInstance().starRecognizer(0);
    settle();
    MSCManager::shareInstance().stopRecognizer();
    settle();
    EXPECT_EQ(events->results, (std::vector<std::string>{"早上好"}));
    EXPECT_EQ(events->ends, 1);
    EXPECT_EQ(events->errors, 0);  // the normal end (code 0) is not an error
    EXPECT_EQ(events->volumes, (std::vector<int>{12}));

    recognizer.scriptUtterance({words({"Good"}), "{bad json", words({" morning"})});
    MSCManager::shareInstance().starRecognizer(1);
    settle();
    MSCManager::shareInstance().stopRecognizer();
    settle();
    EXPECT_EQ(events->results.back(), "Good morning");
    const auto& starts = recognizer.startParameters();
    ASSERT_GE(starts.size(), 2u);
    EXPECT_EQ(starts[starts.size() - 2].at("ent"), "sms16k");
    EXPECT_EQ(starts.back().at("ent"), "sms-en16k");
    EXPECT_EQ(starts.back().at("domain"), "iat");
}

TEST_F(SpeechTest, ACancelOrAnErrorDiscardsWhatWasHeard) {
    auto& recognizer = SpeechRecognizer::sharedInstance();
    recognizer.scriptUtterance({words({"早"}), words({"上"}), words({"好"})});
    MSCManager::shareInstance().starRecognizer(0);
    settle();
    EXPECT_FALSE(MSCManager::shareInstance().recognizerResult().empty());
    MSCManager::shareInstance().cancelRecognizer();
    settle();
    EXPECT_EQ(events->cancels, 1);
    EXPECT_TRUE(events->results.empty());
    EXPECT_TRUE(MSCManager::shareInstance().recognizerResult().empty());

    recognizer.scriptUtterance({words({"半"}), words({"句"})}, 10118);
    MSCManager::shareInstance().starRecognizer(0);
    settle();
    MSCManager::shareInstance().stopRecognizer();
    settle();
    EXPECT_EQ(events->errors, 1);
    recognizer.scriptUtterance({words({"谢谢"})});
    MSCManager::shareInstance().starRecognizer(0);
    settle();
    MSCManager::shareInstance().stopRecognizer();
    settle();
    EXPECT_EQ(events->results.back(), "谢谢");
}

TEST_F(SpeechTest, ARecorderThatCannotStartAsksForPermissionAndTellsTheScreenNothing) {
    AudioSession::sharedInstance().setRecordPermission(RecordPermission::Undetermined);
    MSCManager::shareInstance().starRecognizer(0);
    settle();
    EXPECT_EQ(events->errors, 0);
    EXPECT_TRUE(events->results.empty());
}

}  // namespace
