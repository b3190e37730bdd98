# One static library per source folder: every .cpp of the folder belongs to it. DEPENDS are the
# libraries its headers need (users get them too); PRIVATE the ones only its .cpp files use.
function(marvolen_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;PRIVATE" ${ARGN})
  file(GLOB _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${_sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS} PRIVATE ${ARG_PRIVATE})
  # The cipher classes keep the published algorithms' own names, shadowing included.
  if(CMAKE_CURRENT_SOURCE_DIR STREQUAL "${PROJECT_SOURCE_DIR}/src/crypto")
    target_compile_options(${name} PRIVATE -Wno-shadow)
  endif()
  marvolen_pch(${name})
  marvolen_unity(${name})
endfunction()

# One test executable per test folder, run by CTest. Database and widget tests run in groups of up
# to sixteen cases of a suite, one process and one CTest entry per group: a process's start (Qt's
# dynamic linking, the QApplication, the test server's check and its upkeep session) cost more
# than most cases. Each case still ends as its own process would have (TestState::installIsolation
# fails one that leaves a window or a session open and puts the context back). The suites named in
# ALONE get a process per case: long cases, or ones that need a fresh process. Pure computations:
# the suites named in POOLED run as one process per suite, and POOLED ALL makes the whole
# executable one entry (<name>.all). The suites named in NUMEROS write or read a number with the
# program's regional settings: their entries carry the label "numeros", which the further desktop
# shapes of tools/run-tests run, and every other entry fails at such a number (MarvolenTestList).
# CTest names are prefixed by the executable (`ctest -R test_crypto`).
function(marvolen_tests name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;POOLED;ALONE;NUMEROS" ${ARGN})
  file(GLOB _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_executable(${name} ${_sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} marvolen_testsupport GTest::gtest GTest::gmock)
  # The test bodies unoptimised (the libraries under test keep the build's level): a test file
  # compiles in about a sixth less CPU time, and its run is the server's and the libraries' work.
  target_compile_options(${name} PRIVATE -O0)
  marvolen_pch(${name})
  marvolen_unity(${name} ${MARVOLEN_UNITY_TEST_BATCH})
  set(_list "${CMAKE_CURRENT_BINARY_DIR}/${name}_tests.cmake")
  string(REPLACE ";" "," _pooled "${ARG_POOLED}")
  string(REPLACE ";" "," _alone "${ARG_ALONE}")
  string(REPLACE ";" "," _num "${ARG_NUMEROS}")
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
            ${CMAKE_COMMAND} "-DEXE=$<TARGET_FILE:${name}>" "-DPREFIX=${name}." "-DPOOLED=${_pooled}" "-DALONE=${_alone}" "-DNUMEROS=${_num}" -DGROUP=16
            "-DOUTPUT=${_list}" "-DENVIRONMENT=QT_QPA_PLATFORM=offscreen" -DTIMEOUT=60
            -P ${PROJECT_SOURCE_DIR}/cmake/MarvolenTestList.cmake
    BYPRODUCTS ${_list}
    VERBATIM)
  # A change of the listing script lists again.
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/cmake/MarvolenTestList.cmake)
  set(_include "${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake")
  file(WRITE "${_include}"
    "if(EXISTS \"${_list}\")\n  include(\"${_list}\")\nelse()\n  add_test(${name}_NOT_BUILT ${name}_NOT_BUILT)\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${_include}")
endfunction()
