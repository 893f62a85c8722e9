#include "platform/device/messaging/MFMessageComposeViewController.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Settings.h"

namespace platform {

namespace {

std::vector<ComposedMessage>& records() {
    static std::vector<ComposedMessage> r;
    return r;
}
std::optional<MessageComposeResult>& nextResult() {
    static std::optional<MessageComposeResult> r;
    return r;
}

}  // namespace

bool MFMessageComposeViewController::canSendText() { return Settings::shared().boolean("device.can_send_text"); }

std::shared_ptr<MFMessageComposeViewController> MFMessageComposeViewController::create() {
    return std::shared_ptr<MFMessageComposeViewController>(new MFMessageComposeViewController());
}

void MFMessageComposeViewController::presented() {
    if (record_) return;
    record_ = records().size();
    records().push_back(message_);
    if (auto result = nextResult()) {
        nextResult().reset();
        std::weak_ptr<MFMessageComposeViewController> weak = shared_from_this();
        Dispatch::main().async([weak, result] {
            if (auto self = weak.lock()) self->finishWithResult(*result);
        });
    }
}

bool MFMessageComposeViewController::finishWithResult(MessageComposeResult result) {
    if (message_.result) return false;
    // Without the phone's messaging, a message cannot go out.
    if (result == MessageComposeResultSent && !canSendText()) result = MessageComposeResultFailed;
    message_.result = result;
    if (record_ && *record_ < records().size()) records()[*record_].result = result;
    if (auto d = delegate_.lock()) d->messageComposeViewControllerDidFinishWithResult(*this, result);
    return true;
}

std::vector<ComposedMessage> MFMessageComposeViewController::composedMessages() { return records(); }

void MFMessageComposeViewController::clearComposedMessages() { records().clear(); }

void MFMessageComposeViewController::setResultForNextPresentation(std::optional<MessageComposeResult> result) {
    nextResult() = result;
}

}  // namespace platform
