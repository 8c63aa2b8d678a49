# The launcher's classes live in Kestrane/, which has no library of its own on this branch yet:
# the suite builds the ones it tests from their sources.
kestrane_test_suite(launcher kestrane_animation)
target_sources(launcher_tests PRIVATE ${CMAKE_SOURCE_DIR}/Kestrane/TransitionController.cpp)
