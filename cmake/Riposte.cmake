# riposte_library(<name> <folder> [DEPS targets...] [EXCLUDE subfolders...])
# One static library per folder; the sources are every .cpp below the folder.
# A folder with no sources yet is an interface library, so its dependents link already.
# EXCLUDE names subfolders that are libraries of their own (a lower layer of the same subsystem).
function(riposte_library name folder)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${folder}/*.cpp")
  foreach(sub ${ARG_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${sub}/")
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}" "${CMAKE_SOURCE_DIR}/src")
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${CMAKE_SOURCE_DIR}" "${CMAKE_SOURCE_DIR}/src")
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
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
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests")
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} riposte_testsupport GTest::gmock GTest::gtest_main)
  # The game's keys from the shipped secrets file (tests/support/test_secrets.cpp).
  target_link_options(${name} PRIVATE "LINKER:--undefined=riposte_test_secrets_anchor")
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
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark_main)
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
endfunction()
