#include "messages/core/MessageTypeRegistry.h"

namespace messages {

MessageTypeRegistry& MessageTypeRegistry::shared() {
    static MessageTypeRegistry registry;
    return registry;
}

void MessageTypeRegistry::add(const MessageTypeRegistration& registration) {
    const std::lock_guard lock(mutex_);
    Key key{registration.transport, registration.type};
    const auto [it, inserted] = registrations_.emplace(key, registration);
    if (inserted) changes_.fetch_add(1, std::memory_order_acq_rel);
    if (inserted || it->second.descriptor == registration.descriptor) return;
    conflicts_.push_back(std::string(registration.type) + ": " + it->second.descriptor()->full_name() + " / " +
                         registration.descriptor()->full_name());
}

MessageTypeEntry MessageTypeRegistry::resolve(const Key& key, const MessageTypeRegistration& registration) {
    MessageTypeEntry entry;
    entry.type = key.second;
    entry.transport = key.first;
    entry.descriptor = registration.descriptor();
    entry.fullName = entry.descriptor->full_name();
    entry.replyName = registration.replyName;
    if (registration.replyWaitSeconds > 0) entry.replyWaitSeconds = registration.replyWaitSeconds;
    return entry;
}

std::optional<MessageTypeEntry> MessageTypeRegistry::entryFor(std::string_view type, Transport transport) const {
    const std::lock_guard lock(mutex_);
    const auto it = registrations_.find(Key{transport, std::string(type)});
    if (it == registrations_.end()) return std::nullopt;
    return resolve(it->first, it->second);
}

const google::protobuf::Descriptor* MessageTypeRegistry::descriptorFor(std::string_view type,
                                                                       Transport transport) const {
    const auto entry = entryFor(type, transport);
    return entry ? entry->descriptor : nullptr;
}

std::optional<double> MessageTypeRegistry::replyWaitSecondsFor(std::string_view type, Transport transport) const {
    const std::lock_guard lock(mutex_);
    const auto it = registrations_.find(Key{transport, std::string(type)});
    if (it == registrations_.end() || it->second.replyWaitSeconds <= 0) return std::nullopt;
    return it->second.replyWaitSeconds;
}

std::optional<std::string> MessageTypeRegistry::replyNameFor(std::string_view type, Transport transport) const {
    const auto entry = entryFor(type, transport);
    if (!entry) return std::nullopt;
    return entry->replyName;
}

std::vector<std::string> MessageTypeRegistry::typesOf(std::string_view fullName, Transport transport) const {
    std::vector<std::string> types;
    for (const auto& entry : entries()) {
        if (entry.transport == transport && entry.fullName == fullName) types.push_back(entry.type);
    }
    return types;
}

std::vector<MessageTypeEntry> MessageTypeRegistry::entries() const {
    const std::lock_guard lock(mutex_);
    std::vector<MessageTypeEntry> all;
    all.reserve(registrations_.size());
    for (const auto& [key, registration] : registrations_) all.push_back(resolve(key, registration));
    return all;
}

std::vector<std::string> MessageTypeRegistry::conflicts() const {
    const std::lock_guard lock(mutex_);
    return conflicts_;
}

}  // namespace messages
