#pragma once
// The dialog host with real widgets: builds a QDialog from a template (dialog
// units become pixels by the dialog font) and routes each control's command to
// the dialog's handler. Each widget's object name is its control id.

#include "ui/Dialog.h"
#include "ui/DialogHost.h"

#include <QDialog>
#include <QHash>

#include <string>

class QButtonGroup;
class QLineEdit;

namespace vortalis {

class ByteLimitValidator;

class QtDialogHost : public QDialog, public DialogHost {
    Q_OBJECT

public:
    QtDialogHost(Dialog& dialog, QWidget* parent, QWidget* mainWindow);

    // Runs the set-up step, then the dialog modally; the closing result.
    int run();

    WindowHandle window() override { return {static_cast<QWidget*>(this)}; }
    void setCaption(std::string_view caption) override;
    std::string text(int id) override;
    void setText(int id, std::string_view text) override;
    bool isChecked(int id) override;
    void setChecked(int id, bool checked) override;
    void setEnabled(int id, bool enabled) override;
    bool isEnabled(int id) override;
    void setFocus(int id) override;
    bool isCaretAtStart(int id) override;
    void clearItems(int id) override;
    void addItem(int id, std::string_view text) override;
    int itemCount(int id) override;
    std::string itemText(int id, int index) override;
    int currentIndex(int id) override;
    void setCurrentIndex(int id, int index) override;
    Rect rect() override;
    Rect mainWindowRect() override;
    void move(int x, int y) override;
    void repaint() override;
    void close(int result) override;

    // Dialog units to pixels, as Windows converts them.
    QRect toPixels(int x, int y, int width, int height) const;

protected:
    void reject() override;  // Escape and the close command are Cancel
    void accept() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    QWidget* createControl(const ControlTemplate& control);
    void limitBytes(QLineEdit* edit, const ControlTemplate& control);
    QWidget* widget(int id) const;
    void command(int id, int notification);

    Dialog& m_dialog;
    QWidget* m_mainWindow;
    QHash<int, QWidget*> m_widgets;
    QHash<int, std::string> m_shown;  // the bytes each control was last given
    QHash<int, ByteLimitValidator*> m_limits;
    QButtonGroup* m_radioGroup = nullptr;
    int m_averageCharWidth = 6;
    int m_fontHeight = 13;
    bool m_closing = false;
    bool m_settingUp = false;
};

} // namespace vortalis
