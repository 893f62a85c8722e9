#include "platform/device/speech/SpeechRecognizer.h"

#include "platform/device/speech/AudioSession.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Value.h"

namespace platform {

namespace {
std::vector<Value> resultsOf(const std::string& piece) { return {Value{{piece, "100"}}}; }

// The service's one result piece for a whole sentence: its words under "ws", each word's choices under "cw".
std::string sentencePiece(const std::string& text) {
    return Value{{"sn", 1}, {"ls", true}, {"ws", Value::array({{{"cw", Value::array({{{"w", text}, {"sc", 0}}})}}})}}.dump();
}
}

SpeechRecognizer& SpeechRecognizer::sharedInstance() {
    static SpeechRecognizer recognizer;
    return recognizer;
}

bool SpeechRecognizer::setParameterForKey(const std::string& value, const std::string& key) {
    if (key.empty()) return false;
    parameters_[key] = value;
    return true;
}

std::string SpeechRecognizer::parameterForKey(const std::string& key) const {
    auto it = parameters_.find(key);
    return it == parameters_.end() ? "" : it->second;
}

// Events of one listening session; a cancel or a new start silences the old one's.
void SpeechRecognizer::post(std::function<void(SpeechRecognizerDelegate&)> event) {
    const std::uint64_t session = session_;
    Dispatch::main().async([this, session, event = std::move(event)] {
        if (session != session_) return;
        if (auto d = delegate_.lock()) event(*d);
    });
}

bool SpeechRecognizer::startListening() {
    if (listening_) return false;
    ++session_;
    starts_.push_back(parameters_);
    if (AudioSession::sharedInstance().recordPermission() != RecordPermission::Granted) {
        post([](SpeechRecognizerDelegate& d) { d.onError({kSpeechErrorRecorderFailed, "the recorder could not start"}); });
        return false;
    }
    listening_ = true;
    if (!scripted_) {
        // Unscripted, the user says the sentence of the setting (none: silence).
        const std::string said = Settings::shared().string("device.speech_utterance");
        scripted_ = said.empty() ? Utterance{{}, kSpeechErrorNoSpeech} : Utterance{{sentencePiece(said)}, kSpeechErrorNone};
    }
    current_ = scripted_;
    scripted_.reset();
    post([](SpeechRecognizerDelegate& d) { d.onBeginOfSpeech(); });
    for (int volume : current_->volumes) post([volume](SpeechRecognizerDelegate& d) { d.onVolumeChanged(volume); });
    // Every piece but the last comes while the user speaks.
    for (std::size_t i = 0; i + 1 < current_->pieces.size(); ++i)
        post([piece = current_->pieces[i]](SpeechRecognizerDelegate& d) { d.onResultsIsLast(resultsOf(piece), false); });
    return true;
}

void SpeechRecognizer::stopListening() {
    if (!listening_) return;
    listening_ = false;
    const Utterance u = *current_;
    current_.reset();
    post([](SpeechRecognizerDelegate& d) { d.onEndOfSpeech(); });
    if (!u.pieces.empty())
        post([piece = u.pieces.back()](SpeechRecognizerDelegate& d) { d.onResultsIsLast(resultsOf(piece), true); });
    post([code = u.endErrorCode](SpeechRecognizerDelegate& d) {
        d.onError({code, code == kSpeechErrorNone ? "" : code == kSpeechErrorNoSpeech ? "no speech was heard" : "recognition failed"});
    });
}

void SpeechRecognizer::cancel() {
    const bool was = listening_;
    listening_ = false;
    current_.reset();
    ++session_;  // nothing more of this utterance arrives
    if (was) post([](SpeechRecognizerDelegate& d) { d.onCancel(); });
}

void SpeechRecognizer::scriptUtterance(std::vector<std::string> resultPieces, int endErrorCode, std::vector<int> volumes) {
    scripted_ = Utterance{std::move(resultPieces), endErrorCode, std::move(volumes)};
}

void SpeechRecognizer::reset() {
    ++session_;
    listening_ = false;
    parameters_.clear();
    starts_.clear();
    scripted_.reset();
    current_.reset();
    delegate_.reset();
}

}  // namespace platform
