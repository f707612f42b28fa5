#include "res/SkinResources.h"

#include <QDir>
#include <QFile>

#include <cmath>

// The resource object lives in a library, so its registration is asked for
// by name; otherwise the linker could drop it.
static void InitSkinArt() {
  // The static's initialiser runs once, on the first call, even if several threads arrive
  // together.
  static const bool done = [] {
    Q_INIT_RESOURCE(tl_skin_art);
    return true;
  }();
  (void)done;
}

namespace tl {

namespace {

QString& SkinLanguage() {
  static QString language;
  return language;
}

// The picture in the windows' language where it is painted in it, else the
// English one.
QString PicturePath(int id, const QString& suffix) {
  const QString name = QStringLiteral("bitmap/%1%2.png").arg(id).arg(suffix);
  if (!SkinLanguage().isEmpty()) {
    const QString translated = QStringLiteral(":/tesselink/%1/").arg(SkinLanguage()) + name;
    if (QFile::exists(translated)) return translated;
  }
  return QStringLiteral(":/tesselink/") + name;
}

}  // namespace

void SetSkinLanguage(const QString& language) { SkinLanguage() = language; }

int SkinArtScale(qreal devicePixelRatio) { return devicePixelRatio > 1.0 ? 2 : 1; }

bool NeedsSmoothScaling(qreal pictureRatio, qreal screenRatio) {
  // A 2x picture on a 1.5 screen gives 0.75 and needs smoothing; on a 2.0 screen it gives 1 and
  // does not.
  const qreal factor = screenRatio / pictureRatio;
  return factor != std::floor(factor) || factor < 1.0;
}

QImage LoadSkinImage(int id, qreal devicePixelRatio) {
  InitSkinArt();
  const int scale = SkinArtScale(devicePixelRatio);
  const QString suffix = scale == 1 ? QString() : QStringLiteral("@%1x").arg(scale);
  const QString path = PicturePath(id, suffix);
  if (!QFile::exists(path)) {
    return {};
  }
  QImage image(path);
  if (image.isNull()) {
    return image;
  }
  image = image.convertToFormat(QImage::Format_RGB32);
  image.setDevicePixelRatio(scale);
  return image;
}

QPixmap LoadSkinPixmap(int id, qreal devicePixelRatio) {
  const QImage image = LoadSkinImage(id, devicePixelRatio);
  return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

QIcon LoadAppIcon() {
  InitSkinArt();
  QIcon icon;
  const QDir dir(QStringLiteral(":/tesselink/icon"));
  const QString prefix = QStringLiteral("icon%1-").arg(kIconApp);
  for (const QString& name : dir.entryList({prefix + "*.png"}, QDir::Files, QDir::Name)) {
    icon.addFile(dir.filePath(name));
  }
  return icon;
}

}  // namespace tl
