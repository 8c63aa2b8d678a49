/*
 * Passes the command line to AppDelegate::main and exits with its result.
 */
#include "Kestrane/shell/AppDelegate.h"

int main(int argc, char** argv) { return kestrane::AppDelegate::main(argc, argv); }
