# pelix_messages(TARGET [DEPS targets...] [TEST_DEPS targets...])
#
# The request messages of one folder. Every .proto of the calling folder is
# compiled by protoc with its C++ generator and the message family's plugin
# (tools/protoc-gen-builder) into generated/<folder>/<Name>.pb.h and .pb.cc in
# the build tree, included as "<folder>/<Name>.pb.h". TARGET is the static
# library of those files and of the folder's own .cpp files; it links protobuf,
# messages_core and platform_foundation. Every program that links TARGET has
# the folder's message types in messages::MessageTypeRegistry::shared().
# tests/*.cpp become TARGET_tests.
#
# A schema is proto2 with string fields and repeated embedded messages only;
# its messages may carry the options of messages/core/pelix_options.proto
# (message types, plain-JSON operations, reply name). What callers get, for
# messages/account/GetSmsCode121.proto:
#   #include "messages/account/GetSmsCode121.pb.h"
#   std::shared_ptr<const GetSmsCode> m = GetSmsCode::builder().setCellphone(n).build();
#   platform::Bytes bytes = m->data();
# build() raises platform::Exception "UninitializedMessage" while a required
# field is unset and returns null once the builder has handed its message
# over; the file's root class is GetSmsCode121Root.
set(PELIX_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
set(PELIX_MESSAGE_OPTIONS_PROTO ${CMAKE_SOURCE_DIR}/messages/core/pelix_options.proto)

# pelix_protoc_sources(OUT_VAR proto [BUILDER]): the custom command that makes
# the .pb.h/.pb.cc pair of one schema; OUT_VAR gets the .pb.cc.
function(pelix_protoc_sources out_var proto)
  cmake_parse_arguments(A "BUILDER" "" "" ${ARGN})
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${proto})
  string(REGEX REPLACE "\\.proto$" "" stem ${rel})
  set(header ${PELIX_GENERATED_DIR}/${stem}.pb.h)
  set(source ${PELIX_GENERATED_DIR}/${stem}.pb.cc)
  set(generators --cpp_out=${PELIX_GENERATED_DIR})
  set(depends ${proto})
  if(A_BUILDER)
    list(APPEND generators
      --plugin=protoc-gen-builder=$<TARGET_FILE:protoc-gen-builder>
      --builder_out=${PELIX_GENERATED_DIR})
    list(APPEND depends protoc-gen-builder ${PELIX_MESSAGE_OPTIONS_PROTO})
  endif()
  add_custom_command(OUTPUT ${header} ${source}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PELIX_GENERATED_DIR}
    COMMAND protobuf::protoc -I ${CMAKE_SOURCE_DIR} -I ${Protobuf_INCLUDE_DIRS} ${generators} ${rel}
    DEPENDS ${depends}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    COMMENT "Generating ${stem}.pb.h"
    VERBATIM)
  set(${out_var} ${source} PARENT_SCOPE)
endfunction()

# pelix_batch_messages(TARGET FOLDER sources...): the generated schema files
# of FOLDER are compiled in batches (unity build), each a set number of parts
# (PELIX_MESSAGE_BATCHES, one part when the folder is not listed) chosen by a
# hash of the file's name, so that a new schema moves no other file. Each
# file takes about as long as the protobuf headers it reads; a batch reads
# them once, and a change to what every generated file reads (the message
# codec) compiles one object a batch, not one a schema.
set(PELIX_MESSAGE_BATCHES messages/rewards=8 messages/life=6 messages/account=4)
function(pelix_batch_messages target folder)
  if(NOT PELIX_UNITY)
    return()
  endif()
  set(parts 1)
  foreach(split IN LISTS PELIX_MESSAGE_BATCHES)
    if(split MATCHES "^(.*)=([0-9]+)$" AND CMAKE_MATCH_1 STREQUAL folder)
      set(parts ${CMAKE_MATCH_2})
    endif()
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  foreach(src IN LISTS ARGN)
    pelix_unity_part(part ${src} ${parts})
    set_source_files_properties(${src} PROPERTIES UNITY_GROUP schemas_${part})
  endforeach()
endfunction()

function(pelix_messages target)
  cmake_parse_arguments(A "" "" "DEPS;TEST_DEPS" ${ARGN})
  file(GLOB protos CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.proto)
  file(GLOB own_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB own_headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})

  set(sources)
  set(headers)
  set(declarations)
  set(calls)
  foreach(proto IN LISTS protos)
    pelix_protoc_sources(source ${proto} BUILDER)
    list(APPEND sources ${source})
    string(REGEX REPLACE "\\.cc$" ".h" header ${source})
    list(APPEND headers ${header})
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${proto})
    string(REGEX REPLACE "\\.proto$" "" stem ${rel})
    # The same name the plugin gives each file's registration function.
    string(MAKE_C_IDENTIFIER "${stem}" id)
    string(APPEND declarations "void pelixRegisterMessageTypes_${id}(::messages::MessageTypeRegistry&);\n")
    string(APPEND calls "    pelixRegisterMessageTypes_${id}(registry);\n")
  endforeach()

  # The index registers every schema's message types at start-up. A linker
  # would leave it (and with it every unused schema) out of a program, so the
  # library makes the program ask for its one symbol.
  string(MAKE_C_IDENTIFIER "${target}" target_id)
  set(index ${PELIX_GENERATED_DIR}/${folder}/${target}_index.cpp)
  file(CONFIGURE OUTPUT ${index} @ONLY CONTENT
"// Generated by pelix_messages() for ${folder}.
#include \"messages/core/MessageTypeRegistry.h\"

${declarations}
extern \"C\" void pelix_messages_link_${target_id}() {}

namespace {
[[maybe_unused]] const bool registered = [] {
    auto& registry = ::messages::MessageTypeRegistry::shared();
${calls}    return true;
}();
}  // namespace
")

  add_library(${target} ${PELIX_LIBRARY_KIND} ${sources} ${own_sources} ${index})
  pelix_batch_messages(${target} ${folder} ${sources})
  # Every message library, so that the message-port stand-in decodes every
  # type the application can send (PELIX_MESSAGE_LIBRARIES, read by sandbox/msgport).
  set_property(GLOBAL APPEND PROPERTY PELIX_MESSAGE_LIBRARIES ${target})
  # Their tests share the test support of messages/tests; a folder without
  # tests of its own is tested there.
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  set(shared_tests)
  if(tests)
    set(shared_tests pelix_testmain messages_tests)
  endif()
  pelix_record_component(${target} DIRS ${CMAKE_CURRENT_SOURCE_DIR} DEPS messages_core ${A_DEPS}
    TEST_DEPS ${shared_tests} ${A_TEST_DEPS})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR} ${PELIX_GENERATED_DIR})
  target_link_libraries(${target} PUBLIC messages_core protobuf::libprotobuf platform_foundation ${A_DEPS})
  target_link_options(${target} INTERFACE "LINKER:--undefined=pelix_messages_link_${target_id}")
  target_compile_options(${target} PRIVATE ${PELIX_WARNINGS})
  pelix_use_pch(${target} pelix_pch)
  # The generated headers too: the plugin writes includes of its own into them.
  pelix_header_check(${target} ${own_headers} ${headers} DEPS ${target} LIKE ${target})

  if(tests)
    pelix_test_executable(${target}_tests ${tests} DEPS ${target} ${A_TEST_DEPS})
  endif()
endfunction()
