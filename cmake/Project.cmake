# Shared helpers for the project's targets.

set(ZUN_WARNINGS -Wall -Wextra -Wno-missing-field-initializers)
set(ZUN_FP_FLAGS -ffp-contract=off)

# zun_precompile(<target> <header>)
# Precompiles one of cmake/pch/ (nlohmann's JSON, gtest and the largest standard headers are most
# of what a translation unit compiles): the first target that asks builds it, the others reuse
# that one file, as their flags differ only in definitions the header does not read. ccache needs
# sloppiness pch_defines,time_macros for these.
# GCC 12 then reports its known false -Warray-bounds, -Wstringop-overflow/-overread and -Wrestrict inside
# std::string's concatenation (char_traits copy), which it keeps quiet in the same code without a
# precompiled header: those are off for GCC 12 there.
function(zun_precompile target header)
  if(NOT ZUN_PRECOMPILED_HEADERS)
    return()
  endif()
  get_property(owner GLOBAL PROPERTY ZUN_PCH_OWNER_${header})
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "\\.c$")
  if(owner AND NOT sources)  # a target with C sources keeps its own: the reused one is C++ only
    target_precompile_headers(${target} REUSE_FROM ${owner})
  else()
    target_precompile_headers(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:${PROJECT_SOURCE_DIR}/cmake/pch/${header}>)
    if(NOT owner)
      set_property(GLOBAL PROPERTY ZUN_PCH_OWNER_${header} ${target})
    endif()
  endif()
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:-Wno-array-bounds;-Wno-stringop-overflow;-Wno-stringop-overread;-Wno-restrict>")
  endif()
endfunction()

# zun_library(<target> DEPS <libs...>)
# One static library per folder: every .cpp under the calling folder is a source.
function(zun_library target)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  target_compile_options(${target} PRIVATE ${ZUN_WARNINGS} ${ZUN_FP_FLAGS})
  zun_precompile(${target} library.h)
  set_property(GLOBAL APPEND PROPERTY ZUN_LIBRARIES ${target})
endfunction()

# zun_tests(<label> LINK <libs...>)
# One GoogleTest executable per tested folder; every test carries the layer's label. Tests keep
# their saves in the build tree, never in the user's data directory.
function(zun_tests label)
  cmake_parse_arguments(ARG "" "" "LINK" ${ARGN})
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" name "test_${rel}")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_LINK} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_options(${name} PRIVATE ${ZUN_WARNINGS} ${ZUN_FP_FLAGS})
  zun_precompile(${name} tests.h)
  target_compile_definitions(${name} PRIVATE
    ZUN_SOURCE_DIR="${PROJECT_SOURCE_DIR}" ZUN_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets")
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 120
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES LABELS ${label} ENVIRONMENT XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-data)
endfunction()
