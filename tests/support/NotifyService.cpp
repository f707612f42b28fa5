// A notification service of the tests' own on the session bus it is started
// under: it owns org.freedesktop.Notifications, answers as a desktop's
// service does, and listens to the taskbar entries' Update signal. Each
// Notify call and each Update signal becomes one line of the record file
// (argv[1]), written before the call is answered:
//   notify <TAB> app <TAB> icon <TAB> summary <TAB> body <TAB> desktop-entry <TAB> expire
//   update <TAB> app_uri <TAB> progress or "-" <TAB> progress-visible <TAB> count-visible or "-"
// with line ends in texts written as "\n". A caller that needs every earlier
// message of its own handled first calls GetServerInformation: the bus keeps
// one sender's messages in order.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QFile>
#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <cstdio>

namespace {

QString Escaped(QString text) { return text.replace(QLatin1Char('\n'), QStringLiteral("\\n")); }

class Record {
 public:
  explicit Record(const QString& path) : m_file(path) { m_file.open(QIODevice::WriteOnly | QIODevice::Append); }
  void Write(const QStringList& fields) {
    m_file.write((fields.join(QLatin1Char('\t')) + QLatin1Char('\n')).toUtf8());
    m_file.flush();
  }

 private:
  QFile m_file;
};

class Notifications : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
 public:
  explicit Notifications(Record& record) : m_record(record) {}

 public slots:
  QStringList GetCapabilities() { return {QStringLiteral("body")}; }
  QString GetServerInformation(QString& vendor, QString& version, QString& specVersion) {
    vendor = QStringLiteral("tests");
    version = QStringLiteral("1");
    specVersion = QStringLiteral("1.2");
    return QStringLiteral("tl_notify_service");
  }
  uint Notify(const QString& app, uint replacesId, const QString& icon, const QString& summary, const QString& body,
              const QStringList& actions, const QVariantMap& hints, int expire) {
    Q_UNUSED(replacesId);
    Q_UNUSED(actions);
    m_record.Write({QStringLiteral("notify"), app, icon, Escaped(summary), Escaped(body),
                    hints.value(QStringLiteral("desktop-entry")).toString(), QString::number(expire)});
    return ++m_nLastId;
  }
  void CloseNotification(uint) {}

 private:
  Record& m_record;
  uint m_nLastId = 0;
};

class LauncherListener : public QObject {
  Q_OBJECT
 public:
  explicit LauncherListener(Record& record) : m_record(record) {}

 public slots:
  void Update(const QString& appUri, const QVariantMap& properties) {
    auto field = [&](const char* name) {
      const QVariant value = properties.value(QLatin1String(name));
      return value.isValid() ? value.toString() : QStringLiteral("-");
    };
    m_record.Write(
        {QStringLiteral("update"), appUri, field("progress"), field("progress-visible"), field("count-visible")});
  }

 private:
  Record& m_record;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: tl_notify_service RECORD-FILE\n");
    return 64;
  }
  Record record(QString::fromLocal8Bit(argv[1]));
  QDBusConnection bus = QDBusConnection::sessionBus();
  Notifications notifications(record);
  LauncherListener listener(record);
  if (!bus.isConnected() ||
      !bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &notifications,
                          QDBusConnection::ExportAllSlots) ||
      !bus.connect(QString(), QString(), QStringLiteral("com.canonical.Unity.LauncherEntry"), QStringLiteral("Update"),
                   &listener, SLOT(Update(QString, QVariantMap))) ||
      // Last: a test that sees the name may send at once.
      !bus.registerService(QStringLiteral("org.freedesktop.Notifications"))) {
    std::fprintf(stderr, "tl_notify_service: cannot serve on the session bus\n");
    return 1;
  }
  return app.exec();
}

#include "NotifyService.moc"
