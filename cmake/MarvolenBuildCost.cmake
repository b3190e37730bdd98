# What a build costs per line: Qt's headers precompiled once for the libraries of the same Qt modules, the
# debug information kept out of the links, a faster linker where the system has one, and the files
# of a library or test program compiled a few at a time (a unity build).

option(MARVOLEN_PCH "Precompile the Qt headers once for the libraries of the same Qt modules" ON)
# The debug information of every object goes into a .dwo file beside it, which the linker
# never reads: a test program links in a fraction of the time, and gdb still finds it all.
option(MARVOLEN_SPLIT_DWARF "Keep the debug information out of the links (-gsplit-dwarf)" ON)

# Without debug information (CI, whose programs only the tests run) an object compiles in about a
# third less CPU time.
option(MARVOLEN_DEBUG_INFO "Debug information in the Debug and RelWithDebInfo builds" ON)
if(NOT MARVOLEN_DEBUG_INFO)
  foreach(_config DEBUG RELWITHDEBINFO)
    string(REGEX REPLACE "(^| )-g[^ ]*" "" CMAKE_CXX_FLAGS_${_config} "${CMAKE_CXX_FLAGS_${_config}}")
  endforeach()
endif()

if(MARVOLEN_DEBUG_INFO AND MARVOLEN_SPLIT_DWARF AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options($<$<CONFIG:Debug,RelWithDebInfo>:-gsplit-dwarf>)
endif()

# Most of a file's compile time is its headers (Qt, gtest, the project's own): compiled in batches,
# a library's or test program's files read them once per batch. On by default so that a name that
# two files of a batch both define fails every build, not only CI's.
option(MARVOLEN_UNITY "Compile each library's and test program's files in batches" ON)
set(MARVOLEN_UNITY_BATCH 16 CACHE STRING "Files per batch of a unity build")
# A test file is mostly headers (gtest's, Qt's, those of what it tests) compiled at -O0, and its
# names are in a namespace of its own: a test program's batches are larger.
set(MARVOLEN_UNITY_TEST_BATCH 32 CACHE STRING "Files per batch of a test program's unity build")

# marvolen_unity(target [batch]): MARVOLEN_UNITY_BATCH files per batch unless `batch` is given.
function(marvolen_unity target)
  set(_batch ${MARVOLEN_UNITY_BATCH})
  if(ARGC GREATER 1)
    set(_batch ${ARGV1})
  endif()
  if(MARVOLEN_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${_batch})
    # gcc takes every file after the first of a batch for a header, and warns of a test fixture in
    # an anonymous namespace as though a header declared it.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# lld, then gold, where the compiler can use one; the system's default linker otherwise.
include(CheckLinkerFlag)
check_linker_flag(CXX "-fuse-ld=lld" MARVOLEN_HAS_LLD)
if(MARVOLEN_HAS_LLD)
  add_link_options(-fuse-ld=lld)
else()
  check_linker_flag(CXX "-fuse-ld=gold" MARVOLEN_HAS_GOLD)
  if(MARVOLEN_HAS_GOLD)
    add_link_options(-fuse-ld=gold)
  endif()
endif()

# ccache keeps serving objects built with a precompiled header (its time macros and defines), and
# keeps the hashes of the files it has read by their inode: a hit otherwise hashes the 200 MB
# precompiled header and every Qt header again, seconds of CPU for each object.
if(CCACHE_PROGRAM)
  set(_ccache_env "CCACHE_INODECACHE=true")
  if(MARVOLEN_PCH)
    list(APPEND _ccache_env "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime")
  endif()
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env ${_ccache_env} ${CCACHE_PROGRAM})
endif()

# The Qt headers that most files of the project include, by the Qt module they come from.
set(MARVOLEN_PCH_Core <QString> <QStringList> <QList> <QVariant> <QVariantList> <QHash> <QMap> <QSet>
    <QByteArray> <QDate> <QDateTime> <QObject> <QPointer> <QRegularExpression> <QFile> <QDir> <QFileInfo>
    <QTimer> <QCoreApplication> <QLocale> <functional> <memory> <optional> <vector>)
set(MARVOLEN_PCH_Gui <QColor> <QFont> <QImage> <QPixmap> <QPainter> <QKeyEvent>)
set(MARVOLEN_PCH_Sql <QSqlDatabase> <QSqlQuery> <QSqlError> <QSqlRecord>)
set(MARVOLEN_PCH_Widgets <QWidget> <QApplication> <QDialog> <QLabel> <QPushButton> <QLineEdit> <QComboBox>
    <QCheckBox> <QGroupBox> <QRadioButton> <QMdiArea> <QMdiSubWindow> <QMenu> <QAction> <QHeaderView>)
set(MARVOLEN_PCH_Test <QTest> <gtest/gtest.h>)

# The Qt modules (Core, Gui, Sql, Widgets, Test) that `target` links, directly or through the
# project's libraries.
function(_marvolen_qt_de target out)
  set(_qt "")
  set(_pendentes ${target})
  set(_vistos "")
  while(_pendentes)
    list(POP_FRONT _pendentes _t)
    if(_t IN_LIST _vistos OR NOT TARGET ${_t})
      continue()
    endif()
    list(APPEND _vistos ${_t})
    if(_t MATCHES "^Qt6::(Core|Gui|Sql|Widgets|Test)$")
      list(APPEND _qt ${CMAKE_MATCH_1})
      continue()
    endif()
    if(_t MATCHES "^GTest::")
      list(APPEND _qt GTest)
      continue()
    endif()
    get_target_property(_tipo ${_t} TYPE)
    if(_tipo STREQUAL "INTERFACE_LIBRARY" OR NOT _t MATCHES "^marvolen")
      continue()
    endif()
    get_target_property(_libs ${_t} LINK_LIBRARIES)
    if(_libs)
      list(APPEND _pendentes ${_libs})
    endif()
  endwhile()
  set(${out} ${_qt} PARENT_SCOPE)
endfunction()

# Precompiles, for `target`, the headers of the Qt modules it links. The header is made once for
# each set of modules, by a target of its own (marvolen_pch_<modules>) that links only those modules,
# and every library of that set reuses it: its Qt defines (QT_<MODULE>_LIB) are those of each user
# less the modules its headers do not include, which gcc accepts (-Winvalid-pch and -Werror would
# fail the build if it did not).
function(marvolen_pch target)
  if(NOT MARVOLEN_PCH)
    return()
  endif()
  _marvolen_qt_de(${target} _qt)
  set(_cabecalhos "")
  set(_modulos "")
  foreach(_m Core Gui Sql Widgets)
    if(_m IN_LIST _qt)
      list(APPEND _cabecalhos ${MARVOLEN_PCH_${_m}})
      list(APPEND _modulos ${_m})
    endif()
  endforeach()
  set(_libs ${_modulos})
  list(TRANSFORM _libs PREPEND Qt6::)
  if("Test" IN_LIST _qt AND "GTest" IN_LIST _qt)
    list(APPEND _cabecalhos ${MARVOLEN_PCH_Test})
    list(APPEND _modulos Test)
    list(APPEND _libs Qt6::Test GTest::gtest)
  endif()
  if(NOT _cabecalhos)
    return()
  endif()
  list(JOIN _modulos "_" _chave)
  set(_pch marvolen_pch_${_chave})
  if(NOT TARGET ${_pch})
    set(_vazio ${PROJECT_BINARY_DIR}/marvolen_pch/${_chave}.cpp)
    file(CONFIGURE OUTPUT ${_vazio} CONTENT "// The precompiled header's own object.\n")
    add_library(${_pch} OBJECT ${_vazio})
    target_link_libraries(${_pch} PRIVATE ${_libs})
    set_target_properties(${_pch} PROPERTIES AUTOMOC OFF)
    target_precompile_headers(${_pch} PRIVATE ${_cabecalhos})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${_pch})
endfunction()
