// The windowed program. Its application folder is the current directory:
// ./run starts it from the assembled application folder.
#include "app/widgets/TesselinkRun.h"

int main(int argc, char** argv) { return RunTesselink(argc, argv); }
