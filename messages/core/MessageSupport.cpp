#include "messages/core/MessageSupport.h"

#include <limits>
#include <map>
#include <memory>
#include <mutex>

#include <google/protobuf/io/coded_stream.h>

#include "platform/foundation/Exception.h"

namespace messages {

void ExtensionRegistry::addExtension(const google::protobuf::FieldDescriptor* extension) {
    if (extension != nullptr && extension->is_extension()) extensions_.push_back(extension);
}

const google::protobuf::FieldDescriptor* ExtensionRegistry::findExtension(
    const google::protobuf::Descriptor* containing, int number) const {
    for (const auto* extension : extensions_) {
        if (extension->containing_type() == containing && extension->number() == number) return extension;
    }
    return nullptr;
}

namespace detail {

void raiseUninitialized() { throw platform::Exception(kUninitializedMessage, ""); }

void raiseIndexOutOfRange(std::int64_t index, std::size_t count) {
    throw platform::Exception(kIndexOutOfRange,
                              "index " + std::to_string(index) + " beyond a list of " + std::to_string(count));
}

void raiseNullElement() { throw platform::Exception(kInvalidArgument, "no element given"); }

std::int32_t measure(const google::protobuf::Message& message) {
    const std::size_t size = message.ByteSizeLong();
    if (size > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        throw platform::Exception(kInvalidProtocolBuffer, "message larger than 2 GiB");
    }
    return static_cast<std::int32_t>(size);
}

std::int32_t serializedSize(const google::protobuf::Message& message, std::atomic<std::int32_t>& memo,
                            bool sealed) {
    if (!sealed) return measure(message);
    std::int32_t size = memo.load(std::memory_order_relaxed);
    if (size < 0) {
        size = measure(message);
        memo.store(size, std::memory_order_relaxed);
    }
    return size;
}

platform::Bytes writeWithCachedSizes(const google::protobuf::Message& message, std::int32_t size) {
    platform::Bytes bytes(static_cast<std::size_t>(size));
    if (size > 0) message.SerializeWithCachedSizesToArray(bytes.data());
    return bytes;
}

platform::Bytes writeDelimited(const google::protobuf::Message& message, std::int32_t size) {
    const auto length = static_cast<std::uint32_t>(size);
    const std::size_t prefix = google::protobuf::io::CodedOutputStream::VarintSize32(length);
    platform::Bytes bytes(prefix + static_cast<std::size_t>(size));
    std::uint8_t* body = google::protobuf::io::CodedOutputStream::WriteVarint32ToArray(length, bytes.data());
    if (size > 0) message.SerializeWithCachedSizesToArray(body);
    return bytes;
}

void mergeFromBytes(google::protobuf::Message& into, const std::uint8_t* data, std::size_t size) {
    if (size > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        throw platform::Exception(kInvalidProtocolBuffer, "input larger than 2 GiB");
    }
    google::protobuf::io::CodedInputStream input(data, static_cast<int>(size));
    if (!into.MergePartialFromCodedStream(&input) || !input.ConsumedEntireMessage()) {
        throw platform::Exception(kInvalidProtocolBuffer, "malformed " + into.GetTypeName());
    }
}

std::optional<platform::Bytes> readDelimited(std::istream& input) {
    std::uint64_t length = 0;
    int shift = 0;
    for (int count = 0;; ++count) {
        const int c = input.get();
        if (c == std::char_traits<char>::eof()) {
            if (count == 0) return std::nullopt;
            throw platform::Exception(kInvalidProtocolBuffer, "input ends inside a length");
        }
        if (count == 5) throw platform::Exception(kInvalidProtocolBuffer, "length longer than five bytes");
        length |= static_cast<std::uint64_t>(c & 0x7F) << shift;
        shift += 7;
        if ((c & 0x80) == 0) break;
    }
    if (length > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
        throw platform::Exception(kInvalidProtocolBuffer, "length beyond 2 GiB");
    }
    platform::Bytes bytes(static_cast<std::size_t>(length));
    if (length > 0 && !input.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(length))) {
        throw platform::Exception(kInvalidProtocolBuffer, "input ends inside a message");
    }
    return bytes;
}

namespace {
void registerMessageExtensions(ExtensionRegistry& registry, const google::protobuf::Descriptor* message) {
    for (int i = 0; i < message->extension_count(); ++i) registry.addExtension(message->extension(i));
    for (int i = 0; i < message->nested_type_count(); ++i) registerMessageExtensions(registry, message->nested_type(i));
}
}  // namespace

void registerFileExtensions(ExtensionRegistry& registry, const google::protobuf::FileDescriptor* file) {
    if (file == nullptr) return;
    for (int i = 0; i < file->extension_count(); ++i) registry.addExtension(file->extension(i));
    for (int i = 0; i < file->message_type_count(); ++i) registerMessageExtensions(registry, file->message_type(i));
}

const ExtensionRegistry& fileExtensionRegistry(const google::protobuf::FileDescriptor* file) {
    static std::mutex mutex;
    static std::map<const google::protobuf::FileDescriptor*, std::unique_ptr<ExtensionRegistry>> registries;
    std::lock_guard lock(mutex);
    auto& registry = registries[file];
    if (!registry) {
        registry = std::make_unique<ExtensionRegistry>();
        registerFileExtensions(*registry, file);
    }
    return *registry;
}

}  // namespace detail
}  // namespace messages
