kestrane_test_suite(catalog PkgConfig::PLIST)
