#pragma once
// The look description (res/art/look.json) as the painters read it: named
// colours, text styles, metrics, and the windows' control places in pixels.
#include <QColor>
#include <QFont>
#include <QJsonArray>
#include <QJsonObject>
#include <QRect>
#include <QString>

#include <stdexcept>
#include <vector>

namespace tl::art {

// Any fault in the description or in a painted picture; the generator
// prints it and fails the build, so a broken look never reaches the program.
struct ArtError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct TextStyle {
  QFont font;
  QColor colour;
};

// One template control of a window, in pixels as the dialogs place it.
struct ControlPlace {
  int id = 0;
  QString kind;  // list, edit, dropdown, check, radio, static, log, button
  QRect rect;
  // Controls the window paints over the picture need the panel colour
  // behind them; skin buttons bring their own pictures.
  bool NeedsPanel() const { return kind != QLatin1String("button"); }
};

class Look {
 public:
  static Look Load(const QString& path);
  static Look FromRoot(QJsonObject root);

  const QJsonObject& Root() const { return m_root; }
  QString FontFamily() const;
  QStringList FontFiles() const;

  // A colour by its name in "colours", or a literal "#rrggbb".
  QColor Colour(const QJsonValue& nameOrHex) const;
  TextStyle Style(const QString& name) const;
  int Metric(const QString& name) const;

  QJsonArray Windows() const;
  QJsonObject Window(int id) const;

 private:
  QJsonObject m_root;
};

// [x, y, width, height] as a rectangle.
QRect RectOf(const QJsonValue& value);

// The window's controls with their pixel rectangles, in description order.
std::vector<ControlPlace> ControlsOf(const QJsonObject& window);
ControlPlace ControlOf(const QJsonObject& window, int id);

}  // namespace tl::art
