# The old launcher's database import; the tests build their fixture databases with SQLite.
kestrane_test_suite(launchpad SQLite::SQLite3)
