#include "VemoriSDK/MSCManager.h"

#include "VemoriSDK/ISRDataHelper.h"
#include "VemoriSDK/VMSDKDataManager.h"
#include "platform/device/speech/AudioSession.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Value.h"

using namespace platform;

MSCManager& MSCManager::shareInstance() {
    // Shared, so that the speech services can hold it weakly as their delegate.
    static std::shared_ptr<MSCManager> instance = std::make_shared<MSCManager>();
    return *instance;
}

std::string MSCManager::utilityParameters() {
    return "search_best_url=false,server_url= " + Settings::shared().string("voice.speech_server") + "/msp.do" +
           ",appid=" + VMSDKDataManager::shareInstance().MSCAppId().value_or("") + ",timeout=15000";
}

MSCManager::MSCManager() {
#ifdef NDEBUG
    SpeechUtility::setLogFile(0);  // the service's message log only in debug builds
#else
    SpeechUtility::setLogFile(-1);
#endif
    SpeechUtility::showLogcat(false);
    SpeechUtility::setLogFilePath(Files::cachesDir().string());
    SpeechUtility::createUtility(utilityParameters());
}

void MSCManager::setSpeechRecognizer() {
    if (recognizerSet_) return;
    recognizerSet_ = true;
    auto& recognizer = SpeechRecognizer::sharedInstance();
    recognizer.setDelegate(std::weak_ptr<SpeechRecognizerDelegate>(shared_from_this()));
    recognizer.setParameterForKey("iat", kSpeechParameterDomain);
}

void MSCManager::setSpeechSynthesizer() {
    if (synthesizerSet_) return;
    synthesizerSet_ = true;
    auto& synthesizer = SpeechSynthesizer::sharedInstance();
    synthesizer.setDelegate(std::weak_ptr<SpeechSynthesizerDelegate>(shared_from_this()));
    synthesizer.setParameterForKey(kSpeechEngineTypeCloud, kSpeechParameterEngineType);
}

void MSCManager::starRecognizer(int type) {
    setSpeechRecognizer();
    auto& recognizer = SpeechRecognizer::sharedInstance();
    recognizer.setParameterForKey(type == 0 ? "sms16k" : "sms-en16k", kSpeechParameterLanguageEngine);
    recognizer.startListening();
}

void MSCManager::stopRecognizer() { SpeechRecognizer::sharedInstance().stopListening(); }

void MSCManager::cancelRecognizer() {
    recognizerResult_.clear();
    SpeechRecognizer::sharedInstance().cancel();
}

void MSCManager::starSynthesizerType(const std::string& text, int type) {
    setSpeechSynthesizer();
    auto& synthesizer = SpeechSynthesizer::sharedInstance();
    synthesizer.setParameterForKey(type == 1 ? " xiaoyan " : " catherine ", kSpeechParameterVoiceName);
    synthesizer.startSpeaking(text);
}

void MSCManager::onResultsIsLast(const std::vector<Value>& results, bool isLast) {
    if (!results.empty() && results.front().is_object()) {
        std::string joined;
        for (const auto& item : results.front().items()) joined += item.key();
        if (auto words = ISRDataHelper::stringFromJson(joined)) recognizerResult_ += *words;
    }
    if (!isLast) return;
    const std::string whole = recognizerResult_;
    recognizerResult_.clear();
    if (auto d = delegate_.lock()) d->onResultsDelegate(whole);
}

void MSCManager::onError(const SpeechError& error) {
    recognizerResult_.clear();
    if (error.errorCode == kSpeechErrorNone) return;
    Log::system().debug("{},err ={} -- {}", __func__, error.errorCode, error.errorDesc);
    if (error.errorCode == kSpeechErrorRecorderFailed) {
        AudioSession::sharedInstance().requestRecordPermission([](bool) {});
        return;
    }
    if (auto d = delegate_.lock()) d->onErrorDelegte();
}

void MSCManager::onEndOfSpeech() {
    if (auto d = delegate_.lock()) d->onEndOfSpeechDelegate();
}

void MSCManager::onCancel() {
    if (auto d = delegate_.lock()) d->onCancelDelegte();
}

void MSCManager::onVolumeChanged(int volume) {
    if (auto d = delegate_.lock()) d->onVolumeChangedDelegate(volume);
}

void MSCManager::onCompleted(const SpeechError& error) {
    if (error.errorCode != kSpeechErrorNone) {
        Log::system().debug("发生错误：{} {}", error.errorCode, error.errorDesc);
        if (auto d = delegate_.lock()) d->onCompletedErrorDelegate();
        return;
    }
    Log::system().debug("合成结束");
}

void MSCManager::onSpeakBegin() {
    if (auto d = delegate_.lock()) d->onSpeakBeginDelegate();
}
