kestrane_test_suite(desktop kestrane_desktop)
# The fake portal is a Qt D-Bus object defined in the test.
set_target_properties(desktop_tests PROPERTIES AUTOMOC ON)
