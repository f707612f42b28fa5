/*
 * Cuts a path after its last slash: "/v/a.avi" gives "/v/".
 */
#include "convert/DropFolder.h"

std::string FolderOfDroppedFile(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
