# riposte_library(<name> <folder> [DEPS targets...] [EXCLUDE subfolders...])
# One static library per folder; the sources are every .cpp below the folder.
# A folder with no sources yet is an interface library, so its dependents link already.
# EXCLUDE names subfolders that are libraries of their own (a lower layer of the same subsystem).
# A library's list of test resets (state_resets.cpp in its folder, see src/foundation/state_resets.h)
# adds its entries from a static initialiser and is referenced by nothing: its anchor
# <name>_state_resets is made an undefined symbol of every program that links the library, so
# the linker keeps it there.
# Each library exports its own include root (riposte_include_root), so a file sees the headers of
# the libraries it links and no others. The folder's internal/ subfolder holds the headers only
# the library and its test program use: it is left out of the exported root and reaches the
# library through a private root of its own (riposte_internal_root).
# The tree the folders are named in: the project's own, unless an including project (fuzz/) names
# the repository.
if(NOT DEFINED RIPOSTE_SOURCE_ROOT)
  set(RIPOSTE_SOURCE_ROOT "${CMAKE_SOURCE_DIR}")
endif()

# riposte_precompile(<target> [headers...]): the standard and third-party headers most units
# include, compiled once per target instead of once per unit. On for the release build, where it
# and the LLVM linker cut a fresh `make run` by a quarter of its processor time; the other
# trees keep their compiler caches.
if(CMAKE_BUILD_TYPE STREQUAL "Release")
  option(RIPOSTE_PCH "Precompile the common standard and third-party headers" ON)
else()
  option(RIPOSTE_PCH "Precompile the common standard and third-party headers" OFF)
endif()
set(RIPOSTE_PCH_HEADERS <algorithm> <any> <array> <chrono> <cmath> <cstddef> <cstdint> <exception>
  <filesystem> <functional> <limits> <map> <memory> <mutex> <optional> <set> <span> <sstream>
  <stdexcept> <string> <string_view> <type_traits> <typeinfo> <unordered_map> <utility> <vector>
  <fmt/format.h> <pugixml.hpp>)
function(riposte_precompile target)
  if(RIPOSTE_PCH)
    target_precompile_headers(${target} PRIVATE ${RIPOSTE_PCH_HEADERS} ${ARGN})
  endif()
endfunction()

function(riposte_library name folder)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${folder}/*.cpp")
  foreach(sub ${ARG_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${sub}/")
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    if(EXISTS "${CMAKE_SOURCE_DIR}/${folder}/state_resets.cpp")
      target_link_options(${name} INTERFACE "LINKER:--undefined=${name}_state_resets")
    endif()
    riposte_unity_skips(${name})
    riposte_precompile(${name})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
  set(internal "${RIPOSTE_SOURCE_ROOT}/${folder}/internal")
  if(IS_DIRECTORY "${internal}")
    riposte_include_root(${name} ${folder} EXCLUDE ${ARG_EXCLUDE} ${folder}/internal)
    string(REGEX REPLACE "^src/" "" spelled "${folder}")
    set(root "${CMAKE_BINARY_DIR}/include_roots/${name}.internal")
    riposte_include_link("${internal}" "${root}/${spelled}/internal")
    set_property(GLOBAL PROPERTY RIPOSTE_INTERNAL_ROOT_${name} "${root}")
    set_property(GLOBAL PROPERTY RIPOSTE_INTERNAL_OF_${spelled} ${name})
    riposte_internal_root(${name} ${name})
  else()
    riposte_include_root(${name} ${folder} EXCLUDE ${ARG_EXCLUDE})
  endif()
endfunction()

# riposte_internal_root(<target> <library>): <target> sees <library>'s internal headers
# ("<folder>/internal/x.h"), privately: the library itself, its test program, and a program that
# compiles one of its sources. Nothing for a library without an internal/ folder.
function(riposte_internal_root target library)
  get_property(root GLOBAL PROPERTY RIPOSTE_INTERNAL_ROOT_${library})
  if(root)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      message(FATAL_ERROR "${library}: internal headers but no sources to use them")
    endif()
    target_include_directories(${target} PRIVATE "${root}")
  endif()
endfunction()

# riposte_include_root(<target> <folder> [PRIVATE] [EXCLUDE subfolders...])
# The target's include root in the build tree: a folder holding links to the source folder under
# the path the code spells its headers with (src/ dropped: "base/x.h", "platform/engine/x.h",
# "app/x.h"). Exported PUBLIC (INTERFACE for a library without sources), so the headers of a
# library reach exactly the targets that link it; PRIVATE keeps them to the target itself. A
# folder with EXCLUDEd subfolders links its entries one by one, leaving out the subfolders that
# are libraries of their own. Called again for one target, it adds a folder to the same root.
function(riposte_include_root target folder)
  cmake_parse_arguments(ARG "PRIVATE" "" "EXCLUDE" ${ARGN})
  string(REGEX REPLACE "^src/" "" spelled "${folder}")
  set(root "${CMAKE_BINARY_DIR}/include_roots/${target}")
  set(source "${RIPOSTE_SOURCE_ROOT}/${folder}")
  if(NOT IS_DIRECTORY "${source}")
    file(MAKE_DIRECTORY "${root}")
  elseif(ARG_EXCLUDE)
    riposte_include_path_check("${root}/${spelled}")
    if(IS_SYMLINK "${root}/${spelled}")
      file(REMOVE "${root}/${spelled}")
    endif()
    file(GLOB entries CONFIGURE_DEPENDS LIST_DIRECTORIES true RELATIVE "${source}" "${source}/*")
    foreach(entry ${entries})
      if(NOT "${folder}/${entry}" IN_LIST ARG_EXCLUDE)
        riposte_include_link("${source}/${entry}" "${root}/${spelled}/${entry}")
      endif()
    endforeach()
  else()
    riposte_include_link("${source}" "${root}/${spelled}")
  endif()
  get_target_property(type ${target} TYPE)
  if(ARG_PRIVATE)
    set(scope PRIVATE)
  elseif(type STREQUAL "INTERFACE_LIBRARY")
    set(scope INTERFACE)
  else()
    set(scope PUBLIC)
  endif()
  target_include_directories(${target} ${scope} "${root}")
endfunction()

# Fails when a folder above <path> (below include_roots/) is a link.
function(riposte_include_path_check path)
  set(roots "${CMAKE_BINARY_DIR}/include_roots")
  file(RELATIVE_PATH relative "${roots}" "${path}")
  string(REPLACE "/" ";" parts "${relative}")
  list(POP_BACK parts)
  set(at "${roots}")
  foreach(part ${parts})
    set(at "${at}/${part}")
    if(IS_SYMLINK "${at}")
      message(FATAL_ERROR "include root: ${path} would lie inside the link ${at}")
    endif()
  endforeach()
endfunction()

# A link at <path> (below include_roots/) to <source>, made again only when it points elsewhere,
# so a reconfigure keeps it. Nothing is made or removed through another link: that would reach
# into the source tree.
function(riposte_include_link source path)
  riposte_include_path_check("${path}")
  if(IS_SYMLINK "${path}")
    file(READ_SYMLINK "${path}" current)
    if(current STREQUAL source)
      return()
    endif()
    file(REMOVE "${path}")
  elseif(IS_DIRECTORY "${path}")
    # The folder's entries were linked one by one before; removing it leaves their sources alone.
    file(REMOVE_RECURSE "${path}")
  endif()
  get_filename_component(parent "${path}" DIRECTORY)
  file(MAKE_DIRECTORY "${parent}")
  file(CREATE_LINK "${source}" "${path}" SYMBOLIC)
endfunction()

# riposte_tests(<name> <folder> [SHARDS n] [DEPS targets...])
# One test program per folder below tests/, registered with CTest as n shards: each shard is one
# process that runs every n-th case (GoogleTest's own sharding), so that a case does not pay for
# a sanitizer process of its own and the shards of a long program run side by side.
set(RIPOSTE_TEST_SHARDS 2 CACHE STRING "CTest shards of a test program that names none")
function(riposte_tests name folder)
  cmake_parse_arguments(ARG "" "SHARDS" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp")
  if(NOT sources)
    return()
  endif()
  if(NOT ARG_SHARDS)
    set(ARG_SHARDS ${RIPOSTE_TEST_SHARDS})
  endif()
  add_executable(${name} ${sources})
  riposte_unity_skips(${name})
  # The test program of a game library (tests/<folder> for src/<folder>) sees its internal headers.
  get_property(mirrored GLOBAL PROPERTY RIPOSTE_INTERNAL_OF_${folder})
  if(mirrored)
    riposte_internal_root(${name} ${mirrored})
  endif()
  # The test helpers by either spelling ("tests/support/x.h", "support/x.h"), and the helpers of
  # other test folders; the game's headers come with the libraries the program links.
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests")
  riposte_include_root(${name} tests PRIVATE)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} riposte_testsupport GTest::gmock GTest::gtest_main)
  riposte_precompile(${name} <gtest/gtest.h> <gmock/gmock.h>)
  # The game's keys from the shipped secrets file (tests/support/test_secrets.cpp), and the reset
  # of everything before each test (tests/support/reset_between_tests.cpp).
  target_link_options(${name} PRIVATE "LINKER:--undefined=riposte_test_secrets_anchor"
    "LINKER:--undefined=riposte_test_resets_anchor")
  math(EXPR last "${ARG_SHARDS} - 1")
  foreach(i RANGE ${last})
    add_test(NAME ${name}.${i} COMMAND ${name})
    set_tests_properties(${name}.${i} PROPERTIES LABELS ${name}
      ENVIRONMENT "RIPOSTE_SOURCE_DIR=${CMAKE_SOURCE_DIR};GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${i}")
  endforeach()
endfunction()

# riposte_bench(<name> <source> [DEPS targets...])
function(riposte_bench name source)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_executable(${name} ${source} ${CMAKE_SOURCE_DIR}/bench/support/bench_secrets.cpp)
  # A program that reaches the online services owns a set of them.
  if(ARG_DEPS MATCHES "riposte_(online|services|screens|game|runner)")
    target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/bench/support/bench_online_services.cpp)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark_main)
  riposte_include_root(${name} bench PRIVATE)
  # From the build, not __FILE__: a compiler cache with a shared base folder makes __FILE__ relative.
  target_compile_definitions(${name} PRIVATE RIPOSTE_ASSETS_DIR="${CMAKE_SOURCE_DIR}/assets")
endfunction()

# riposte_protocol_reference(): protoc-generated code of the protocol schema, built into the build
# tree. Only the cross-check tests and the codec benchmark use it; the game's wire codec is
# src/protocol/protocol_serializer.cpp.
function(riposte_protocol_reference)
  if(TARGET riposte_protocol_reference)
    return()
  endif()
  set(schema "${CMAKE_SOURCE_DIR}/src/protocol/schema")
  set(out "${CMAKE_BINARY_DIR}/protocol_reference")
  file(MAKE_DIRECTORY "${out}")
  add_library(riposte_protocol_reference STATIC "${schema}/session.proto" "${schema}/game.proto")
  protobuf_generate(TARGET riposte_protocol_reference LANGUAGE cpp APPEND_PATH
    IMPORT_DIRS "${schema}" PROTOC_OUT_DIR "${out}")
  target_include_directories(riposte_protocol_reference SYSTEM PUBLIC "${out}")
  target_link_libraries(riposte_protocol_reference PUBLIC protobuf::libprotobuf)
  target_compile_options(riposte_protocol_reference PRIVATE -w)
  # protoc's two files each define the same file-local tables: never one unit.
  set_target_properties(riposte_protocol_reference PROPERTIES UNITY_BUILD OFF)
endfunction()

# The sources a unity build compiles alone (RIPOSTE_UNITY): each defines a file-local name that
# another source of its batch defines too. A new clash is a compile error naming the file: rename
# the name, or add the file here.
include("${CMAKE_CURRENT_LIST_DIR}/UnitySkip.cmake")

# riposte_unity_skips(<target>): marks the target's sources of that list.
function(riposte_unity_skips target)
  get_target_property(sources ${target} SOURCES)
  get_target_property(dir ${target} SOURCE_DIR)
  foreach(source ${sources})
    if(source MATCHES "^\\$<")
      continue()
    endif()
    get_filename_component(absolute "${source}" ABSOLUTE BASE_DIR "${dir}")
    file(RELATIVE_PATH rel "${RIPOSTE_SOURCE_ROOT}" "${absolute}")
    if(rel IN_LIST RIPOSTE_UNITY_SKIP)
      set_source_files_properties("${absolute}" PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()
