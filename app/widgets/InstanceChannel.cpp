/*
 * Carries messages between two instances over a local socket that sits beside the lock file. On
 * the listening side OnNewConnection admits a peer, ServePeer gives it a reader and a deadline,
 * and the finished message goes to PostOpenWith or PostRaise, whose result becomes the one-byte
 * answer. On the sending side HandMessage connects, writes and waits for that answer, once per
 * message. Both ends check the socket's folder and the user id of the process at the other end.
 */
#include "app/widgets/InstanceChannel.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>
#include <memory>

#include "app/InstanceLock.h"
#include "app/OpenWith.h"
#include "app/widgets/OpenWithQueue.h"
#include "platform/widgets/UiThread.h"

namespace tl {

namespace {

// The other end of a connected local socket runs as this user.
bool IsPeerThisUser(const QLocalSocket& socket) {
  // The user id comes from the kernel, not from anything the peer sends. A socket that is no
  // longer connected has no descriptor and is refused.
  const qintptr fd = socket.socketDescriptor();
  if (fd < 0) return false;
  struct ucred cred {};
  socklen_t size = sizeof cred;
  return getsockopt(static_cast<int>(fd), SOL_SOCKET, SO_PEERCRED, &cred, &size) == 0 && size == sizeof cred &&
         cred.uid == getuid();
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos || slash == 0 ? std::string("/") : path.substr(0, slash);
}

// Never below zero, because Qt's waitFor calls take -1 as no time limit at all.
int Remaining(const QElapsedTimer& clock, int timeoutMs) {
  return std::max(0, timeoutMs - static_cast<int>(clock.elapsed()));
}

// The number of paths a message carries: its first four bytes.
std::size_t CountOf(const std::string& message) {
  std::size_t count = 0;
  for (int i = 0; i < 4; ++i) count = (count << 8) | static_cast<unsigned char>(message[i]);
  return count;
}

}  // namespace

// Swaps the lock file's ending, so "x.lock" gives "x.sock" in the same folder, and the folder
// check made for the lock applies to the socket too.
std::string InstanceChannelPath() {
  std::string path = InstanceLockPath();
  const std::string suffix = ".lock";
  if (path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0) {
    path.resize(path.size() - suffix.size());
  }
  return path + ".sock";
}

CInstanceChannel::CInstanceChannel(QObject* parent) : QObject(parent) {}

// Accepted sockets are children of the server, so open peers are deleted here as well, while
// m_peers still exists for their destroyed handlers to count down.
CInstanceChannel::~CInstanceChannel() {
  // The socket file goes with the listener; the next instance would remove
  // it anyway.
  delete m_server;
}

bool CInstanceChannel::Listen(const std::string& path) {
  Q_ASSERT(IsUiThread());
  // A failed listen leaves m_server set too, so a later call returns false without trying again.
  if (m_server != nullptr) return m_server->isListening();
  if (!IsOwnPrivateFolder(FolderOf(path), false)) return false;
  m_server = new QLocalServer(this);
  m_server->setSocketOptions(QLocalServer::UserAccessOption);
  m_server->setMaxPendingConnections(kMaxPeers);
  const QString name = QString::fromStdString(path);
  // Only the lock's holder listens, so a socket found here is a dead
  // instance's.
  QLocalServer::removeServer(name);
  connect(m_server, &QLocalServer::newConnection, this, &CInstanceChannel::OnNewConnection);
  return m_server->listen(name);
}

void CInstanceChannel::OnNewConnection() {
  Q_ASSERT(IsUiThread());
  while (QLocalSocket* socket = m_server->nextPendingConnection()) {
    if (m_peers >= kMaxPeers || !IsPeerThisUser(*socket)) {
      socket->abort();
      socket->deleteLater();
      continue;
    }
    ServePeer(socket);
  }
}

void CInstanceChannel::ServePeer(QLocalSocket* socket) {
  ++m_peers;
  // Counted down on destruction, which happens once per socket however the connection ended.
  connect(socket, &QObject::destroyed, this, [this] { --m_peers; });
  connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
  auto* timeout = new QTimer(socket);
  timeout->setSingleShot(true);
  connect(timeout, &QTimer::timeout, socket, [socket] { socket->abort(); });
  // One deadline for the whole exchange; arriving pieces do not restart it, so a peer that
  // trickles bytes cannot keep its place.
  timeout->start(kReadTimeoutMs);

  // Held by the handler below, so the partly read message lives as long as the socket's connection
  // to it.
  auto reader = std::make_shared<COpenWithReader>();
  connect(socket, &QLocalSocket::readyRead, this, [socket, reader] {
    const QByteArray bytes = socket->readAll();
    switch (reader->Feed(bytes.constData(), static_cast<size_t>(bytes.size()))) {
      case COpenWithReader::NeedMore:
        return;
      case COpenWithReader::Bad:
        // Closed without an answer, which the sender reports as Failed.
        socket->abort();
        return;
      case COpenWithReader::Done: {
        const bool taken = reader->IsRaise() ? PostRaise(reader->ActivationToken()) : PostOpenWith(reader->Paths());
        const char answer = taken ? kOpenWithTaken : kOpenWithRefused;
        socket->write(&answer, 1);
        // Closes only after the pending answer byte has been written.
        socket->disconnectFromServer();
        return;
      }
    }
  });
}

namespace {

// One message on a connection of its own, as the reader takes one message a
// peer. Nothing heard (no instance, or it died) within the time is Failed.
HandOverResult HandMessage(const std::string& message, const QElapsedTimer& clock, int timeoutMs,
                           const std::string& path) {
  // The running instance may have its lock and not yet its socket.
  while (Remaining(clock, timeoutMs) > 0) {
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(path));
    if (!socket.waitForConnected(Remaining(clock, timeoutMs))) {
      // Connecting to a socket that does not exist yet fails at once; the pause keeps the retries
      // from spinning. Only connecting is retried: once connected, every path below returns, so a
      // message is not sent twice.
      QThread::msleep(100);
      continue;
    }
    // Checked before writing, so the file names reach no other user's process.
    if (!IsPeerThisUser(socket)) return HandOverResult::Failed;
    socket.write(message.data(), static_cast<qint64>(message.size()));
    // One wait may write just part of a long message. If writing fails or time runs out, the read
    // below finds no answer and the result is Failed.
    while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(Remaining(clock, timeoutMs))) {
    }
    while (socket.bytesAvailable() < 1 && socket.waitForReadyRead(Remaining(clock, timeoutMs))) {
    }
    char reply = 0;
    if (socket.read(&reply, 1) != 1) return HandOverResult::Failed;
    if (reply == kOpenWithTaken) return HandOverResult::Taken;
    return reply == kOpenWithRefused ? HandOverResult::Refused : HandOverResult::Failed;
  }
  return HandOverResult::Failed;
}

}  // namespace

HandOverResult AskRunningInstanceToRaise(const std::string& activationToken, int timeoutMs, const std::string& path) {
  if (!IsOwnPrivateFolder(FolderOf(path), false)) return HandOverResult::Failed;
  QElapsedTimer clock;
  clock.start();
  return HandMessage(EncodeRaiseMessage(activationToken), clock, timeoutMs, path);
}

HandOverResult HandFilesToRunningInstance(const std::vector<std::string>& paths, int timeoutMs, const std::string& path,
                                          std::size_t* taken) {
  if (taken != nullptr) *taken = 0;
  // Names of the user's files go only into a folder of the user's own.
  if (!IsOwnPrivateFolder(FolderOf(path), false)) return HandOverResult::Failed;
  QElapsedTimer clock;
  clock.start();
  std::size_t handed = 0;
  // All messages share one clock: if the first takes 4000 of 10000 ms, 6000 are left for the rest.
  // With no paths there is no message, and the result is Taken without any contact.
  for (const std::string& message : EncodeOpenWithMessages(paths)) {
    const HandOverResult result = HandMessage(message, clock, timeoutMs, path);
    if (result != HandOverResult::Taken) return result;
    // Grows by whole messages: 5000 short paths go as 4096 and 904, so if the second is refused,
    // taken stays at 4096.
    handed += CountOf(message);
    if (taken != nullptr) *taken = handed;
  }
  return HandOverResult::Taken;
}

}  // namespace tl
