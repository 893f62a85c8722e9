#pragma once
// Which request message travels under which message type: the table that the
// message-port stand-in decodes by and that tests check against. Every
// library made by pelix_messages() fills it, at start-up, from the
// (pelix.msg_type), (pelix.json_type) and (pelix.reply) options of its schemas.
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <google/protobuf/descriptor.h>

namespace messages {

enum class Transport {
    MessagePort,  // serialised request in the encrypted envelope
    PlainJson,    // JSON object whose content keys are the message's field names
};

struct MessageTypeEntry {
    std::string type;
    Transport transport = Transport::MessagePort;
    std::string fullName;   // the protobuf full name, such as "GetSmsCode"
    std::string replyName;  // the reply's "msgType", such as "getSmsCodeRsp"
    const google::protobuf::Descriptor* descriptor = nullptr;
    std::optional<double> replyWaitSeconds;  // the sender's own wait when the schema gives one
};

// What the generated code hands over; the descriptor is looked up on first use.
struct MessageTypeRegistration {
    const char* type;
    Transport transport;
    const char* replyName;
    const google::protobuf::Descriptor* (*descriptor)();
    double replyWaitSeconds = 0;  // 0: none given
};

class MessageTypeRegistry {
public:
    static MessageTypeRegistry& shared();

    // A type already bound to another message keeps its first binding; the
    // clash is recorded in conflicts().
    void add(const MessageTypeRegistration& registration);

    const google::protobuf::Descriptor* descriptorFor(std::string_view type,
                                                      Transport transport = Transport::MessagePort) const;
    std::optional<MessageTypeEntry> entryFor(std::string_view type,
                                             Transport transport = Transport::MessagePort) const;
    std::optional<std::string> replyNameFor(std::string_view type,
                                            Transport transport = Transport::MessagePort) const;
    // How long the sender waits for a reply to this type, when its schema says.
    std::optional<double> replyWaitSecondsFor(std::string_view type,
                                              Transport transport = Transport::MessagePort) const;
    // The types under which the message of this full name travels, in order.
    std::vector<std::string> typesOf(std::string_view fullName, Transport transport = Transport::MessagePort) const;
    // Every entry, ordered by transport and type.
    std::vector<MessageTypeEntry> entries() const;
    // "type: first full name / second full name" for every clash.
    std::vector<std::string> conflicts() const;
    // A number that moves with every registration: what a caller keeps of
    // the answers above holds while it stays.
    std::uint64_t changes() const { return changes_.load(std::memory_order_acquire); }

private:
    using Key = std::pair<Transport, std::string>;
    static MessageTypeEntry resolve(const Key& key, const MessageTypeRegistration& registration);

    mutable std::mutex mutex_;
    std::map<Key, MessageTypeRegistration, std::less<>> registrations_;
    std::vector<std::string> conflicts_;
    std::atomic<std::uint64_t> changes_{0};
};

}  // namespace messages
