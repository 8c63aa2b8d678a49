# Touch frames, the pinch recogniser, the contact records and the evdev frame assembler: pure,
# fed from tables and from evemu recordings under tests/fixtures/evemu.
kestrane_test_suite(gesture ZezavorEda MultitouchBridge)
