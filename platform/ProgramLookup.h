#pragma once
// Where a program named without a folder is looked for. The program itself
// starts its tools the way Windows does (a folder first, normally the
// current one, then PATH); the adapters look for the real tools on PATH
// only, since the application folder holds the adapters themselves under
// the tools' roles.
#include <string>

namespace tl {

enum class LookupRule {
  FolderThenPath,  // `folder` first, then PATH
  PathOnly,        // PATH only; `folder` is not used
};

// The executable regular file that name resolves to under rule, or the
// empty text. A name holding "/" is taken as it stands. An empty entry of
// PATH means the current folder, as execvp reads it. With the folder ".",
// a file found there is returned as "./name".
std::string LookUpProgram(const std::string& name, LookupRule rule, const std::string& folder = ".");

// The first executable regular file called name in the folders of
// searchPath (a PATH-style list; an empty entry is the current folder), or
// the empty text. For callers that are handed the list instead of reading
// the environment.
std::string LookUpOnSearchPath(const std::string& name, const std::string& searchPath);

}  // namespace tl
