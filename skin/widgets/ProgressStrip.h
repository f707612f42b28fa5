#pragma once
// A thin bar painted over a tool window's face, along the lower edge of the
// panel that holds the log box: the track while a job runs, filled as far as
// the current tool run has come. It takes no input: presses go through to
// the face beneath it. UI thread only.
#include <QColor>
#include <QImage>
#include <QRect>
#include <QWidget>
#include <optional>

namespace tl {

// Where the bar lies: as wide as the log box, kStripGap pixels above the last
// row of panel grey found straight below the log box's left end in face.
// Without a face, or without grey there, right below the log box.
QRect PanelStripRect(const QImage& face, const QRect& logBox, int thickness);

class CProgressStrip : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kThickness = 3;
  static constexpr int kStripGap = 2;
  static inline const QColor kTrack{0x8f, 0x8f, 0x8f};
  static inline const QColor kFill{0x17, 0x7e, 0x8e};

  explicit CProgressStrip(QWidget* dialog);

  // Moves the bar along the panel of logBox (rectangles of the dialog).
  void PlaceUnder(const QImage& face, const QRect& logBox);
  // Nothing: only the track (the run's length is not known yet).
  void SetFraction(std::optional<double> fraction);
  std::optional<double> Fraction() const { return m_fraction; }
  // The pixels filled of the bar's width.
  int FilledWidth() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::optional<double> m_fraction;
};

}  // namespace tl
