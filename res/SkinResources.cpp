#include "res/SkinResources.h"

#include <QDir>
#include <QFile>

// The resource object lives in a library, so its registration is asked for
// by name; otherwise the linker could drop it.
static void InitSkinArt()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(tl_skin_art);
        return true;
    }();
    (void)done;
}

namespace tl {

QImage LoadSkinImage(int id)
{
    InitSkinArt();
    const QString path = QStringLiteral(":/tesselink/bitmap/%1.png").arg(id);
    if (!QFile::exists(path)) {
        return {};
    }
    QImage image(path);
    return image.isNull() ? image : image.convertToFormat(QImage::Format_RGB32);
}

QPixmap LoadSkinPixmap(int id)
{
    const QImage image = LoadSkinImage(id);
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

QIcon LoadAppIcon()
{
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
