kestrane_test_suite(app KestraneApp SQLite::SQLite3)

# A separate process per Log test: the flag is read once per process, and standard error
# and the launch arguments are the process's own.
add_executable(kestrane_log_probe ${CMAKE_CURRENT_LIST_DIR}/probes/LogProbe.cpp)
target_link_libraries(kestrane_log_probe PRIVATE KestraneApp)
kestrane_precompiled_headers(kestrane_log_probe widgets)
kestrane_warnings(kestrane_log_probe)
target_compile_definitions(app_tests PRIVATE KESTRANE_LOG_PROBE="$<TARGET_FILE:kestrane_log_probe>")
add_dependencies(app_tests kestrane_log_probe)

# Preferences in processes of their own: the shared instance reads the standard domain, the
# log its flag once per process, and writers in several processes share one domain file.
add_executable(kestrane_preferences_probe ${CMAKE_CURRENT_LIST_DIR}/probes/PreferencesProbe.cpp)
target_link_libraries(kestrane_preferences_probe PRIVATE KestraneApp)
kestrane_precompiled_headers(kestrane_preferences_probe widgets)
kestrane_warnings(kestrane_preferences_probe)
target_compile_definitions(app_tests PRIVATE KESTRANE_PREFERENCES_PROBE="$<TARGET_FILE:kestrane_preferences_probe>")
add_dependencies(app_tests kestrane_preferences_probe)
