/*
 * Looks the setting up on each call; the default serves only when the key is absent, not when it
 * is empty.
 */
#include "app/widgets/HomePage.h"

#include <QSettings>

#include "platform/widgets/UiThread.h"

std::string HomePageAddress() {
  Q_ASSERT(tl::IsUiThread());
  const QSettings settings(QStringLiteral("Tesselink"), QStringLiteral("Tesselink"));
  return settings.value(QStringLiteral("HomePage"), QString::fromUtf8(kDefaultHomePage)).toString().toStdString();
}
