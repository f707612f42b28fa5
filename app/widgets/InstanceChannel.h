#pragma once
// The running instance's door for files: a local socket beside the
// single-instance lock, in a folder only this user can enter. A later
// start that finds the lock taken hands its files through it instead of
// dropping them. Only a peer of this user is heard, and what it may send is
// bounded (app/OpenWith.h); the files go to PostOpenWith().
#include <QObject>
#include <cstddef>
#include <string>
#include <vector>

class QLocalServer;
class QLocalSocket;

namespace tl {

// The socket's path: the lock file's, with ".sock" for ".lock".
std::string InstanceChannelPath();

// UI thread only, every member.
class CInstanceChannel : public QObject {
  Q_OBJECT
 public:
  explicit CInstanceChannel(QObject* parent = nullptr);
  ~CInstanceChannel() override;

  // Starts listening; call only while holding the instance lock, as a
  // socket left by an instance that died is removed first. False when the
  // socket could not be made (the program runs on without it).
  bool Listen(const std::string& path = InstanceChannelPath());

  // A peer must send its whole message within this time.
  static constexpr int kReadTimeoutMs = 5000;
  // Peers served at once; more are turned away.
  static constexpr int kMaxPeers = 8;

 private:
  void OnNewConnection();
  void ServePeer(QLocalSocket* socket);

  QLocalServer* m_server = nullptr;
  int m_peers = 0;
};

enum class HandOverResult {
  Taken,    // the running instance confirmed every path
  Refused,  // its window's end has begun: it takes no more files
  Failed,   // no instance answered in time, or it cut the message off
};

// A later start's side: hands paths to the running instance, in as many
// messages as the bounds of app/OpenWith.h ask, and says how that went;
// taken (when given) gets how many paths were confirmed before a message
// was refused or failed. Waits up to timeoutMs in all, as the instance may
// still be starting.
HandOverResult HandFilesToRunningInstance(const std::vector<std::string>& paths, int timeoutMs = 10000,
                                          const std::string& path = InstanceChannelPath(),
                                          std::size_t* taken = nullptr);

// A later start without files: asks the running instance to bring its main
// window forward, passing the activation token this start was given (may be
// empty). Taken once the instance has the request; Refused while its
// window's end has begun.
HandOverResult AskRunningInstanceToRaise(const std::string& activationToken, int timeoutMs = 10000,
                                         const std::string& path = InstanceChannelPath());

}  // namespace tl
