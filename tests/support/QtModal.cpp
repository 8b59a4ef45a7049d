/*
 * Polls from a timer for a new modal window, so it has to be called before the blocking exec(),
 * whose own event loop then fires the timer.
 */
#include "tests/support/QtModal.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace vortalis::test {

void OnNextModal(std::function<void(QWidget*)> action, int timeoutMs)
{
    // QPointer turns null if that window is destroyed, so a new one at the same address still
    // counts as new.
    QPointer<QWidget> before = QApplication::activeModalWidget();
    auto* timer = new QTimer(qApp);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != before && modal->isVisible()) {
            // Stopped before the action, which may run an event loop of its own and would
            // otherwise be called again.
            timer->stop();
            timer->deleteLater();
            action(modal);
            return;
        }
        if (clock->elapsed() > timeoutMs) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "no modal window appeared";
        }
    });
    timer->start();
}

} // namespace vortalis::test
