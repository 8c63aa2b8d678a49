# The hot corner, the Launchpad key, the global shortcut and the gesture hint: their rules
# offscreen with fake grabs and injected pointers and clocks, and the real grabs under Xvfb
# through a probe program that the tests drive with XTEST from a connection of their own.
find_package(Qt6 6.4 REQUIRED COMPONENTS Test)
pkg_check_modules(TRIGGERS_TEST_XCB REQUIRED IMPORTED_TARGET xcb xcb-xtest)
kestrane_test_suite(triggers KestraneApp Qt6::Test PkgConfig::TRIGGERS_TEST_XCB)
target_include_directories(triggers_tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)

add_executable(kestrane_triggers_probe ${CMAKE_CURRENT_LIST_DIR}/probe/TriggersProbe.cpp)
target_link_libraries(kestrane_triggers_probe PRIVATE KestraneApp)
kestrane_precompiled_headers(kestrane_triggers_probe widgets)
kestrane_warnings(kestrane_triggers_probe)
target_compile_definitions(triggers_tests PRIVATE KESTRANE_TRIGGERS_PROBE="$<TARGET_FILE:kestrane_triggers_probe>")
add_dependencies(triggers_tests kestrane_triggers_probe)
# Pictures of the gesture hint to look at go into the build folder, never into the sources.
target_compile_definitions(triggers_tests PRIVATE KESTRANE_TRIGGERS_OUTPUT="${PROJECT_BINARY_DIR}/triggers-pictures")

# The gesture hint shown under a real X server and read from outside over the AT-SPI bus, with
# the grid's check (an X server, a session bus with the AT-SPI bus, the probe and a reader).
add_executable(kestrane_gesture_hint_probe ${CMAKE_CURRENT_LIST_DIR}/probes/GestureHintAccessibilityProbe.cpp)
target_link_libraries(kestrane_gesture_hint_probe PRIVATE KestraneApp)
kestrane_precompiled_headers(kestrane_gesture_hint_probe widgets)
kestrane_warnings(kestrane_gesture_hint_probe)
target_compile_definitions(triggers_tests PRIVATE
  KESTRANE_GESTURE_HINT_PROBE="$<TARGET_FILE:kestrane_gesture_hint_probe>"
  KESTRANE_ACCESSIBILITY_CHECK="${CMAKE_CURRENT_LIST_DIR}/../grid/probes/accessibility-bus-check.sh"
  KESTRANE_GESTURE_HINT_READER="${CMAKE_CURRENT_LIST_DIR}/probes/read-gesture-hint-accessibility.py")
add_dependencies(triggers_tests kestrane_gesture_hint_probe)
