# The grid view and its layers, in a program of their own: widgets need a QApplication, which
# must be the first application object of its process (the app suite makes QGuiApplications).
kestrane_test_suite(grid KestraneApp)

# A grid shown under a real X server and read from outside over the AT-SPI bus.
add_executable(kestrane_grid_accessibility_probe ${CMAKE_CURRENT_LIST_DIR}/probes/GridAccessibilityProbe.cpp)
target_link_libraries(kestrane_grid_accessibility_probe PRIVATE KestraneApp kestrane_test_support)
kestrane_precompiled_headers(kestrane_grid_accessibility_probe tests)
kestrane_warnings(kestrane_grid_accessibility_probe)
target_compile_definitions(grid_tests PRIVATE
  KESTRANE_GRID_ACCESSIBILITY_PROBE="$<TARGET_FILE:kestrane_grid_accessibility_probe>"
  KESTRANE_GRID_ACCESSIBILITY_CHECK="${CMAKE_CURRENT_LIST_DIR}/probes/accessibility-bus-check.sh"
  KESTRANE_GRID_ACCESSIBILITY_READER="${CMAKE_CURRENT_LIST_DIR}/probes/read-grid-accessibility.py")
add_dependencies(grid_tests kestrane_grid_accessibility_probe)
