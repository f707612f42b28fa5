/*
 * Reads and writes single settings by key, opening a short-lived QSettings for each call; its
 * destructor writes out any pending change.
 */
#include "platform/widgets/SavedChoices.h"

#include <QSettings>

namespace tl {

namespace {

QSettings Settings() { return QSettings(QStringLiteral("Tesselink"), QStringLiteral("Tesselink")); }

}  // namespace

std::string SavedText(const char* key) { return Settings().value(QLatin1String(key)).toString().toStdString(); }

void SaveText(const char* key, const std::string& text) {
  Settings().setValue(QLatin1String(key), QString::fromStdString(text));
}

int SavedNumber(const char* key, int fallback) {
  bool ok = false;
  // A missing key or text such as "abc" leaves ok false and gives fallback; a kept 0 is returned
  // as 0.
  const int number = Settings().value(QLatin1String(key)).toInt(&ok);
  return ok ? number : fallback;
}

void SaveNumber(const char* key, int number) { Settings().setValue(QLatin1String(key), number); }

}  // namespace tl
