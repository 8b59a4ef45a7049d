/*
 * Loads bitmaps and icons from the Qt resources built into the program, registering those
 * resources before the first lookup.
 */
#include "resources/pictures/Pictures.h"

#include <QString>
#include <QtGlobal>

// A static library's resources must be registered by hand.
static void initPictures()
{
    // This macro must be used outside any namespace, hence the global function.
    Q_INIT_RESOURCE(vortalis_pictures);
}

namespace vortalis {

namespace {
struct PicturesRegistered {
    PicturesRegistered() { initPictures(); }
};
void ensureRegistered()
{
    // The static local's constructor runs once, however often pictures are loaded.
    static PicturesRegistered registered;
}
} // namespace

QPixmap LoadBitmap(const char* name)
{
    ensureRegistered();
    return QPixmap(QStringLiteral(":/bitmaps/%1.bmp").arg(QLatin1String(name)));
}

QPixmap LoadIcon(const char* name)
{
    ensureRegistered();
    return QPixmap(QStringLiteral(":/icons/%1.bmp").arg(QString::fromLatin1(name).toLower()));
}

} // namespace vortalis
