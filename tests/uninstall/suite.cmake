# The uninstaller: its model, its sheet (offscreen, with pictures), the flow with fakes of the
# workspace, /proc and the launcher, and the running-app test over a made-up /proc.
kestrane_test_suite(uninstall KestraneApp Qt6::Test)
