#pragma once
// Whether a folder may hold this user's private files (the single-instance
// lock, the working folders): a real folder, not a link, owned by this user,
// that nobody else can write to. Anything else could let another user plant
// or swap files under the program.
#include <string>

namespace tl {

// Empty when folder is fit; else what is wrong with it, to follow its name
// ("is a link", "belongs to another user", ...).
// With create, a missing folder is made first, with mode 0700.
std::string PrivateFolderProblem(const std::string& folder, bool create);

}  // namespace tl
