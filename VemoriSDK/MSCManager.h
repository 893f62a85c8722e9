#pragma once
// The voice assistant's speech wrapper: configures the speech services once,
// starts, stops and cancels dictation in Chinese (type 0) or English (any
// other type), gathers one utterance's text and hands it on whole, and
// forwards the events the translation screen reacts to.
#include <memory>
#include <string>

#include "platform/device/speech/SpeechRecognizer.h"
#include "platform/device/speech/SpeechSynthesizer.h"

class MSCManagerDelegate {
public:
    virtual ~MSCManagerDelegate() = default;
    virtual void onVolumeChangedDelegate(int) {}
    virtual void onEndOfSpeechDelegate() {}
    virtual void onResultsDelegate(const std::string&) {}
    virtual void onCancelDelegte() {}
    virtual void onErrorDelegte() {}
    virtual void onSpeakBeginDelegate() {}
    virtual void onCompletedErrorDelegate() {}
};

class MSCManager : public platform::SpeechRecognizerDelegate,
                   public platform::SpeechSynthesizerDelegate,
                   public std::enable_shared_from_this<MSCManager> {
public:
    static MSCManager& shareInstance();
    // The speech utility's parameter text, made from the settings and the credentials.
    static std::string utilityParameters();

    void setDelegate(std::weak_ptr<MSCManagerDelegate> d) { delegate_ = std::move(d); }
    void setSpeechRecognizer();
    void setSpeechSynthesizer();
    void starRecognizer(int type);
    void stopRecognizer();
    void cancelRecognizer();
    void starSynthesizerType(const std::string& text, int type);
    const std::string& recognizerResult() const { return recognizerResult_; }

    void onResultsIsLast(const std::vector<platform::Value>& results, bool isLast) override;
    void onError(const platform::SpeechError& error) override;
    void onEndOfSpeech() override;
    void onCancel() override;
    void onVolumeChanged(int volume) override;
    void onCompleted(const platform::SpeechError& error) override;
    void onSpeakBegin() override;

    MSCManager();

private:
    std::weak_ptr<MSCManagerDelegate> delegate_;
    std::string recognizerResult_;
    bool recognizerSet_ = false, synthesizerSet_ = false;
};
