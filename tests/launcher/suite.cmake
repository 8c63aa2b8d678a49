find_package(Qt6 6.4 REQUIRED COMPONENTS Test)
kestrane_test_suite(launcher KestraneApp Qt6::Test)

# Puts the launcher on an X server (the black-box test drives it from outside) or renders it
# into PNG files; see its header.
add_executable(kestrane_launcher_probe ${CMAKE_CURRENT_LIST_DIR}/probe/LauncherProbe.cpp)
target_include_directories(kestrane_launcher_probe PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../support)
target_link_libraries(kestrane_launcher_probe PRIVATE KestraneApp kestrane_test_support)
kestrane_precompiled_headers(kestrane_launcher_probe tests)
kestrane_warnings(kestrane_launcher_probe)
target_compile_definitions(launcher_tests PRIVATE KESTRANE_LAUNCHER_PROBE="$<TARGET_FILE:kestrane_launcher_probe>")
add_dependencies(launcher_tests kestrane_launcher_probe)

# Renders an open folder and the rename field into PNG files, to look at; see its header.
add_executable(kestrane_folder_probe ${CMAKE_CURRENT_LIST_DIR}/probe/FolderProbe.cpp)
target_include_directories(kestrane_folder_probe PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../support)
target_link_libraries(kestrane_folder_probe PRIVATE KestraneApp kestrane_test_support)
kestrane_precompiled_headers(kestrane_folder_probe tests)
kestrane_warnings(kestrane_folder_probe)
