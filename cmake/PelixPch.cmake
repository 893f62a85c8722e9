# The two precompiled headers: pelix_pch for every library (position-
# independent code) and pelix_test_pch for every test program (made without
# -fPIC or -fPIE, as the test programs are built, since a precompiled header
# serves only files compiled with the same code model). A file takes one
# through target_precompile_headers(... REUSE_FROM ...), in pelix_component and
# pelix_test_executable. A header made with a macro the file lacks would be
# refused, so both are made with exactly the definitions that
# platform_foundation passes on, which every library and test links.
if(NOT PELIX_PCH)
  return()
endif()
# With g++ the cache needs the precompiled header named in the preprocessed text.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-fpch-preprocess>)
endif()
set(pelix_pch_deps pelix::asio nlohmann_json::nlohmann_json spdlog::spdlog fmt::fmt pelix::plist pelix::icu Threads::Threads)

add_library(pelix_pch STATIC ${CMAKE_SOURCE_DIR}/cmake/pch/PchAnchor.cpp)
target_include_directories(pelix_pch PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(pelix_pch PRIVATE ${pelix_pch_deps})
target_precompile_headers(pelix_pch PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch/PelixPch.h)

add_library(pelix_test_pch OBJECT ${CMAKE_SOURCE_DIR}/cmake/pch/PchAnchor.cpp)
set_target_properties(pelix_test_pch PROPERTIES POSITION_INDEPENDENT_CODE OFF)
target_include_directories(pelix_test_pch PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(pelix_test_pch PRIVATE ${pelix_pch_deps} GTest::gtest GTest::gmock pelix::httplib)
target_precompile_headers(pelix_test_pch PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch/PelixTestPch.h)
