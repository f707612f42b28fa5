#pragma once
// The running instance's door for files: a local socket beside the
// single-instance lock, in a folder only this user can enter. A later
// start that finds the lock taken hands its files through it instead of
// dropping them. Only a peer of this user is heard, and what it may send is
// bounded (app/OpenWith.h); the files go to PostOpenWith().
#include <QObject>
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

// A later start's side: hands paths to the running instance and returns
// whether it confirmed them. Waits up to timeoutMs in all, as the instance
// may still be starting.
bool HandFilesToRunningInstance(const std::vector<std::string>& paths, int timeoutMs = 10000,
                                const std::string& path = InstanceChannelPath());

}  // namespace tl
