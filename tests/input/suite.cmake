# Scroll gestures from wheel events and XInput 2's smooth-scroll valuators.
kestrane_test_suite(input kestrane_input)
