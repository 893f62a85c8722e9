/*
 * Carries a code from the simulated camera through each running session to its outputs, and from
 * there to a delegate on the chosen queue. A session owns its inputs and outputs, while the camera
 * and the outputs refer back to it weakly, so neither keeps it alive. Give the session an input
 * and add the output before setting the output's types. Starting a session registers it with the
 * camera; stopping or destroying it removes it.
 */
#include "platform/device/camera/AVCaptureSession.h"

#include <algorithm>

#include "platform/device/camera/SimulatedCamera.h"
#include "platform/foundation/Exception.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/Text.h"

namespace platform {

// ---- metadata output ----

void AVCaptureMetadataOutput::setMetadataObjectsDelegateQueue(
    std::weak_ptr<AVCaptureMetadataOutputObjectsDelegate> delegate, DispatchQueue* queue) {
    delegate_ = std::move(delegate);
    // The queue is held as a plain pointer, so it must outlive its use by this output.
    queue_ = queue;
}

std::vector<std::string> AVCaptureMetadataOutput::availableMetadataObjectTypes() const {
    auto session = session_.lock();
    if (!session || session->inputs().empty()) return {};
    return {AVMetadataObjectTypeQRCode, AVMetadataObjectTypeEAN13Code, AVMetadataObjectTypeCode128Code};
}

void AVCaptureMetadataOutput::setMetadataObjectTypes(const std::vector<std::string>& types) {
    const auto available = availableMetadataObjectTypes();
    // The whole list is checked before it is stored, so a rejected call leaves the earlier types
    // in force. Without a session and input nothing is available, and any type throws.
    for (const auto& t : types)
        if (std::find(available.begin(), available.end(), t) == available.end())
            throw Exception("NSInvalidArgumentException", "unsupported type found: " + t);
    types_ = types;
}

void AVCaptureMetadataOutput::deliver(const AVMetadataMachineReadableCodeObject& code) {
    // The list starts empty, so an output reports nothing until its types are set.
    if (std::find(types_.begin(), types_.end(), code.type) == types_.end()) return;
    DispatchQueue& queue = queue_ ? *queue_ : Dispatch::main();
    // The weak reference keeps a queued task from prolonging the output's life. The output must be
    // owned by a shared_ptr, or shared_from_this throws.
    std::weak_ptr<AVCaptureMetadataOutput> weak = shared_from_this();
    queue.async([weak, code] {
        auto self = weak.lock();
        if (!self) return;
        auto session = self->session_.lock();
        auto delegate = self->delegate_.lock();
        // A session stopped meanwhile reports nothing more.
        if (session && session->isRunning() && delegate)
            delegate->captureOutputDidOutputMetadataObjectsFromConnection(*self, {code});
    });
}

// ---- session ----

std::shared_ptr<AVCaptureSession> AVCaptureSession::create() {
    // The constructor is private, which rules out make_shared. Shared ownership is needed because
    // the session hands out references to itself.
    return std::shared_ptr<AVCaptureSession>(new AVCaptureSession());
}

// Weak references have already expired here, so the camera drops this entry as expired and not by
// matching the pointer.
AVCaptureSession::~AVCaptureSession() { SimulatedCamera::shared().sessionStopped(this); }

bool AVCaptureSession::canAddInput(const std::shared_ptr<AVCaptureDeviceInput>& input) const {
    return input && inputs_.empty();  // one camera at a time
}

void AVCaptureSession::addInput(const std::shared_ptr<AVCaptureDeviceInput>& input) {
    if (canAddInput(input)) inputs_.push_back(input);
}

bool AVCaptureSession::canAddOutput(const std::shared_ptr<AVCaptureMetadataOutput>& output) const {
    // True for an output never added and for one whose session is gone. It also stops an output
    // from being added twice.
    return output && output->session_.expired();
}

void AVCaptureSession::addOutput(const std::shared_ptr<AVCaptureMetadataOutput>& output) {
    if (!canAddOutput(output)) return;
    output->session_ = weak_from_this();
    outputs_.push_back(output);
}

void AVCaptureSession::startRunning() {
    if (running_) return;
    // Set before the delivery below, since codeInView ignores a session that is not running.
    running_ = true;
    SimulatedCamera::shared().sessionStarted(shared_from_this());
    // showCode tells only sessions already registered, so a code shown before the start has to be
    // fetched here.
    if (auto code = SimulatedCamera::shared().codeInView()) codeInView(*code);
}

void AVCaptureSession::stopRunning() {
    // Deliveries still queued check this flag when they run and then report nothing.
    running_ = false;
    SimulatedCamera::shared().sessionStopped(this);
}

void AVCaptureSession::codeInView(const AVMetadataMachineReadableCodeObject& code) {
    if (!running_ || inputs_.empty()) return;
    for (auto& output : outputs_) output->deliver(code);
}

// ---- the camera's view ----

SimulatedCamera& SimulatedCamera::shared() {
    static SimulatedCamera camera;
    return camera;
}

void SimulatedCamera::showCode(const std::string& type, const std::string& text) {
    // Strong references are gathered under the lock and used after it. Releasing the last one
    // destroys the session, whose destructor takes the same mutex.
    std::vector<std::shared_ptr<AVCaptureSession>> sessions;
    const AVMetadataMachineReadableCodeObject code{type, text};
    {
        std::lock_guard lock(mutex_);
        shown_ = code;
        for (auto& w : running_)
            if (auto s = w.lock()) sessions.push_back(s);
    }
    for (auto& s : sessions) s->codeInView(code);
}

void SimulatedCamera::removeCode() {
    std::lock_guard lock(mutex_);
    // Clears only the shown code; codeInView then falls back to the scan file, if one is set.
    shown_.reset();
}

std::optional<AVMetadataMachineReadableCodeObject> SimulatedCamera::codeInView() const {
    {
        std::lock_guard lock(mutex_);
        if (shown_) return shown_;
    }
    const std::string file = Settings::shared().string("device.camera_scan_file");
    if (file.empty()) return std::nullopt;
    auto text = Files::readText(file);
    if (!text) return std::nullopt;
    // Trimming keeps a final line break in the file out of the code: "ABC\n" is read as "ABC".
    return AVMetadataMachineReadableCodeObject{AVMetadataObjectTypeQRCode, Text::trimWhitespaceAndNewlines(*text)};
}

void SimulatedCamera::sessionStarted(const std::shared_ptr<AVCaptureSession>& session) {
    std::lock_guard lock(mutex_);
    std::erase_if(running_, [](const auto& w) { return w.expired(); });
    running_.push_back(session);
}

void SimulatedCamera::sessionStopped(const AVCaptureSession* session) {
    std::lock_guard lock(mutex_);
    std::erase_if(running_, [session](const auto& w) {
        auto s = w.lock();
        return !s || s.get() == session;
    });
}

}  // namespace platform
