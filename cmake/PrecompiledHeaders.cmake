# Precompiled headers. Most of the build's time goes into reading the same standard library, Qt and
# GoogleTest headers again for every file (scripts/build-steps.py shows it), so each library and
# test program takes them precompiled. They are compiled once per layer, by a small target of the
# layer's own (std, gui, widgets, tests), and every library of the layer reuses them: one
# precompiled header for Qt's widgets serves all of Kestrane/, instead of one a library.
#
# A precompiled header is only used by a compile with the same options and at least its macros;
# -Winvalid-pch (which CMake adds) turns any mismatch into a warning, so into an error in CI.
#
# Off with a compiler launcher (ccache caches no compile that uses one unless its sloppiness
# allows it) and in the fuzz build (clang's checks of the macros are stricter).
if(CMAKE_CXX_COMPILER_LAUNCHER OR KESTRANE_FUZZ)
  set(_pch_default OFF)
else()
  set(_pch_default ON)
endif()
option(KESTRANE_PRECOMPILED_HEADERS "Precompile the standard, Qt and test headers once per layer" ${_pch_default})

# The headers most files of a layer include, each layer adding to the one below. Only what the
# layer may use: no Qt below the platform's Qt libraries, no widgets below the animation layer.
set(KESTRANE_PCH_STD <algorithm> <array> <chrono> <cmath> <cstddef> <cstdint> <cstdlib> <filesystem>
  <functional> <map> <memory> <mutex> <optional> <set> <string> <string_view> <unordered_map> <utility>
  <vector>)
set(KESTRANE_PCH_GUI ${KESTRANE_PCH_STD} <QByteArray> <QColor> <QCoreApplication> <QFont> <QGuiApplication>
  <QImage> <QObject> <QPainter> <QPainterPath> <QPointer> <QRectF> <QScreen> <QString> <QThread> <QTimer>
  <QWindow>)
set(KESTRANE_PCH_WIDGETS ${KESTRANE_PCH_GUI} <QApplication> <QKeyEvent> <QLabel> <QMenu> <QMessageBox>
  <QMouseEvent> <QPushButton> <QWidget>)
# The tests' own: the standard library and GoogleTest only. Many suites test plain logic, and a
# compile that loads a precompiled header pays for all of it (Qt's widgets would triple it).
set(KESTRANE_PCH_TESTS ${KESTRANE_PCH_STD} <gtest/gtest.h>)

# The target that compiles a layer's headers: one empty file with the project's options, linked
# with what gives the layer's macros (QT_GUI_LIB, ...), which its users must define as well.
function(kestrane_precompiled_headers_layer layer)
  if(NOT KESTRANE_PRECOMPILED_HEADERS)
    return()
  endif()
  string(TOUPPER ${layer} _upper)
  set(_source ${PROJECT_BINARY_DIR}/precompiled/${layer}.cpp)
  if(NOT EXISTS ${_source})
    file(WRITE ${_source} "// The precompiled headers of the ${layer} layer are made with this file's options.\n")
  endif()
  add_library(kestrane_pch_${layer} OBJECT ${_source})
  target_compile_features(kestrane_pch_${layer} PUBLIC cxx_std_20)
  target_link_libraries(kestrane_pch_${layer} PRIVATE ${ARGN})
  kestrane_warnings(kestrane_pch_${layer})
  target_precompile_headers(kestrane_pch_${layer} PRIVATE ${KESTRANE_PCH_${_upper}})
endfunction()

# Makes `target` use the precompiled headers of `layer` (std, gui, widgets or tests). Not for a
# target whose options differ from the layer's: kestrane_desktop (GIO adds -pthread) and
# MultitouchBridge (Qt's core alone) compile without.
function(kestrane_precompiled_headers target layer)
  if(NOT KESTRANE_PRECOMPILED_HEADERS)
    return()
  endif()
  target_precompile_headers(${target} REUSE_FROM kestrane_pch_${layer})
endfunction()

kestrane_precompiled_headers_layer(std)
kestrane_precompiled_headers_layer(gui Qt6::Gui)
kestrane_precompiled_headers_layer(widgets Qt6::Widgets Qt6::Gui)
