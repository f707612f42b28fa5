#pragma once
// What the converter and the ripper say when their output folder cannot
// take files (platform/OutputFolderCheck.h), in the user's language.
#include <string>

#include "platform/OutputFolderCheck.h"

namespace tl {

// The message for a folder with a problem; "" for one without.
std::string OutputFolderMessage(const OutputFolderCheck& check);

}  // namespace tl
