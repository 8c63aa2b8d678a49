# The pinch trigger and the multitouch bridge beneath it: touchpads stand in as pipes and
# fixture sysfs folders; the trigger's launcher, bridge, queue and timers are fakes. One test
# looks for a real touchpad and says why it skips when there is none it may read.
kestrane_test_suite(pinch KestraneApp Qt6::Test)
