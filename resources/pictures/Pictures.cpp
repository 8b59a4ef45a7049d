#include "resources/pictures/Pictures.h"

#include <QString>

namespace vortalis {

QPixmap LoadBitmap(const char* name)
{
    return QPixmap(QStringLiteral(":/bitmaps/%1.bmp").arg(QLatin1String(name)));
}

QPixmap LoadIcon(const char* name)
{
    return QPixmap(QStringLiteral(":/icons/%1.bmp").arg(QString::fromLatin1(name).toLower()));
}

} // namespace vortalis
