// Paints every skin picture and the application icon from the look
// description and writes them as PNG files, which the build embeds as
// resources under their numeric ids.
//
//   tl_artgen --look res/art/look.json --fonts <dir with the .ttf files> --out <dir>
//             [--catalogue i18n/tesselink_LANG.ts]
//
// With a catalogue, the pictures are painted with its translations of the
// painted texts (its "Skin" entries).
//
// Any fault in the description or in a picture ends the run with a message
// and a non-zero exit, so the build stops instead of shipping bad art.
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>

#include <cstdio>
#include <map>

#include "ButtonArt.h"
#include "Catalogue.h"
#include "IconArt.h"
#include "Look.h"
#include "WindowArt.h"

namespace {

using namespace tl::art;

struct Options {
  QString look;
  QString fonts;
  QString out;
  QString catalogue;
};

Options ParseOptions(const QStringList& args) {
  Options o;
  for (int i = 1; i + 1 < args.size(); i += 2) {
    if (args[i] == QLatin1String("--look")) {
      o.look = args[i + 1];
    } else if (args[i] == QLatin1String("--fonts")) {
      o.fonts = args[i + 1];
    } else if (args[i] == QLatin1String("--out")) {
      o.out = args[i + 1];
    } else if (args[i] == QLatin1String("--catalogue")) {
      o.catalogue = args[i + 1];
    }
  }
  if (o.look.isEmpty() || o.fonts.isEmpty() || o.out.isEmpty()) {
    throw ArtError("usage: tl_artgen --look FILE --fonts DIR --out DIR");
  }
  return o;
}

// The fonts come from the given folder, never from whatever a desktop has
// configured, so every build paints the same glyphs.
void LoadFonts(const Look& look, const QString& dir) {
  for (const QString& file : look.FontFiles()) {
    const QString path = QDir(dir).filePath(file);
    const int id = QFontDatabase::addApplicationFont(path);
    if (id < 0) {
      throw ArtError("cannot load font " + path.toStdString() + " (install fonts-liberation2)");
    }
    if (!QFontDatabase::applicationFontFamilies(id).contains(look.FontFamily())) {
      throw ArtError(path.toStdString() + " is not of the family " + look.FontFamily().toStdString());
    }
  }
}

void Save(const QImage& image, const QString& path) {
  // Skin pictures are 24-bit; only the icon keeps an alpha channel.
  const QImage out = image.hasAlphaChannel() ? image : image.convertToFormat(QImage::Format_RGB888);
  if (!out.save(path, "PNG")) {
    throw ArtError("cannot write " + path.toStdString());
  }
}

// "208.png", and "208@2x.png" for the same picture at twice the pixels (the
// name Qt's image reader reads as devicePixelRatio 2).
QString PicturePath(const QString& out, int id, int scale) {
  const QString suffix = scale == 1 ? QString() : QStringLiteral("@%1x").arg(scale);
  return QDir(out).filePath(QString::number(id) + suffix + ".png");
}

// The windows' and the buttons' pictures at one scale.
void PaintPictures(const Look& look, const QString& out, int scale) {
  std::map<int, QImage> windows;
  for (const QJsonValue& v : look.Windows()) {
    const QJsonObject window = v.toObject();
    const int id = window.value("id").toInt();
    windows[id] = PaintWindow(look, window, scale);
    Save(windows[id], PicturePath(out, id, scale));
  }

  for (const QJsonValue& v : look.Root().value("buttons").toArray()) {
    const QJsonObject button = v.toObject();
    const QJsonArray on = button.value("on").toArray();
    const int windowId = on[0].toInt();
    if (!windows.count(windowId)) {
      throw ArtError("a button lies on the unknown picture " + std::to_string(windowId));
    }
    const QRect control = ControlOf(look.Window(windowId), on[1].toInt()).rect;
    const ButtonPictures pictures = PaintButton(look, button, windows[windowId], control.topLeft());
    // A picture shared by two windows must find the same surface in both.
    for (const QJsonValue& other : button.value("alsoOn").toArray()) {
      const int otherId = other.toArray()[0].toInt();
      const QRect place = ControlOf(look.Window(otherId), other.toArray()[1].toInt()).rect;
      const QRect area(control.topLeft() * scale, pictures.hover.size());
      if (windows.at(otherId).copy(QRect(place.topLeft() * scale, area.size())) != windows[windowId].copy(area)) {
        throw ArtError("button picture " + std::to_string(button.value("normal").toInt()) +
                       " does not blend into picture " + std::to_string(otherId));
      }
    }
    Save(pictures.normal, PicturePath(out, button.value("normal").toInt(), scale));
    Save(pictures.hover, PicturePath(out, button.value("hover").toInt(), scale));
  }
}

void Run(const Options& options) {
  const Look source = Look::Load(options.look);
  const Look look = options.catalogue.isEmpty() ? source : TranslatedLook(source, ReadSkinCatalogue(options.catalogue));
  LoadFonts(look, options.fonts);
  QDir().mkpath(options.out);

  // 1x for ordinary screens, 2x drawn afresh for screens of two pixels per
  // logical pixel, where an enlarged 1x picture would look soft.
  for (int scale : {1, 2}) {
    PaintPictures(look, options.out, scale);
  }

  const QJsonObject icon = look.Root().value("icon").toObject();
  for (const QJsonValue& size : icon.value("sizes").toArray()) {
    Save(PaintIcon(look, size.toInt()),
         QDir(options.out).filePath(QStringLiteral("icon%1-%2.png").arg(icon.value("id").toInt()).arg(size.toInt())));
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Painting needs fonts but no screen.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  try {
    Run(ParseOptions(app.arguments()));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tl_artgen: %s\n", e.what());
    return 1;
  }
  return 0;
}
