kestrane_test_suite(symbols kestrane_symbols)
# The pictures of every symbol go into the build folder, never into the sources.
target_compile_definitions(symbols_tests PRIVATE KESTRANE_SYMBOLS_OUTPUT="${PROJECT_BINARY_DIR}/symbols")
