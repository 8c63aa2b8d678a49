# The settings window: its model, the login item, the window and its tabs, and the five panes,
# with a widget application of their own (offscreen).
kestrane_test_suite(settings KestraneApp Qt6::Test Qt6::DBus)
