#pragma once
// The program's pictures by their numeric resource ids: the windows'
// backgrounds, the skin buttons' normal and hover pictures, and the
// application icon. They are painted at build time from res/art/look.json
// and embedded in the program.
#include <QIcon>
#include <QImage>
#include <QPixmap>

namespace tl {

// The main window's background.
inline constexpr int kBitmapMain = 208;
// The converter's background.
inline constexpr int kBitmapConvert = 273;
// The DVD ripper's background.
inline constexpr int kBitmapDvdRip = 244;
// The application icon.
inline constexpr int kIconApp = 128;

// The picture with this id, 24 bits with no alpha channel (QImage::Format_RGB32);
// a null image for an id that has no picture.
QImage LoadSkinImage(int id);

// The same as a pixmap (needs a QGuiApplication); null for an unknown id.
QPixmap LoadSkinPixmap(int id);

// Icon 128 at every size it is drawn in (16 to 256 pixels).
QIcon LoadAppIcon();

}  // namespace tl
