#pragma once
// The names of the errors that the request messages raise, and the registry
// of a schema file's extensions: what a caller of the messages names. What
// the generated classes call is in MessageCodec.h.
#include <cstddef>
#include <vector>

#include <google/protobuf/descriptor.h>

#include "messages/core/MessageCodec.h"

namespace messages {

// Names of the errors that message and builder operations raise as platform::Exception.
inline constexpr const char* kUninitializedMessage = "UninitializedMessage";
inline constexpr const char* kInvalidProtocolBuffer = "InvalidProtocolBuffer";
inline constexpr const char* kIndexOutOfRange = "IndexOutOfRange";
inline constexpr const char* kInvalidArgument = "InvalidArgument";

// The extensions of one schema file. No request schema declares any, so every
// root's registry is empty; it exists for the family's root classes.
class ExtensionRegistry {
public:
    void addExtension(const google::protobuf::FieldDescriptor* extension);
    const google::protobuf::FieldDescriptor* findExtension(const google::protobuf::Descriptor* containing,
                                                           int number) const;
    std::size_t size() const { return extensions_.size(); }
    bool empty() const { return extensions_.empty(); }

private:
    std::vector<const google::protobuf::FieldDescriptor*> extensions_;
};

}  // namespace messages
