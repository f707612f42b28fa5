#pragma once
// What tesselink-cli returns, for every command (the manual page lists them;
// an interrupted run dies by its signal instead).
namespace tl {

constexpr int kExitDone = 0;           // everything asked for was done
constexpr int kExitRunFailed = 1;      // a conversion or a rip failed
constexpr int kExitBadEntry = 2;       // a file of the batch could not be planned
constexpr int kExitUsage = 64;         // bad arguments
constexpr int kExitNoInput = 66;       // a missing input file, device or image
constexpr int kExitNoWorkFolder = 73;  // no working folder could be made
constexpr int kExitCannotCreate = 73;  // the output folder cannot be made or written in
constexpr int kExitOutputLost = 74;    // standard output could not be written (full, closed)

}  // namespace tl
