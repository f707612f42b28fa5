#pragma once
// Which of the files given to the converter's list are new to it: a file
// listed already (or already in the running batch) is not listed again,
// since a second copy would only give a "(2)" duplicate of one output.
#include <string>
#include <vector>

// paths in their order, without those in listed and without repeats; paths
// are compared as they stand (file systems here tell case apart).
std::vector<std::string> NewFilesOnly(const std::vector<std::string>& paths, const std::vector<std::string>& listed);
