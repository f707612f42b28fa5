/*
 * Checks a folder step by step and reports the first reason it is unfit, optionally making it
 * beforehand.
 */
#include "platform/PrivateFolder.h"

#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace tl {

std::string PrivateFolderProblem(const std::string& folder, bool create) {
  // A folder that already exists is no error here; it goes through the same checks as a new one.
  if (create && mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
    return std::string("cannot be made: ") + strerror(errno);
  struct stat st;
  // lstat: a link is judged as itself, never by where it leads.
  if (lstat(folder.c_str(), &st) != 0) return std::string("cannot be read: ") + strerror(errno);
  if (S_ISLNK(st.st_mode)) return "is a link";
  if (!S_ISDIR(st.st_mode)) return "is not a folder";
  if (st.st_uid != getuid()) return "belongs to another user";
  // Mode 0755 passes, 0775 does not.
  if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0) return "can be written by other users";
  return {};
}

}  // namespace tl
