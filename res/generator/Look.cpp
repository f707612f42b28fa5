/*
 * Loads the look description from JSON and answers the painters' questions about it. Load parses
 * the file and FromRoot wraps the root object; sections are checked only when an accessor reads
 * them, so a gap surfaces as an ArtError at first use. Style builds on FontFamily and Colour,
 * while the free functions at the end turn JSON rectangles and dialog units into pixel rectangles.
 */
#include "Look.h"

#include <QFile>
#include <QJsonDocument>

#include "platform/DialogUnits.h"

namespace tl::art {

namespace {

// Turns a missing or mistyped section into an error that names it; a plain toObject would give an
// empty object and hide the cause.
QJsonObject Member(const QJsonObject& object, const QString& key) {
  const QJsonValue value = object.value(key);
  if (!value.isObject()) {
    throw ArtError("look: missing object '" + key.toStdString() + "'");
  }
  return value.toObject();
}

}  // namespace

Look Look::Load(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    throw ArtError("cannot read " + path.toStdString());
  }
  QJsonParseError error{};
  const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
  if (doc.isNull() || !doc.isObject()) {
    throw ArtError(path.toStdString() + ": " + error.errorString().toStdString() + " at offset " +
                   std::to_string(error.offset));
  }
  return FromRoot(doc.object());
}

// Takes the root as it is, without checking its sections, so an already edited description can be
// wrapped without going through a file.
Look Look::FromRoot(QJsonObject root) {
  Look look;
  look.m_root = std::move(root);
  return look;
}

QString Look::FontFamily() const { return Member(m_root, "fonts").value("family").toString(); }

QStringList Look::FontFiles() const {
  QStringList files;
  for (const QJsonValue& v : Member(m_root, "fonts").value("files").toArray()) {
    files << v.toString();
  }
  return files;
}

QColor Look::Colour(const QJsonValue& nameOrHex) const {
  const QString text = nameOrHex.toString();
  // A leading # bypasses the table. Otherwise the name is looked up once, so an entry must hold
  // the colour itself and not another entry's name.
  const QString hex = text.startsWith('#') ? text : Member(m_root, "colours").value(text).toString();
  const QColor colour = QColor::fromString(hex);
  // Seven characters means # and six digits: #1a2b3c passes, while the short #abc and the
  // eight-digit form with alpha are refused. An unknown name yields an empty string and fails here
  // too.
  if (hex.size() != 7 || !colour.isValid()) {
    throw ArtError("look: unknown colour '" + text.toStdString() + "'");
  }
  return colour;
}

TextStyle Look::Style(const QString& name) const {
  const QJsonValue value = Member(m_root, "textStyles").value(name);
  if (!value.isObject()) {
    throw ArtError("look: unknown text style '" + name.toStdString() + "'");
  }
  const QJsonObject style = value.toObject();
  QFont font(FontFamily());
  // A style may leave out its size, weight and spacing, giving 12 pixels, regular and the font's
  // own spacing. Its colour is required, since Colour throws without one. The size is in pixels,
  // so it doesn't vary with the screen's resolution in points.
  font.setPixelSize(style.value("size").toInt(12));
  font.setBold(style.value("bold").toBool(false));
  if (style.contains("spacing")) {
    font.setLetterSpacing(QFont::AbsoluteSpacing, style.value("spacing").toDouble());
  }
  // The same glyphs on every machine: grey-scale anti-aliasing only, and
  // light hinting that does not depend on a desktop's font settings.
  font.setStyleStrategy(
      QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias | QFont::NoFontMerging));
  font.setHintingPreference(QFont::PreferVerticalHinting);
  font.setKerning(true);
  return {font, Colour(style.value("colour"))};
}

int Look::Metric(const QString& name) const {
  const QJsonValue value = Member(m_root, "metrics").value(name);
  // Without this test a misspelt name would read as 0 and quietly collapse a layout distance.
  if (!value.isDouble()) {
    throw ArtError("look: unknown metric '" + name.toStdString() + "'");
  }
  return value.toInt();
}

QJsonArray Look::Windows() const { return m_root.value("windows").toArray(); }

// Searches in description order, so the first of two windows with the same id wins.
QJsonObject Look::Window(int id) const {
  for (const QJsonValue& w : Windows()) {
    if (w.toObject().value("id").toInt() == id) {
      return w.toObject();
    }
  }
  throw ArtError("look: no window with picture " + std::to_string(id));
}

QRect RectOf(const QJsonValue& value) {
  const QJsonArray a = value.toArray();
  if (a.size() != 4) {
    throw ArtError("look: a rectangle needs [x, y, width, height]");
  }
  // The last two numbers are sizes, not a far corner: [10, 20, 100, 30] covers x 10 to 109 and y
  // 20 to 49, which is what right() and bottom() return.
  return QRect(a[0].toInt(), a[1].toInt(), a[2].toInt(), a[3].toInt());
}

std::vector<ControlPlace> ControlsOf(const QJsonObject& window) {
  std::vector<ControlPlace> controls;
  for (const QJsonValue& v : window.value("controls").toArray()) {
    const QJsonObject c = v.toObject();
    const QJsonArray d = c.value("dlu").toArray();
    // The description holds dialog units, so every position passes through this conversion before
    // it is compared with the picture's pixels.
    const PixelRect px = DluToPixels({d[0].toInt(), d[1].toInt(), d[2].toInt(), d[3].toInt()});
    ControlPlace place;
    place.id = c.value("id").toInt();
    place.kind = c.value("kind").toString();
    // A drop-down list's template height includes its open list.
    const int height = place.kind == QLatin1String("dropdown") ? kDropDownClosedHeightPx : px.height;
    place.rect = QRect(px.x, px.y, px.width, height);
    controls.push_back(place);
  }
  return controls;
}

// Rebuilds the whole control list on each call; a caller that needs many controls does better to
// call ControlsOf once. The result is a copy, and an unknown id throws rather than giving an empty
// rectangle.
ControlPlace ControlOf(const QJsonObject& window, int id) {
  for (const ControlPlace& c : ControlsOf(window)) {
    if (c.id == id) {
      return c;
    }
  }
  throw ArtError("look: window " + std::to_string(window.value("id").toInt()) + " has no control " +
                 std::to_string(id));
}

}  // namespace tl::art
