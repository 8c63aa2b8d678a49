/*
 * Starts the program; AppDelegate's result becomes the exit code.
 */
#include "Kestrane/AppDelegate.h"

int main(int argc, char** argv) { return kestrane::AppDelegate::main(argc, argv); }
