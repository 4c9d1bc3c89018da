# Helpers shared by every CMakeLists of the project.

# Strict warnings for the project's own code; third-party headers come in as SYSTEM.
function(slots_strict_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
  # GCC 12 reports impossible sizes and overlaps inside inlined std::string and
  # std::vector code at -O3 (its known -Wrestrict / -Wstringop-* false positives); they
  # stay warnings there instead of stopping an optimised build.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-error=restrict -Wno-error=stringop-overread
                                             -Wno-error=stringop-overflow)
  endif()
endfunction()

# In a fuzz build, the libraries holding the parsers report the edges they take, so
# libFuzzer steers by the code under test and not only by its own harness.
function(slots_fuzz_coverage target)
  if(SLOTS_FUZZ)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endfunction()

# A GoogleTest executable linked like every project test (game + engine + gtest_main),
# registered with ctest under the given label.
function(slots_add_test_executable name label)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE game engine GTest::gtest_main GTest::gmock)
  slots_strict_warnings(${name})
  target_compile_definitions(${name} PRIVATE SLOTS_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                             SLOTS_ASSET_DIR="${SLOTS_ASSET_DIR}"
                                             SLOTS_BIN_DIR="${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES LABELS ${label} WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  if(TARGET assets_all)
    add_dependencies(${name} assets_all)
  endif()
endfunction()

# The command line that starts an executable target of this build, as a list: the target's
# file, behind the emulator in a cross build. Tests that start a built program themselves
# (through a shell or a CMake script) run it this way.
function(slots_target_command out target)
  set(${out} ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:${target}> PARENT_SCOPE)
endfunction()

# Defines NAME on a test executable as the shell command line that starts an executable
# target of this build (behind the emulator in a cross build), for tests that run it.
function(slots_define_target_command test_target name target)
  slots_target_command(command ${target})
  list(JOIN command " " shell_command)
  target_compile_definitions(${test_target} PRIVATE ${name}="${shell_command}")
endfunction()
