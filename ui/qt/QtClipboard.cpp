/*
 * Answers the Clipboard interface from Qt's application-wide clipboard. OpenClipboard must succeed
 * first, since the reading and emptying methods use the clipboard pointer unchecked.
 */
#include "ui/qt/QtClipboard.h"

#include "ui/qt/QtText.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace vortalis {

bool QtClipboard::OpenClipboard(WindowHandle)
{
    return qGuiApp && QGuiApplication::clipboard();
}

bool QtClipboard::ClipboardHasText()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasText();
}

std::optional<std::string> QtClipboard::ClipboardText()
{
    if (!ClipboardHasText())
        return std::nullopt;
    return FromWidgetText(QGuiApplication::clipboard()->text());
}

void QtClipboard::EmptyClipboard()
{
    QGuiApplication::clipboard()->clear();
}

// Nothing to release: OpenClipboard only tests that a clipboard is there.
void QtClipboard::CloseClipboard()
{
}

} // namespace vortalis
