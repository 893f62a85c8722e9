#pragma once
// The cloud speech recogniser: the application sets its parameters, starts
// and stops listening or cancels, and hears the service's events on the main
// queue. There is no microphone and no service here: what the user says is
// scripted (scriptUtterance) as the result pieces the service would send, each
// a JSON text, or else the sentence of the setting `device.speech_utterance`
// (empty: nothing is heard, error 10118); the last piece arrives after
// listening stops, then the error event with code 0 (the utterance ended
// normally) or the scripted code.
// Without record permission, starting fails with error 20006.
#include <cstdint>
#include <functional>
#include <memory>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/ValueForward.h"

namespace platform {

// Parameter keys and values the application sets.
inline constexpr const char* kSpeechParameterDomain = "domain";
inline constexpr const char* kSpeechParameterLanguageEngine = "ent";
inline constexpr const char* kSpeechParameterEngineType = "engine_type";
inline constexpr const char* kSpeechParameterVoiceName = "voice_name";
inline constexpr const char* kSpeechEngineTypeCloud = "cloud";

inline constexpr int kSpeechErrorNone = 0;
inline constexpr int kSpeechErrorRecorderFailed = 20006;
inline constexpr int kSpeechErrorNoSpeech = 10118;

struct SpeechError {
    int errorCode = 0;
    std::string errorDesc;
};

class SpeechRecognizerDelegate {
public:
    virtual ~SpeechRecognizerDelegate() = default;
    // `results` holds one dictionary whose keys are the result JSON texts.
    virtual void onResultsIsLast(const std::vector<Value>& /*results*/, bool /*isLast*/) {}
    virtual void onError(const SpeechError&) {}
    virtual void onBeginOfSpeech() {}
    virtual void onEndOfSpeech() {}
    virtual void onCancel() {}
    virtual void onVolumeChanged(int /*volume*/) {}
};

class SpeechRecognizer {
public:
    static SpeechRecognizer& sharedInstance();

    void setDelegate(std::weak_ptr<SpeechRecognizerDelegate> d) { delegate_ = std::move(d); }
    bool setParameterForKey(const std::string& value, const std::string& key);
    std::string parameterForKey(const std::string& key) const;

    bool startListening();
    void stopListening();
    void cancel();
    bool isListening() const { return listening_; }

    // The next utterance (tests): its result pieces, how it ends, and the
    // volume levels reported while the user speaks.
    void scriptUtterance(std::vector<std::string> resultPieces, int endErrorCode = kSpeechErrorNone,
                         std::vector<int> volumes = {12});
    // The parameters each start was made with, oldest first.
    const std::vector<std::map<std::string, std::string>>& startParameters() const { return starts_; }
    void reset();

private:
    SpeechRecognizer() = default;
    void post(std::function<void(SpeechRecognizerDelegate&)> event);

    std::weak_ptr<SpeechRecognizerDelegate> delegate_;
    std::map<std::string, std::string> parameters_;
    std::vector<std::map<std::string, std::string>> starts_;
    struct Utterance {
        std::vector<std::string> pieces;
        int endErrorCode = kSpeechErrorNone;
        std::vector<int> volumes = {12};
    };
    std::optional<Utterance> scripted_, current_;
    bool listening_ = false;
    std::uint64_t session_ = 0;
};

}  // namespace platform
