# The built program, run from outside on a real X server (see the test's header).
find_package(nlohmann_json REQUIRED)
kestrane_test_suite(program KestraneApp nlohmann_json::nlohmann_json)
target_compile_definitions(program_tests PRIVATE KESTRANE_PROGRAM="$<TARGET_FILE:kestrane>")
add_dependencies(program_tests kestrane)
