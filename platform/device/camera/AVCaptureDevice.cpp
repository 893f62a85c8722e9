/*
 * Decides whether the camera may be used and hands out device and input objects. The permission is
 * one value for the whole process, guarded by a mutex: a stored answer wins, and until there is
 * one the setting is read anew. Requesting access turns an undetermined status into a stored
 * answer, and creating an input checks the status again.
 */
#include "platform/device/camera/AVCaptureDevice.h"

#include <mutex>
#include <optional>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Settings.h"

namespace platform {

namespace {

std::mutex cameraMutex;
std::optional<AVAuthorizationStatus> cameraAnswer;  // the user's answer, once given

// Any other text, an empty one included, counts as not yet determined.
AVAuthorizationStatus fromSetting() {
    const std::string s = Settings::shared().string("device.camera_authorization");
    if (s == "authorized") return AVAuthorizationStatusAuthorized;
    if (s == "denied") return AVAuthorizationStatusDenied;
    if (s == "restricted") return AVAuthorizationStatusRestricted;
    return AVAuthorizationStatusNotDetermined;
}

}  // namespace

AVAuthorizationStatus AVCaptureDevice::authorizationStatusForMediaType(const std::string&) {
    std::lock_guard lock(cameraMutex);
    return cameraAnswer.value_or(fromSetting());
}

void AVCaptureDevice::setAuthorizationStatus(AVAuthorizationStatus status) {
    std::lock_guard lock(cameraMutex);
    cameraAnswer = status;
}

void AVCaptureDevice::requestAccessForMediaTypeCompletionHandler(const std::string& mediaType,
                                                                 std::function<void(bool)> handler) {
    AVAuthorizationStatus status = authorizationStatusForMediaType(mediaType);
    // Only an undetermined status is resolved here, so a second request repeats the stored answer.
    // The lock is not held in this method, because both status methods take it themselves.
    if (status == AVAuthorizationStatusNotDetermined) {
        status = Settings::shared().boolean("device.camera_access_answer") ? AVAuthorizationStatusAuthorized
                                                                             : AVAuthorizationStatusDenied;
        setAuthorizationStatus(status);
    }
    // The outcome is fixed before the handler is queued, so a later status change does not alter
    // it.
    if (handler) Dispatch::global().async([handler, granted = status == AVAuthorizationStatusAuthorized] { handler(granted); });
}

std::shared_ptr<AVCaptureDevice> AVCaptureDevice::defaultDeviceWithMediaType(const std::string& mediaType) {
    // Only video has a device: asking for audio gives null even when a camera is available.
    if (mediaType != AVMediaTypeVideo || !Settings::shared().boolean("device.camera_available")) return nullptr;
    return std::make_shared<AVCaptureDevice>(mediaType);
}

std::shared_ptr<AVCaptureDeviceInput> AVCaptureDeviceInput::deviceInputWithDeviceError(
    const std::shared_ptr<AVCaptureDevice>& device, Error* error) {
    const auto refuse = [error](long code, std::string message) -> std::shared_ptr<AVCaptureDeviceInput> {
        if (error) *error = Error{"AVFoundationErrorDomain", code, std::move(message)};
        return nullptr;
    };
    if (!device) return refuse(-11814, "no device");
    const auto status = AVCaptureDevice::authorizationStatusForMediaType(device->mediaType());
    // An undetermined status passes, so an input can be created before access has been requested.
    if (status == AVAuthorizationStatusDenied || status == AVAuthorizationStatusRestricted)
        return refuse(-11852, "The application may not use the camera");
    return std::make_shared<AVCaptureDeviceInput>(device);
}

}  // namespace platform
