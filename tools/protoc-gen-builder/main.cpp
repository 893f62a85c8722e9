#include <google/protobuf/compiler/plugin.h>

#include "tools/protoc-gen-builder/BuilderGenerator.h"

int main(int argc, char* argv[]) {
    buildergen::BuilderGenerator generator;
    return google::protobuf::compiler::PluginMain(argc, argv, &generator);
}
