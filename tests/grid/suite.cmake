# The grid view and its layers, in a program of their own: widgets need a QApplication, which
# must be the first application object of its process (the app suite makes QGuiApplications).
kestrane_test_suite(grid KestraneApp)
