# Test executables, one call each:
#
#   theo_test(<name> SOURCES <file>... [LIBS <target>...] [DEFINITIONS <definition>...]
#             [DEPENDS <target>...] [DISCOVERY_TIMEOUT <seconds>]
#             [PROPERTIES <property> <value>...])
#
# builds <name> from its sources with our warnings, links LIBS and then GoogleTest with its
# main, builds the DEPENDS targets (programs the test runs) first, and registers each of its
# cases with ctest. DISCOVERY_TIMEOUT and PROPERTIES go to gtest_discover_tests as they stand:
# a test that loads scenes before its main needs a longer discovery, and labels, timeouts and
# RUN_SERIAL go on every case.
#
#   theo_content_test(<name> ...)
#
# the same for a test that reads the baked content: it finds it at THEO_CONTENT_DIR, and the
# content is baked before the test is built.
function(theo_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "DISCOVERY_TIMEOUT"
                        "SOURCES;LIBS;DEFINITIONS;DEPENDS;PROPERTIES")
  if(arg_UNPARSED_ARGUMENTS OR NOT arg_SOURCES)
    message(FATAL_ERROR "theo_test(${name}) needs SOURCES and takes only LIBS, DEFINITIONS, "
                        "DEPENDS, DISCOVERY_TIMEOUT and PROPERTIES besides; "
                        "left over: ${arg_UNPARSED_ARGUMENTS}")
  endif()
  add_executable(${name} ${arg_SOURCES})
  theo_target(${name})
  target_link_libraries(${name} PRIVATE ${arg_LIBS} GTest::gtest GTest::gtest_main)
  if(arg_DEFINITIONS)
    target_compile_definitions(${name} PRIVATE ${arg_DEFINITIONS})
  endif()
  if(arg_DEPENDS)
    add_dependencies(${name} ${arg_DEPENDS})
  endif()
  set(discover)
  if(arg_DISCOVERY_TIMEOUT)
    list(APPEND discover DISCOVERY_TIMEOUT ${arg_DISCOVERY_TIMEOUT})
  endif()
  if(arg_PROPERTIES)
    list(APPEND discover PROPERTIES ${arg_PROPERTIES})
  endif()
  gtest_discover_tests(${name} ${discover})
endfunction()

function(theo_content_test name)
  theo_test(${name} ${ARGN})
  target_compile_definitions(${name} PRIVATE THEO_CONTENT_DIR="${CMAKE_BINARY_DIR}/content")
  add_dependencies(${name} theo_content)
endfunction()
