#pragma once
// The main window's client area: the logo around its centre and the text
// strip, which slides in from the right on the first paint.

#include <QPixmap>
#include <QWidget>

#include <functional>
#include <vector>

namespace vortalis {

class LogoView : public QWidget {
    Q_OBJECT

public:
    explicit LogoView(QWidget* parent);

    // The strip offsets of the frames drawn so far (0 for the resting place).
    const std::vector<int>& framesDrawn() const { return m_frames; }
    bool firstPaint() const { return m_firstPaint; }
    // Milliseconds the slide took, once it has run.
    double slideMilliseconds() const { return m_slideMilliseconds; }
    // Called once the first frame has reached the screen, and once the slide has ended.
    void setFirstFrameListener(std::function<void()> listener) { m_onFirstFrame = std::move(listener); }
    void setSlideDoneListener(std::function<void()> listener) { m_onSlideDone = std::move(listener); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Paint(QPainter& painter);
    void DrawLogo(QPainter& painter, int x, int y);
    void slide();

    QPixmap m_logoBitmap;
    QPixmap m_logoTextBitmap;
    QPoint m_logoCenter{320, 240};
    bool m_firstPaint = true;
    bool m_sliding = false;
    int m_offset = 0;
    double m_slideMilliseconds = -1;
    std::vector<int> m_frames;
    std::function<void()> m_onFirstFrame;
    std::function<void()> m_onSlideDone;
};

} // namespace vortalis
