# pelix_component(NAME
#     [DEPS targets...]            public link dependencies
#     [PRIVATE_DEPS targets...]    private link dependencies
#     [EXCLUDE subdirs...]         subfolders that are components of their own
#     [EXTRA_DIRS dirs...]         further folders whose sources (not their tests/) are part of it
#     [TEST_DEPS targets...]       extra libraries for the test executable
#     [LINKS targets...]           public link dependencies linked for what they
#                                  register by name (screens, stand-ins, message
#                                  types), which no file needs to include
#     [DEBTS "TARGET: reason"...]) public link dependencies kept for now against
#                                  the layers, each with its reason (the layer
#                                  check prints them)
#
# One static library per component folder, from every .cpp below it except its
# tests/, the excluded subfolders and any subfolder with a CMakeLists.txt of its
# own (a component of its own). Headers are included from the repository
# root ("platform/foundation/RunLoop.h"). tests/*.cpp become NAME_tests, a
# GoogleTest executable registered with CTest.
#
# Classes and stand-ins register themselves by name from static objects that
# nothing else references, and a linker drops such objects from a static
# library. So the object of every source that registers something (a line
# with "Register<Kind><" or "<Kind>Registration", as in
# `const platform::RegisterViewController<X> registered("X");`) is linked
# into every program and test that links its component, directly or through
# another: whatever is registered in a linked component can be made by name.
# The sources are scanned when CMake configures (a new file reconfigures).
set(PELIX_REGISTRATION_PATTERN "Register[A-Z][A-Za-z]*<|[A-Z][A-Za-z]*Registration[ ({]")
# -Woverloaded-virtual: a function that hides a base class's virtual one of
# the same name is nearly always a missed override.
set(PELIX_WARNINGS -Wall -Wextra -Woverloaded-virtual)
# Folders whose switches over an enumeration must name every enumerator: the
# stand-ins switch over sandbox::Fault with no default, so that a fault added
# to sandbox/Faults.def without its case in each of them does not build.
set(PELIX_COMPLETE_SWITCH_DIRS sandbox)

function(pelix_component name)
  cmake_parse_arguments(A "" "" "DEPS;PRIVATE_DEPS;EXCLUDE;EXTRA_DIRS;TEST_DEPS;LINKS;DEBTS" ${ARGN})
  set(debt_targets)
  foreach(debt IN LISTS A_DEBTS)
    if(NOT debt MATCHES "^([A-Za-z0-9_]+): (.+)$")
      message(FATAL_ERROR "${name}: a debt reads \"TARGET: reason\", not \"${debt}\"")
    endif()
    list(APPEND debt_targets ${CMAKE_MATCH_1})
  endforeach()
  list(APPEND A_DEPS ${A_LINKS} ${debt_targets})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  list(FILTER srcs EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/(tests|bench)/")
  set(dirs ${CMAKE_CURRENT_SOURCE_DIR})
  foreach(extra IN LISTS A_EXTRA_DIRS)
    get_filename_component(extra ${extra} ABSOLUTE)
    file(GLOB_RECURSE more CONFIGURE_DEPENDS ${extra}/*.cpp)
    list(FILTER more EXCLUDE REGEX "^${extra}/tests/")
    list(APPEND srcs ${more})
    list(APPEND dirs ${extra})
  endforeach()
  pelix_record_component(${name} DIRS ${dirs} DEPS ${A_DEPS} ${A_PRIVATE_DEPS} TEST_DEPS pelix_testmain ${A_TEST_DEPS}
    LINKS ${A_LINKS} DEBTS ${A_DEBTS})
  file(GLOB_RECURSE nested CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(file IN LISTS nested)
    get_filename_component(dir ${file} DIRECTORY)
    file(RELATIVE_PATH sub ${CMAKE_CURRENT_SOURCE_DIR} ${dir})
    list(APPEND A_EXCLUDE ${sub})
  endforeach()
  foreach(sub IN LISTS A_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${sub}/")
  endforeach()
  set(headers)
  foreach(dir IN LISTS dirs)
    file(GLOB_RECURSE more CONFIGURE_DEPENDS ${dir}/*.h)
    list(FILTER more EXCLUDE REGEX "^${dir}/(tests|bench)/")
    list(APPEND headers ${more})
  endforeach()
  foreach(sub IN LISTS A_EXCLUDE)
    list(FILTER headers EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${sub}/")
  endforeach()
  if(srcs)
    add_library(${name} ${PELIX_LIBRARY_KIND} ${srcs})
    set(scope PUBLIC)
  else()
    add_library(${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${name} ${scope} ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
  target_link_libraries(${name} ${scope} ${A_DEPS})
  if(A_PRIVATE_DEPS AND srcs)
    target_link_libraries(${name} PRIVATE ${A_PRIVATE_DEPS})
  endif()
  if(srcs)
    target_compile_options(${name} PRIVATE ${PELIX_WARNINGS})
    file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    foreach(strict IN LISTS PELIX_COMPLETE_SWITCH_DIRS)
      if(folder STREQUAL strict OR folder MATCHES "^${strict}/")
        target_compile_options(${name} PRIVATE -Werror=switch)
      endif()
    endforeach()
    pelix_link_registrations(${name} ${srcs})
    pelix_use_pch(${name} pelix_pch)
    pelix_use_unity(${name} ${srcs})
  endif()

  pelix_header_check(${name} ${headers} DEPS ${name} ${A_PRIVATE_DEPS} LIKE ${name})

  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  if(tests)
    pelix_test_executable(${name}_tests ${tests} DEPS ${name} ${A_TEST_DEPS})
  endif()
  file(GLOB test_headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.h)
  if(tests)
    pelix_header_check(${name}_tests ${test_headers} DEPS ${name} ${A_TEST_DEPS} pelix_testmain LIKE ${name}_tests)
  endif()
endfunction()

# The `headers` target (not part of the normal build; .ci/run builds it):
# every header of every component compiled alone, without the precompiled
# header and outside any batch, each in a file that includes it twice. The
# precompiled header and the batches hand a file what its neighbours
# included, so a header that lacks an include of its own (the JSON library,
# most often) builds in every normal build and fails only where it is read
# first. Compiled without optimisation or debug information: only whether it
# compiles counts, and the objects are linked nowhere.
# Nearly all of a header's check is spent reading the standard library. So
# the files are written at build time (scripts/header-check-files), each
# starting with the largest of a few sets of standard headers, precompiled
# once, that its header reads before its own code anyway: the header's code
# sees what it sees alone. The sets (a third of the headers read the
# largest standard one):
add_custom_target(headers)
set(PELIX_HEADER_CHECK_SETS
  "string"
  "memory"
  "memory,string"
  "cstdint,string,vector"
  "cstdint,memory,optional,string,vector"
  "any,cstdint,functional,map,memory,optional,string,unordered_map,vector"
  "any,atomic,chrono,cstdint,functional,map,memory,mutex,optional,string,thread,unordered_map,vector"
  "algorithm,any,atomic,chrono,cmath,cstddef,cstdint,filesystem,functional,limits,map,memory,mutex,optional,string,string_view,thread,unordered_map,variant,vector"
  # The JSON library too, for the headers that read it before their code anyway.
  "cstdint,memory,nlohmann/json.hpp,optional,string,vector"
  "any,cstdint,functional,map,memory,nlohmann/json.hpp,optional,string,unordered_map,vector"
  "algorithm,any,atomic,chrono,cmath,cstddef,cstdint,filesystem,functional,limits,map,memory,mutex,nlohmann/json.hpp,optional,string,string_view,thread,unordered_map,variant,vector"
  # What every generated message header reads first.
  "atomic,cstdint,google/protobuf/arena.h,google/protobuf/arenastring.h,google/protobuf/extension_set.h,google/protobuf/generated_message_reflection.h,google/protobuf/generated_message_util.h,google/protobuf/io/coded_stream.h,google/protobuf/message.h,google/protobuf/metadata_lite.h,google/protobuf/repeated_field.h,google/protobuf/unknown_field_set.h,istream,limits,memory,string,string_view")

# pelix_header_check(NAME headers... DEPS targets... [LIKE target]): the
# headers join the `headers` target, compiled with what linking DEPS gives and
# the definitions and include folders of the target LIKE (those its folder
# adds after pelix_component too). A header's path may be relative to the
# calling folder. A generated header (below
# ${CMAKE_BINARY_DIR}/generated) is included as the tree includes it, from
# that folder.
function(pelix_header_check name)
  cmake_parse_arguments(A "" "LIKE" "DEPS" ${ARGN})
  set(checks)
  foreach(header IN LISTS A_UNPARSED_ARGUMENTS)
    get_filename_component(header ${header} ABSOLUTE)
    string(FIND "${header}" "${CMAKE_BINARY_DIR}/generated/" generated)
    if(generated EQUAL 0)
      file(RELATIVE_PATH rel ${CMAKE_BINARY_DIR}/generated ${header})
    else()
      file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${header})
    endif()
    set(check ${CMAKE_BINARY_DIR}/header-check/${rel}.cpp)
    # Written by scripts/header-check-files; this first one lets CMake find it.
    if(NOT EXISTS ${check})
      file(WRITE ${check} "#include \"${rel}\"\n#include \"${rel}\"\n")
    endif()
    set_property(GLOBAL APPEND PROPERTY PELIX_HEADER_CHECKS "check ${check} ${rel}")
    set_property(GLOBAL APPEND PROPERTY PELIX_HEADER_CHECK_HEADERS ${header})
    list(APPEND checks ${check})
  endforeach()
  if(NOT checks)
    return()
  endif()
  add_library(${name}_headers OBJECT EXCLUDE_FROM_ALL ${checks})
  set_target_properties(${name}_headers PROPERTIES UNITY_BUILD OFF)
  target_link_libraries(${name}_headers PRIVATE ${A_DEPS})
  if(A_LIKE)
    get_target_property(type ${A_LIKE} TYPE)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      target_compile_definitions(${name}_headers PRIVATE $<TARGET_PROPERTY:${A_LIKE},COMPILE_DEFINITIONS>)
      target_include_directories(${name}_headers PRIVATE $<TARGET_PROPERTY:${A_LIKE},INCLUDE_DIRECTORIES>)
    endif()
  endif()
  # -Winvalid-pch: a set the compiler refuses (made with other flags) is read
  # as text, which is slower only, and says so in the log.
  target_compile_options(${name}_headers PRIVATE ${PELIX_WARNINGS} -O0 -g0 -Winvalid-pch)
  add_dependencies(${name}_headers pelix_header_check_files)
  add_dependencies(headers ${name}_headers)
endfunction()

# pelix_header_check_files(): once every component is known, the step that
# writes the header check's files, and the precompiled sets they start with
# (with g++ and precompiled headers on; each is made with the check's own
# flags, and a file compiled with other definitions still takes it, as
# those do not touch the standard headers).
function(pelix_header_check_files)
  get_property(checks GLOBAL PROPERTY PELIX_HEADER_CHECKS)
  get_property(headers GLOBAL PROPERTY PELIX_HEADER_CHECK_HEADERS)
  set(manifest "root ${CMAKE_SOURCE_DIR}\ngenerated ${CMAKE_BINARY_DIR}/generated")
  set(sets)
  if(PELIX_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set(index 0)
    foreach(set IN LISTS PELIX_HEADER_CHECK_SETS)
      set(target pelix_header_set${index}_headers)
      string(REPLACE "," ";" names "${set}")
      list(TRANSFORM names PREPEND "<")
      list(TRANSFORM names APPEND ">")
      add_library(${target} OBJECT EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/cmake/pch/PchAnchor.cpp)
      target_link_libraries(${target} PRIVATE nlohmann_json::nlohmann_json)
      target_compile_options(${target} PRIVATE ${PELIX_WARNINGS} -O0 -g0)
      target_precompile_headers(${target} PRIVATE ${names})
      string(APPEND manifest "\nset ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${target}.dir/cmake_pch.hxx ${set}")
      list(APPEND sets ${target})
      math(EXPR index "${index} + 1")
    endforeach()
  endif()
  list(JOIN checks "\n" checks_text)
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/header-check/manifest.txt CONTENT "${manifest}\n${checks_text}\n" @ONLY)
  set(files)
  foreach(check IN LISTS checks)
    string(REGEX REPLACE "^check ([^ ]+) .*$" "\\1" file "${check}")
    list(APPEND files ${file})
  endforeach()
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/header-check/files.stamp
    BYPRODUCTS ${files}
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/header-check-files
      ${CMAKE_BINARY_DIR}/header-check/manifest.txt ${CMAKE_BINARY_DIR}/header-check/files.stamp
    DEPENDS ${CMAKE_SOURCE_DIR}/scripts/header-check-files ${CMAKE_BINARY_DIR}/header-check/manifest.txt ${headers}
    COMMENT "Writing the header check's files" VERBATIM)
  add_custom_target(pelix_header_check_files DEPENDS ${CMAKE_BINARY_DIR}/header-check/files.stamp)
  if(sets)
    add_dependencies(pelix_header_check_files ${sets})
  endif()
endfunction()

# pelix_record_component(NAME DIRS dirs... DEPS targets... [TEST_DEPS targets...]
#     [LINKS targets...] [DEBTS "TARGET: reason"...]):
# what the layer check (scripts/check-layers, the `layers` test) reads: the
# folders a component's files lie in, the targets it declares, those it links
# only for what they register, and its debts.
function(pelix_record_component name)
  cmake_parse_arguments(A "PLAIN" "" "DIRS;DEPS;TEST_DEPS;LINKS;DEBTS" ${ARGN})
  set(rel)
  foreach(dir IN LISTS A_DIRS)
    file(RELATIVE_PATH r ${CMAKE_SOURCE_DIR} ${dir})
    list(APPEND rel ${r})
  endforeach()
  list(JOIN rel "," rel)
  list(JOIN A_DEPS "," deps)
  list(JOIN A_TEST_DEPS "," test_deps)
  list(JOIN A_LINKS "," links)
  set(kind)
  if(A_PLAIN)
    set(kind " plain")
  endif()
  set_property(GLOBAL APPEND PROPERTY PELIX_COMPONENT_RECORDS "${name} ${rel} deps=${deps} test=${test_deps} links=${links}${kind}")
  foreach(debt IN LISTS A_DEBTS)
    string(REGEX REPLACE "^([A-Za-z0-9_]+): " "\\1 " debt "${debt}")
    set_property(GLOBAL APPEND PROPERTY PELIX_COMPONENT_RECORDS "debt ${name} ${debt}")
  endforeach()
endfunction()

# pelix_plain_targets(NAME [TARGETS targets...] [DIRS dirs...]): targets made
# with add_library or add_executable, not pelix_component, join the layer
# check as one component NAME whose files lie in DIRS (default: this folder)
# (or files: a generated header, at the path it is included by) and which
# declares what the targets link; the links of test programs
# (targets named *_tests) are what its tests may use. TARGETS defaults to
# every target this folder has made so far, so the call goes at the end of
# its CMakeLists.txt. The links are read once every folder is done
# (pelix_record_plain_targets, from the root), so links added later from
# elsewhere (the stand-ins joining pelix-sandbox) count too.
function(pelix_plain_targets name)
  cmake_parse_arguments(A "" "" "TARGETS;DIRS" ${ARGN})
  if(NOT A_TARGETS)
    get_property(A_TARGETS DIRECTORY PROPERTY BUILDSYSTEM_TARGETS)
  endif()
  if(NOT A_DIRS)
    set(A_DIRS ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  set(dirs)
  foreach(dir IN LISTS A_DIRS)
    get_filename_component(dir ${dir} ABSOLUTE)
    list(APPEND dirs ${dir})
  endforeach()
  set_property(GLOBAL APPEND PROPERTY PELIX_PLAIN_COMPONENTS ${name})
  set_property(GLOBAL PROPERTY PELIX_PLAIN_${name}_TARGETS ${A_TARGETS})
  set_property(GLOBAL PROPERTY PELIX_PLAIN_${name}_DIRS ${dirs})
endfunction()

# pelix_target_links(VAR target): what the target links, for itself and for
# what links it, as given (names, imported targets, generator expressions).
function(pelix_target_links var target)
  set(links)
  foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
    get_target_property(more ${target} ${property})
    if(more)
      list(APPEND links ${more})
    endif()
  endforeach()
  set(${var} ${links} PARENT_SCOPE)
endfunction()

function(pelix_record_plain_targets)
  get_property(names GLOBAL PROPERTY PELIX_PLAIN_COMPONENTS)
  foreach(name IN LISTS names)
    get_property(targets GLOBAL PROPERTY PELIX_PLAIN_${name}_TARGETS)
    get_property(dirs GLOBAL PROPERTY PELIX_PLAIN_${name}_DIRS)
    set(deps)
    set(test_deps)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "UTILITY")
        continue()
      endif()
      pelix_target_links(links ${target})
      # Targets by name only: imported libraries (a::b), options and generator expressions are not components.
      list(FILTER links INCLUDE REGEX "^[A-Za-z0-9_.+-]+$")
      if(target MATCHES "_tests$")
        list(APPEND test_deps ${links})
      else()
        list(APPEND deps ${links})
      endif()
    endforeach()
    foreach(list deps test_deps)
      if(${list})
        list(REMOVE_DUPLICATES ${list})
        list(REMOVE_ITEM ${list} ${name} ${targets})
      endif()
    endforeach()
    pelix_record_component(${name} PLAIN DIRS ${dirs} DEPS ${deps} TEST_DEPS ${test_deps})
  endforeach()
endfunction()

# pelix_use_pch(NAME PCH_TARGET): NAME's files take the precompiled header of
# PCH_TARGET (cmake/PelixPch.cmake), when precompiled headers are on.
function(pelix_use_pch name pch)
  if(PELIX_PCH AND TARGET ${pch})
    target_precompile_headers(${name} REUSE_FROM ${pch})
  endif()
endfunction()

# pelix_use_unity(NAME sources...): NAME's files are compiled in batches, each
# batch one file that includes them; the headers and templates they share are
# then read and made once per batch. A batch is a folder's files; the large
# folders of PELIX_UNITY_SPLIT are split into a set number of parts by a hash
# of each file's name. The number of parts is written here, never counted, so
# a new file joins its own folder's batch and moves no other file. Files in a
# batch share one translation unit, so their file-local names must differ.
# Files that register something go in batches of their own ("r" groups,
# linked whole into every consumer, see pelix_link_registrations); a file
# marked SKIP_UNITY_BUILD_INCLUSION is compiled alone.
# The files that read the value header (PELIX_UNITY_VALUE_HEADER), directly
# or through the tree's headers, are batched apart: one batch of them per
# target and kind, split by PELIX_UNITY_VALUE_SPLIT as the folders are, so
# that a change to that header, which half the tree reads, compiles only
# them again and not the folder batches of the files that never read it.
# A target whose registering files read it has one such batch, not two: its
# other readers are then linked whole into every consumer too, which costs a
# little link time and size but spares a compile of the shared headers.
# Which files read it is found when CMake configures (scripts/header-readers);
# a file that starts or stops reading it keeps its batch until the next
# configure, which only costs time.
# pelix_unity_part(OUT_VAR source parts): which of `parts` batches the file
# goes in, by a hash of its name alone, so that adding a file moves no other.
function(pelix_unity_part out_var src parts)
  get_filename_component(file ${src} NAME)
  string(MD5 digest ${file})
  string(SUBSTRING ${digest} 0 6 digest)
  math(EXPR part "0x${digest} % ${parts}")
  set(${out_var} ${part} PARENT_SCOPE)
endfunction()

set(PELIX_UNITY_SPLIT
  platform/ui=3 app=2 SyncLibary=2 features/merchants=2
  QuorinPlugIn/base=2 QuorinPlugIn/BankCard=2 QuorinPlugIn/checkout=2 QuorinPlugIn/tests=2 DUZeruvuvoz/tests=2)
set(PELIX_UNITY_VALUE_HEADER platform/foundation/Value.h)
set(PELIX_UNITY_VALUE_SPLIT
  SyncLibary=2 QuorinPlugIn=2 QuorinPlugIn_tests=2 TelvixLibrary=2 DUZeruvuvoz_tests=2)
option(PELIX_UNITY_REGISTERING "Unity batches for the files that register something too" ON)
function(pelix_use_unity name)
  if(NOT PELIX_UNITY)
    return()
  endif()
  get_property(scanned GLOBAL PROPERTY PELIX_VALUE_READERS_SCANNED)
  if(NOT scanned)
    set(list ${CMAKE_BINARY_DIR}/value-readers.txt)
    execute_process(
      COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/header-readers
        ${CMAKE_SOURCE_DIR} ${PELIX_UNITY_VALUE_HEADER} ${list} ${CMAKE_BINARY_DIR}/generated
      RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "scripts/header-readers could not list the readers of ${PELIX_UNITY_VALUE_HEADER}")
    endif()
    file(STRINGS ${list} readers)
    set_property(GLOBAL PROPERTY PELIX_VALUE_READERS ${readers})
    set_property(GLOBAL PROPERTY PELIX_VALUE_READERS_SCANNED ON)
  endif()
  get_property(readers GLOBAL PROPERTY PELIX_VALUE_READERS)
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  # A batch includes its files, so g++ takes a fixture of a file-local type
  # for a header's class that leaks that type; in a source file it is fine.
  target_compile_options(${name} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  # Does a file that registers something read the value header? Then the
  # target's other readers join its batch (see above).
  set(registering_reader OFF)
  if(PELIX_UNITY_REGISTERING)
    foreach(src IN LISTS ARGN)
      get_source_file_property(registers ${src} PELIX_REGISTERS)
      get_source_file_property(skip ${src} SKIP_UNITY_BUILD_INCLUSION)
      if(registers AND NOT skip)
        get_filename_component(path ${src} ABSOLUTE)
        file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${path})
        if(rel IN_LIST readers)
          set(registering_reader ON)
        endif()
      endif()
    endforeach()
  endif()
  foreach(src IN LISTS ARGN)
    get_source_file_property(skip ${src} SKIP_UNITY_BUILD_INCLUSION)
    if(skip)
      continue()
    endif()
    get_source_file_property(registers ${src} PELIX_REGISTERS)
    set(kind b)
    if(registers)
      if(NOT PELIX_UNITY_REGISTERING)
        continue()
      endif()
      set(kind r)
    endif()
    get_filename_component(path ${src} ABSOLUTE)
    get_filename_component(dir ${path} DIRECTORY)
    file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${dir})
    file(RELATIVE_PATH local ${CMAKE_CURRENT_SOURCE_DIR} ${dir})
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${path})
    list(FIND readers ${rel} reader)
    set(parts 1)
    if(reader GREATER -1)
      if(registering_reader)
        set(kind r)
      endif()
      # No folder's name makes a double underscore here.
      set(group ${kind}__values)
      set(splits ${PELIX_UNITY_VALUE_SPLIT})
      set(key ${name})
    else()
      string(MAKE_C_IDENTIFIER "${kind}_${local}" group)
      set(splits ${PELIX_UNITY_SPLIT})
      set(key ${folder})
    endif()
    foreach(split IN LISTS splits)
      if(split MATCHES "^(.*)=([0-9]+)$" AND CMAKE_MATCH_1 STREQUAL key)
        set(parts ${CMAKE_MATCH_2})
      endif()
    endforeach()
    if(parts GREATER 1)
      pelix_unity_part(part ${src} ${parts})
      set(group ${group}_${part})
    endif()
    set_source_files_properties(${src} PROPERTIES UNITY_GROUP ${group})
  endforeach()
endfunction()

# pelix_test_executable(NAME sources... [DEPS targets...])
function(pelix_test_executable name)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  add_executable(${name} ${A_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${A_DEPS} pelix_testmain)
  target_compile_options(${name} PRIVATE ${PELIX_WARNINGS})
  if(PELIX_PCH)
    set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
    # The header is made with the HTTP server's options; a file without them
    # could not take it.
    target_compile_options(${name} PRIVATE $<TARGET_PROPERTY:pelix::httplib,INTERFACE_COMPILE_OPTIONS>)
  endif()
  pelix_use_pch(${name} pelix_test_pch)
  pelix_use_unity(${name} ${A_UNPARSED_ARGUMENTS})
  # Each test is labelled with its program: `ctest -L '^NAME$'` runs one
  # program's tests (.ci/run runs those of a few under ThreadSanitizer).
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 300 LABELS ${name})
endfunction()

# pelix_link_registrations(NAME sources...): the objects of the sources that
# register something go on the link line of every consumer of NAME (an
# object named there is always linked; its copy in the archive is then
# never pulled in again).
function(pelix_link_registrations name)
  set(objects)
  foreach(src IN LISTS ARGN)
    file(STRINGS ${src} hits REGEX "${PELIX_REGISTRATION_PATTERN}" LIMIT_COUNT 1)
    if(hits)
      set_source_files_properties(${src} PROPERTIES PELIX_REGISTERS ON)
      file(RELATIVE_PATH rel ${CMAKE_CURRENT_SOURCE_DIR} ${src})
      string(REGEX REPLACE "([.+])" "\\\\\\1" rel "${rel}")
      list(APPEND objects "/${rel}\\.o")
    endif()
  endforeach()
  # A shared library holds all its objects, and runs their registrations as it loads.
  if(objects AND NOT PELIX_SHARED_LIBRARIES)
    if(PELIX_UNITY)
      list(APPEND objects "/Unity/unity_r_[A-Za-z0-9_]*_cxx\\.cxx\\.o")
    endif()
    list(JOIN objects "|" alternatives)
    target_link_options(${name} INTERFACE "$<FILTER:$<TARGET_OBJECTS:${name}>,INCLUDE,(${alternatives})$>")
  endif()
endfunction()
