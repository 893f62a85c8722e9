#include "platform/device/speech/SpeechSynthesizer.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Text.h"

namespace platform {

SpeechSynthesizer& SpeechSynthesizer::sharedInstance() {
    static SpeechSynthesizer synthesizer;
    return synthesizer;
}

bool SpeechSynthesizer::setParameterForKey(const std::string& value, const std::string& key) {
    if (key.empty()) return false;
    parameters_[key] = value;
    return true;
}

std::string SpeechSynthesizer::parameterForKey(const std::string& key) const {
    auto it = parameters_.find(key);
    return it == parameters_.end() ? "" : it->second;
}

void SpeechSynthesizer::startSpeaking(const std::string& text) {
    stopSpeaking();
    spoken_.push_back(text);
    const int error = failNext_;
    failNext_ = 0;
    Dispatch::main().async([this] {
        if (auto d = delegate_.lock()) d->onSpeakBegin();
    });
    const auto duration = std::chrono::milliseconds(150 * static_cast<long long>(Text::utf16Length(text)));
    pending_ = RunLoop::main().schedule(duration, [this, error] {
        pending_ = 0;
        if (auto d = delegate_.lock()) d->onCompleted({error, error ? "synthesis failed" : ""});
    });
}

void SpeechSynthesizer::stopSpeaking() {
    if (!pending_) return;
    RunLoop::main().cancel(pending_);
    pending_ = 0;
    if (auto d = delegate_.lock()) d->onSpeakCancel();
}

void SpeechSynthesizer::reset() {
    if (pending_) RunLoop::main().cancel(pending_);
    pending_ = 0;
    parameters_.clear();
    spoken_.clear();
    failNext_ = 0;
    delegate_.reset();
}

namespace {
std::unique_ptr<SpeechUtility>& utility() {
    static std::unique_ptr<SpeechUtility> u;
    return u;
}
}  // namespace

SpeechUtility& SpeechUtility::createUtility(const std::string& parameters) {
    if (!utility()) utility() = std::make_unique<SpeechUtility>();
    utility()->parameters_ = parameters;
    Log::system().info("speech: service set up");
    return *utility();
}

SpeechUtility* SpeechUtility::getUtility() { return utility().get(); }

void SpeechUtility::setLogFile(int) {}
void SpeechUtility::showLogcat(bool) {}
void SpeechUtility::setLogFilePath(const std::string&) {}

}  // namespace platform
