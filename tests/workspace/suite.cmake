kestrane_test_suite(workspace kestrane_workspace PkgConfig::PLIST)

# The uninstaller's file operations as a program of their own: run as another user (setpriv)
# and over mounted volumes by the verdict table and the Trash checker.
add_executable(kestrane_uninstall_probe ${CMAKE_CURRENT_LIST_DIR}/probes/UninstallProbe.cpp)
target_link_libraries(kestrane_uninstall_probe PRIVATE KestraneCore_uninstall kestrane_workspace)
kestrane_warnings(kestrane_uninstall_probe)
target_link_libraries(workspace_tests PRIVATE KestraneCore_uninstall)
target_compile_definitions(workspace_tests PRIVATE KESTRANE_UNINSTALL_PROBE="$<TARGET_FILE:kestrane_uninstall_probe>")
add_dependencies(workspace_tests kestrane_uninstall_probe)

# A black-box check of the Trash as GIO and the file managers lay it out, in Python: the home Trash
# (with GIO's own items alongside), then volumes mounted for the purpose (root only).
find_package(Python3 COMPONENTS Interpreter)
if(Python3_Interpreter_FOUND)
  foreach(_case home gio volume)
    add_test(NAME workspace.TrashChecker.${_case}
             COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/trash_check.py
                     --probe $<TARGET_FILE:kestrane_uninstall_probe> ${_case})
    set_tests_properties(workspace.TrashChecker.${_case} PROPERTIES SKIP_RETURN_CODE 77 ENVIRONMENT "LC_ALL=C.UTF-8")
  endforeach()
  # A few rounds of the kill and exchange races; the long runs are by hand (see the script).
  add_test(NAME workspace.TrashRaces.kill
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/trash_races.py
                   --probe $<TARGET_FILE:kestrane_uninstall_probe> --runs 5 --items 30 kill)
  add_test(NAME workspace.TrashRaces.exchange
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/trash_races.py
                   --probe $<TARGET_FILE:kestrane_uninstall_probe> --runs 15 exchange)
  set_tests_properties(workspace.TrashRaces.kill workspace.TrashRaces.exchange
                       PROPERTIES SKIP_RETURN_CODE 77 ENVIRONMENT "LC_ALL=C.UTF-8")
endif()
# It uses the launch namespace whole, as the bundle launch's test uses its own: not in one batch.
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/DesktopLaunchTest.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
