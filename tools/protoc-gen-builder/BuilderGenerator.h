#pragma once
// The protoc plugin that adds the request-message family to protoc's own C++
// output: per message a `<Message>_Builder` class and the family's operations
// on the message class, per schema file a `<Root>` class and the registration
// of its message types. It writes through protoc's insertion points, so it runs
// in the same protoc call as --cpp_out and after it.
#include <string>

#include <google/protobuf/compiler/code_generator.h>

namespace buildergen {

class BuilderGenerator final : public google::protobuf::compiler::CodeGenerator {
public:
    bool Generate(const google::protobuf::FileDescriptor* file, const std::string& parameter,
                  google::protobuf::compiler::GeneratorContext* context, std::string* error) const override;
};

}  // namespace buildergen
