# The application shell: start-up, the single instance and the coordinator, with a widget
# application of their own (offscreen).
find_package(nlohmann_json REQUIRED)
kestrane_test_suite(shell KestraneApp nlohmann_json::nlohmann_json Qt6::Test)
