#pragma once
// The translation screen as the application shows it: the component's screen
// with a white bar title, the application's back button and a white right button.
#include "VemoriSDK/VMFrameTransformViewController.h"

class VoiceTranslateViewController : public VMFrameTransformViewController {
public:
    static constexpr const char* kClassName = "VoiceTranslateViewController";
    const char* className() const override { return kClassName; }
    void viewDidLoad() override;
    void initNavigationBarItems();
    void leftButtonTouch();
};
