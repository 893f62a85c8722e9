#pragma once
// The phone's camera. Whether there is one is the setting
// "device.camera_available"; the user's permission starts as the setting
// "device.camera_authorization" and, once asked, is the user's answer
// ("device.camera_access_answer").
#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Error.h"

namespace platform {

inline constexpr const char* AVMediaTypeVideo = "vide";
inline constexpr const char* AVMediaTypeAudio = "soun";

enum AVAuthorizationStatus {
    AVAuthorizationStatusNotDetermined = 0,
    AVAuthorizationStatusRestricted = 1,
    AVAuthorizationStatusDenied = 2,
    AVAuthorizationStatusAuthorized = 3,
};

class AVCaptureDevice {
public:
    static AVAuthorizationStatus authorizationStatusForMediaType(const std::string& mediaType);
    // Asks once; the handler runs on a thread of the global queue.
    static void requestAccessForMediaTypeCompletionHandler(const std::string& mediaType,
                                                           std::function<void(bool granted)> handler);
    // Nothing when the phone has no camera.
    static std::shared_ptr<AVCaptureDevice> defaultDeviceWithMediaType(const std::string& mediaType);
    // What the user chose in the privacy settings (tests).
    static void setAuthorizationStatus(AVAuthorizationStatus status);

    const std::string& mediaType() const { return mediaType_; }
    std::string localizedName() const { return "Back Camera"; }

    explicit AVCaptureDevice(std::string mediaType) : mediaType_(std::move(mediaType)) {}

private:
    std::string mediaType_;
};

class AVCaptureDeviceInput {
public:
    // Nothing, with an error, when the application may not use the camera.
    static std::shared_ptr<AVCaptureDeviceInput> deviceInputWithDeviceError(const std::shared_ptr<AVCaptureDevice>& device,
                                                                            Error* error = nullptr);
    const std::shared_ptr<AVCaptureDevice>& device() const { return device_; }

    explicit AVCaptureDeviceInput(std::shared_ptr<AVCaptureDevice> device) : device_(std::move(device)) {}

private:
    std::shared_ptr<AVCaptureDevice> device_;
};

}  // namespace platform
