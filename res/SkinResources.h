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

// The scale of the pictures drawn on a screen of this device pixel ratio: 1
// on an ordinary screen, 2 wherever the screen has more pixels than logical
// ones (a finer picture made smaller loses less than a 1x one made larger).
int SkinArtScale(qreal devicePixelRatio);

// Whether a picture of pictureRatio drawn on a screen of screenRatio wants a
// smooth resampling: where each picture pixel does not become a whole block
// of screen pixels (1.25, 1.5), a plain one would drop or double rows and
// columns of the painted letters.
bool NeedsSmoothScaling(qreal pictureRatio, qreal screenRatio);

// The language the pictures' painted texts are in from now on ("de",
// "pt_BR"; "" for English): the windows' language, set once at start-up
// before any window is made.
void SetSkinLanguage(const QString& language);

// The picture with this id, in the language set, 24 bits with no alpha channel (QImage::Format_RGB32);
// a null image for an id that has no picture. For a screen of a device pixel
// ratio above 1 it is the picture painted at 2x: twice the pixels, its
// devicePixelRatio 2, so its logical size is the 1x picture's.
QImage LoadSkinImage(int id, qreal devicePixelRatio = 1.0);

// The same as a pixmap (needs a QGuiApplication); null for an unknown id.
QPixmap LoadSkinPixmap(int id, qreal devicePixelRatio = 1.0);

// Icon 128 at every size it is drawn in (16 to 256 pixels).
QIcon LoadAppIcon();

}  // namespace tl
