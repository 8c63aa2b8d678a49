# The built program, run from outside on a real X server (see the test's header).
find_package(nlohmann_json REQUIRED)
# A tray's selection is taken on the test's own X connection.
pkg_check_modules(PROGRAM_XCB REQUIRED IMPORTED_TARGET xcb)
kestrane_test_suite(program KestraneApp nlohmann_json::nlohmann_json PkgConfig::PROGRAM_XCB)
target_compile_definitions(program_tests PRIVATE KESTRANE_PROGRAM="$<TARGET_FILE:kestrane>")
# What runs once `kestrane` has started it (a first start), beside it.
target_compile_definitions(program_tests PRIVATE KESTRANE_FULL_PROGRAM="$<TARGET_FILE:kestrane_program>")
add_dependencies(program_tests kestrane)
# An installed copy is made from this build with cmake --install.
target_compile_definitions(program_tests PRIVATE KESTRANE_BUILD_DIR="${PROJECT_BINARY_DIR}"
  KESTRANE_CMAKE="${CMAKE_COMMAND}")

# The portal's light or dark setting, to see the program in both.
add_executable(kestrane_fake_portal ${CMAKE_CURRENT_LIST_DIR}/probes/FakePortal.cpp)
target_link_libraries(kestrane_fake_portal PRIVATE Qt6::DBus)
kestrane_warnings(kestrane_fake_portal)
add_dependencies(program_tests kestrane_fake_portal)
# The menus' texts in each language, as the translators left them.
target_compile_definitions(program_tests PRIVATE KESTRANE_TRANSLATIONS="${PROJECT_SOURCE_DIR}/resources/translations")
# The accessibility events' listener is a Qt object defined in the test.
set_target_properties(program_tests PROPERTIES AUTOMOC ON)
