#pragma once
// A window's outline from its picture: the pixels of the key colour are cut
// away. The rectangles come from tl::CollectSkinRects (skin/SkinRegion.h);
// here each batch becomes a region and the batches are united.
#include <QImage>
#include <QRegion>
#include <optional>

class QWidget;

// The region of the picture's pixels that are not of the key colour (key and
// tolerance per byte: blue lowest, then green, then red). An all-key picture
// gives an empty region; a null picture (or one whose rectangles cannot be
// gathered) gives none.
std::optional<QRegion> MakeSkinRegion(const QImage& picture, quint32 key, quint32 tolerance);

// The picture with its key-coloured pixels made fully transparent, the rest
// as the picture has them (its own alpha where it has one, so edges the art
// smooths stay smooth). Premultiplied ARGB, at the picture's pixel ratio; a
// null picture stays null. Where the window system composes windows this is
// what shapes a window: a mask limits its input there but does not clip what
// it draws.
QImage KeyColourToAlpha(const QImage& picture, quint32 key, quint32 tolerance);

// Cuts window to the region of picture. Returns false, leaving the window
// as it was, when no region could be made. An empty region leaves no pixel
// of the window: the window then shows nothing.
bool SetSkinRegion(QWidget& window, const QImage& picture, quint32 key, quint32 tolerance);

// Masks window with region; an empty region hides all of it (Qt reads an
// empty mask as "no mask", so a region outside the window stands in).
void SetWindowRgn(QWidget& window, const QRegion& region);
