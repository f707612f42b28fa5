#pragma once
// A name that one run holds for as long as it works under it, in a folder
// that other runs (threads of this process, other processes, other users on
// a shared folder) write into too. The claim is a small file made with
// O_EXCL and kept locked (flock) by whoever holds it: a second run finds it
// made and locked, and takes another name. A run that died holds no lock any
// more (the system drops it with the process), so its claim is taken over by
// the next run that wants the name, or swept away; a live run's claim is
// never taken. On a file system without such locks the claim holds the
// holder's process id and counts as left behind once that process is gone,
// as the output ledger judges its temporaries.
#include <memory>
#include <string>
#include <vector>

namespace tl {

class CHeldClaim {
 public:
  enum class Outcome {
    Held,    // this call holds the claim
    Taken,   // another live run holds it
    Failed,  // the folder cannot take the file (*error says why)
  };

  // Tries to hold path. On Held, *claim is set.
  static Outcome Take(const std::string& path, std::unique_ptr<CHeldClaim>* claim, std::string* error = nullptr);

  // Lets the name go: the file is removed while still locked, so the next
  // run makes a fresh one.
  ~CHeldClaim();
  CHeldClaim(const CHeldClaim&) = delete;
  CHeldClaim& operator=(const CHeldClaim&) = delete;

  const std::string& Path() const { return m_path; }

 private:
  CHeldClaim(int fd, std::string path) : m_fd(fd), m_path(std::move(path)) {}

  int m_fd;
  std::string m_path;
};

// Removes the claims in folder whose names end in suffix and whose holders
// no longer live; returns their paths. Claims of live runs stay.
std::vector<std::string> RemoveLeftClaims(const std::string& folder, const std::string& suffix);

}  // namespace tl
