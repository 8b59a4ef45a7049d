// The yardstick for the shell's start-up: a plain Qt window of the same size
// with the same four menus, painting one picture. Prints "first frame" on
// standard error once its first frame has reached the screen.

#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QTimer>

#include <cstdio>

namespace {

class PictureView : public QWidget {
public:
    PictureView()
    {
        m_picture = QImage(398, 279, QImage::Format_RGB32);
        m_picture.fill(Qt::blue);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        painter.drawImage(121, 46, m_picture);
        if (!m_reported) {
            m_reported = true;
            QTimer::singleShot(0, [] { std::fprintf(stderr, "VORTALIS: first frame\n"); });
        }
    }

private:
    QImage m_picture;
    bool m_reported = false;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Minimal"));
    for (const char* title : {"&Editors", "&VORTALIS Controller", "&PGP Controller", "&Help"}) {
        QMenu* menu = window.menuBar()->addMenu(QString::fromLatin1(title));
        for (int i = 0; i < 4; ++i)
            menu->addAction(QStringLiteral("Item %1").arg(i));
    }
    window.setCentralWidget(new PictureView);
    window.setFixedSize(640, 480);
    window.show();
    return application.exec();
}
