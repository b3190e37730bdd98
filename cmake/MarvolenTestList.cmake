# Run after a test executable is built: lists its cases and writes the CTest entries. With POOLED
# "ALL" the whole executable is one entry ("<prefix>all"); a suite named in POOLED runs as one entry
# in one process; every other case runs alone in its own process. A pooled name that matches no suite is an error, so a
# renamed fixture cannot silently drop out of the run.
#   -D EXE= -D PREFIX= -D POOLED= -D OUTPUT= -D ENVIRONMENT= -D TIMEOUT=
cmake_minimum_required(VERSION 3.25)
string(REPLACE "," ";" POOLED "${POOLED}")
execute_process(COMMAND "${EXE}" --gtest_list_tests
  OUTPUT_VARIABLE _listing RESULT_VARIABLE _rc TIMEOUT ${TIMEOUT})
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "${EXE} --gtest_list_tests failed (${_rc}):\n${_listing}")
endif()

string(REPLACE ";" "\\;" _listing "${_listing}")
string(REPLACE "\n" ";" _lines "${_listing}")
set(_out "")
set(_suite "")
set(_seen "")
set(_pooled_suites "")

macro(_entry name filter)
  string(APPEND _out "add_test([==[${PREFIX}${name}]==] \"${EXE}\" [==[--gtest_filter=${filter}]==])\n")
  string(APPEND _out "set_tests_properties([==[${PREFIX}${name}]==] PROPERTIES ENVIRONMENT [==[${ENVIRONMENT}]==])\n")
endmacro()

if(POOLED STREQUAL "ALL")
  _entry("all" "*")
  file(WRITE "${OUTPUT}" "${_out}")
  return()
endif()

foreach(_line IN LISTS _lines)
  string(REGEX REPLACE " *#.*$" "" _line "${_line}")
  if(_line STREQUAL "")
    continue()
  endif()
  if(NOT _line MATCHES "^ ")
    string(REGEX REPLACE "\\.$" "" _suite "${_line}")
    # The fixture's own name: without an instantiation prefix or a type index.
    string(REGEX REPLACE "^.*/" "" _bare "${_suite}")
    string(REGEX REPLACE "/[0-9]+$" "" _bare "${_bare}")
    if(NOT _suite MATCHES "/")
      set(_bare "${_suite}")
    endif()
    list(APPEND _seen "${_bare}")
    set(_pool OFF)
    if("${_bare}" IN_LIST POOLED)
      set(_pool ON)
      _entry("${_suite}" "${_suite}.*")
    endif()
  elseif(NOT _pool AND NOT _suite MATCHES "^DISABLED_")
    # A disabled suite is run on purpose by a test of its own (the fuzz seeds), never here.
    string(STRIP "${_line}" _case)
    _entry("${_suite}.${_case}" "${_suite}.${_case}")
  endif()
endforeach()

foreach(_name IN LISTS POOLED)
  if(NOT "${_name}" IN_LIST _seen)
    message(FATAL_ERROR "${EXE}: pooled suite ${_name} has no tests")
  endif()
endforeach()
file(WRITE "${OUTPUT}" "${_out}")
