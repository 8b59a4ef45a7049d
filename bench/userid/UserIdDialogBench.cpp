// vortalis-bench-userid [RUNS]: opens the real User ID dialog over a main
// window with 100 records and with none, alternating, and reports the median
// time from the opener's call to the dialog's first frame.

#include "help/HelpSubject.h"
#include "ids/IdDatabase.h"
#include "ids/IdSelection.h"
#include "ids/RunUserIdDialog.h"
#include "ui/qt/QtClipboard.h"
#include "ui/qt/QtPlatform.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace vortalis;

// Nobody at the keyboard: records are added without a word.
class QuietPlatform : public QtPlatform {
public:
    int ShowMessage(WindowHandle, std::string_view, std::string_view, unsigned) override { return 1; }
    void Beep() override {}
};

// Catches the dialog's first paint; once that frame is out, closes the dialog.
class FirstFrame : public QObject {
public:
    explicit FirstFrame(QElapsedTimer& clock) : m_clock(clock) {}
    double milliseconds = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (dialog && event->type() == QEvent::Paint && milliseconds < 0
            && dialog->objectName() == QLatin1String("UserIdDlg")) {
            QTimer::singleShot(0, dialog, [this, dialog] {
                milliseconds = static_cast<double>(m_clock.nsecsElapsed()) / 1e6;
                dialog->reject();
            });
        }
        return false;
    }

private:
    QElapsedTimer& m_clock;
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double openOnce(QtPlatform& platform, QtClipboard& clipboard, IdDatabase& database, QWidget& window)
{
    HelpState help(MaxIdRecords);
    IdSelection selection;
    QElapsedTimer clock;
    FirstFrame frame(clock);
    qApp->installEventFilter(&frame);
    clock.start();
    RunUserIdDialog({platform, clipboard, help, database, selection}, {&window}, IdDialogMode::AllFields);
    qApp->removeEventFilter(&frame);
    return frame.milliseconds;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 25;
    QuietPlatform platform;
    QtClipboard clipboard;
    QMainWindow window;
    window.resize(640, 480);
    window.show();
    platform.setMainWindow(&window);

    IdDatabase none;
    IdDatabase full;
    for (int i = 0; i < MaxIdRecords; ++i) {
        const std::string n = std::to_string(1000 + i);
        full.Add(platform, "Correspondent " + n + " <person" + n + "@example.org>", "1A2B" + n);
    }
    openOnce(platform, clipboard, full, window);  // fonts and styles loaded once, outside the figures
    std::vector<double> empty, hundred;
    for (int i = 0; i < runs; ++i) {
        hundred.push_back(openOnce(platform, clipboard, full, window));
        empty.push_back(openOnce(platform, clipboard, none, window));
    }
    const double e = median(empty), h = median(hundred);
    std::printf("runs                         %d each, alternating\n", runs);
    std::printf("first frame, no records      %.2f ms (median)\n", e);
    std::printf("first frame, 100 records     %.2f ms (median)\n", h);
    std::printf("ratio                        %.3f (goal <= 1.2)\n", h / e);
    return 0;
}
