# Folder watching and the mount table: the watcher's tests use real inotify with bounded waits.
kestrane_test_suite(filesystem kestrane_filesystem)
