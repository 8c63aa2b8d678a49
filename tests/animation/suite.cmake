kestrane_test_suite(animation kestrane_animation)
# Pictures to look at go into the build folder, never into the sources.
target_compile_definitions(animation_tests PRIVATE
  KESTRANE_ANIMATION_OUTPUT="${PROJECT_BINARY_DIR}/animation-pictures")
