kestrane_test_suite(workspace kestrane_workspace PkgConfig::PLIST)
