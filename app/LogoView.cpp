#include "app/LogoView.h"

#include "resources/pictures/Pictures.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QTimer>

namespace vortalis {

namespace {
constexpr int kFirstOffset = 605;
constexpr int kOffsetStep = 2;
} // namespace

LogoView::LogoView(QWidget* parent)
    : QWidget(parent), m_logoBitmap(LoadBitmap("VORLogo")), m_logoTextBitmap(LoadBitmap("VORLogotext"))
{
    setObjectName(QStringLiteral("LogoView"));
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void LogoView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Paint(painter);
}

void LogoView::Paint(QPainter& painter)
{
    painter.fillRect(rect(), Qt::black);
    DrawLogo(painter, m_logoCenter.x(), m_logoCenter.y());
}

void LogoView::DrawLogo(QPainter& painter, int x, int y)
{
    painter.drawPixmap(x - 199, y - 194, m_logoBitmap);
    if (m_firstPaint && !m_sliding) {
        // The slide needs each frame flushed to the screen, which a paint
        // event cannot do: draw the first frame now and the rest right after.
        m_sliding = true;
        m_offset = kFirstOffset;
        QTimer::singleShot(0, this, [this] { slide(); });
    }
    const int offset = (m_firstPaint || m_sliding) ? m_offset : 0;
    painter.drawPixmap(x - 304 + offset, y + 111, m_logoTextBitmap);
    m_frames.push_back(offset);
}

void LogoView::slide()
{
    if (m_onFirstFrame)
        m_onFirstFrame();
    QElapsedTimer timer;
    timer.start();
    for (int offset = kFirstOffset - kOffsetStep; offset >= 1; offset -= kOffsetStep) {
        m_offset = offset;
        repaint();  // painted and flushed before the next frame
    }
    m_slideMilliseconds = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    m_sliding = false;
    m_firstPaint = false;
    if (m_onSlideDone)
        m_onSlideDone();
}

} // namespace vortalis
