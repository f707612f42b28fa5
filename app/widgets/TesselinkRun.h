#pragma once
// The windowed program from start to end: the display check, the
// application object's start-up and run, the end of all work, and the
// exit code. main() is this one call.
int RunTesselink(int argc, char** argv);
