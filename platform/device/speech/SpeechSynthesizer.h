#pragma once
// The cloud speech synthesiser: speaking a text reports its beginning at once
// and its completion when the text would have been spoken (0.15 s of the main
// loop's clock per character), on the main queue. Nothing sounds: the texts
// are recorded.
#include <memory>
#include <map>
#include <string>
#include <vector>

#include "platform/device/speech/SpeechRecognizer.h"
#include "platform/foundation/RunLoop.h"

namespace platform {

class SpeechSynthesizerDelegate {
public:
    virtual ~SpeechSynthesizerDelegate() = default;
    virtual void onCompleted(const SpeechError&) {}
    virtual void onSpeakBegin() {}
    virtual void onSpeakCancel() {}
    virtual void onSpeakPaused() {}
    virtual void onSpeakResumed() {}
};

class SpeechSynthesizer {
public:
    static SpeechSynthesizer& sharedInstance();

    void setDelegate(std::weak_ptr<SpeechSynthesizerDelegate> d) { delegate_ = std::move(d); }
    bool setParameterForKey(const std::string& value, const std::string& key);
    std::string parameterForKey(const std::string& key) const;

    void startSpeaking(const std::string& text);
    void stopSpeaking();
    bool isSpeaking() const { return pending_ != 0; }

    const std::vector<std::string>& spokenTexts() const { return spoken_; }
    // The next text ends with this error (tests).
    void failNext(int errorCode) { failNext_ = errorCode; }
    void reset();

private:
    SpeechSynthesizer() = default;
    std::weak_ptr<SpeechSynthesizerDelegate> delegate_;
    std::map<std::string, std::string> parameters_;
    std::vector<std::string> spoken_;
    RunLoop::CallId pending_ = 0;
    int failNext_ = 0;
};

// The speech service's set-up: its parameter text and its log settings.
class SpeechUtility {
public:
    static SpeechUtility& createUtility(const std::string& parameters);
    static SpeechUtility* getUtility();
    const std::string& parameters() const { return parameters_; }

    static void setLogFile(int level);
    static void showLogcat(bool show);
    static void setLogFilePath(const std::string& path);

private:
    std::string parameters_;
};

}  // namespace platform
