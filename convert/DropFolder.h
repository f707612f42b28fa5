#pragma once
// The folder of a dropped file, as the converter's output field takes it.
#include <string>

// The path cut after its last "/", the "/" kept; empty when it has none.
std::string FolderOfDroppedFile(const std::string& path);
