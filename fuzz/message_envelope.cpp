// The message envelope as the message port reads it, and the content of a
// known message type.
#include "FuzzSupport.h"
#include "messages/account/Pxmessage.pb.h"
#include "messages/core/MessageTypeRegistry.h"
#include "platform/foundation/Exception.h"

PELIX_FUZZ_SET_UP

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::shared_ptr<const PXMessage> envelope;
    try {
        envelope = PXMessage::parseFromData(platform::Bytes(data, data + size));
    } catch (const platform::Exception&) {
        return 0;
    }
    if (!envelope) return 0;
    envelope->msgType();
    envelope->createTime();
    envelope->version();
    messages::MessageTypeRegistry::shared().descriptorFor(envelope->msgType());
    auto again = PXMessage::parseFromData(envelope->data());
    pelix_fuzz::require(again && again->msgType() == envelope->msgType() && again->content() == envelope->content());
    return 0;
}
