/*
 * Declares the scanner screen together with the state its timer and camera callbacks share. The
 * views and the timer are made once in viewDidLoad, while the capture objects come from
 * setupCamera, so the two groups can exist apart.
 */
#pragma once
// The scanner of the set-top box's login code: the camera picture darkened
// but for a square with a sweeping line; the first code read goes to the
// scanner's delegate and the scanner leaves.
#include <memory>
#include <string>

#include "shell/PelixBaseViewController.h"
#include "platform/device/camera/AVCaptureMetadataOutput.h"

class ScannerTovixDelegate;
class UserContext;
namespace platform {
class AVCaptureDevice;
class AVCaptureDeviceInput;
class AVCaptureSession;
class AVCaptureVideoPreviewLayer;
class ImageView;
class Timer;
}  // namespace platform

class ScanTovixViewController : public PelixBaseViewController,
                                public platform::AVCaptureMetadataOutputObjectsDelegate {
public:
    static constexpr const char* kClassName = "ScanTovixViewController";
    const char* className() const override { return kClassName; }
    ~ScanTovixViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void leftButtonTouch(platform::Control& sender) override;
    void setupCamera();
    void animation1();
    void captureOutputDidOutputMetadataObjectsFromConnection(
        platform::AVCaptureMetadataOutput& output,
        const std::vector<platform::AVMetadataMachineReadableCodeObject>& objects) override;

    std::shared_ptr<UserContext> userContext;
    float margin_ = 30;
    float scannerSize = 0;
    // This and the capture objects below are null until setupCamera runs, which refused camera
    // access prevents; device and input stay null where there is no camera.
    std::shared_ptr<platform::AVCaptureDevice> device;
    std::shared_ptr<platform::AVCaptureDeviceInput> input;
    std::shared_ptr<platform::AVCaptureMetadataOutput> output;
    std::shared_ptr<platform::AVCaptureSession> session;
    std::shared_ptr<platform::AVCaptureVideoPreviewLayer> preview;
    std::shared_ptr<platform::ImageView> line;
    std::shared_ptr<platform::Timer> timer;
    // Position of the line in steps of two points from y 60; it runs from -1 to just past half the
    // line's width.
    int num = 0;
    // False while num grows and the line moves down, true while it moves back up.
    bool upOrdown = false;
    // Held strongly, so a delegate that also owns this screen would form a reference cycle.
    std::shared_ptr<ScannerTovixDelegate> scannerDelegate;

private:
    void stop();
    // Set by the first metadata report and kept for the screen's life, so one instance delivers at
    // most once.
    bool delivered_ = false;
};
