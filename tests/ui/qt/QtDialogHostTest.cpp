#include "tests/support/QtModal.h"
#include "ui/Dialog.h"
#include "ui/MessageStyle.h"
#include "ui/qt/QtDialogHost.h"
#include "ui/qt/QtPlatform.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace vortalis {
namespace {

enum SampleControl : int { kSampleLine = 101, kSampleText = 102, kSampleCombo = 103, kSampleList = 104 };

const DialogTemplate& sampleTemplate()
{
    static const DialogTemplate t{
        "SampleDlg", "Sample", 10, 10, 200, 120, false,
        {
            {kSampleLine, ControlKind::Edit, "", 5, 5, 100, 12, kTabStop, 10},
            {kSampleText, ControlKind::Edit, "", 5, 20, 150, 30, kEditMultiLine | kEditWordWrap, 0},
            {kSampleCombo, ControlKind::ComboBox, "", 5, 55, 100, 50, kStyleNone, 0},
            {kSampleList, ControlKind::ListBox, "", 110, 55, 80, 30, kListNotify, 0},
            {kOkButtonId, ControlKind::PushButton, "Button", 20, 95, 25, 16, kStyleNone, 0},
            {kCancelButtonId, ControlKind::PushButton, "Button", 60, 95, 25, 16, kStyleNone, 0},
            {kHelpButtonId, ControlKind::PushButton, "Button", 100, 95, 25, 16, kStyleNone, 0},
        }};
    return t;
}

class SampleDialog : public Dialog {
public:
    explicit SampleDialog(WindowHandle parent) : Dialog(sampleTemplate(), parent) {}
    void SetupWindow(DialogHost& host) override
    {
        Dialog::SetupWindow(host);
        host.setCaption("Replaced");
        for (const char* item : {"zero", "one", "two"})
            host.addItem(kSampleCombo, item);
        host.setCurrentIndex(kSampleCombo, 1);
        host.setText(kSampleLine, "start");
    }
    void Command(DialogHost& host, int id, int notification) override
    {
        commands.emplace_back(id, notification);
        if (id == kOkButtonId || id == kCancelButtonId) {
            editText = host.text(kSampleText);
            lineText = host.text(kSampleLine);
        }
        Dialog::Command(host, id, notification);
    }
    std::vector<std::pair<int, int>> commands;
    std::string editText;
    std::string lineText;
};

class QtDialogHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_main.setGeometry(100, 50, 640, 480);
        m_main.show();
        m_platform.setMainWindow(&m_main);
    }
    QMainWindow m_main;
    QtPlatform m_platform;
};

TEST_F(QtDialogHostTest, BuildsControlsNamedByIdAndCentresOverTheMainWindow)
{
    SampleDialog dialog(WindowHandle{&m_main});
    QPoint placed;
    QSize size;
    QString caption;
    QStringList names;
    int comboIndex = -2;
    test::OnNextModal([&](QWidget* modal) {
        placed = modal->pos();
        size = modal->size();
        caption = modal->windowTitle();
        for (const ControlTemplate& control : sampleTemplate().controls)
            if (test::ControlWidget<QWidget>(modal, control.id))
                names << QString::number(control.id);
        comboIndex = test::ControlWidget<QComboBox>(modal, kSampleCombo)->currentIndex();
        test::ControlWidget<QPushButton>(modal, kOkButtonId)->click();
    });
    EXPECT_EQ(m_platform.RunModalDialog(dialog), IDOK);
    EXPECT_EQ(caption, "Replaced");
    EXPECT_EQ(names.size(), 7);
    EXPECT_EQ(comboIndex, 1);
    // Programmatic changes send no notifications: only the OK press arrived.
    ASSERT_EQ(dialog.commands.size(), 1u);
    EXPECT_EQ(dialog.commands[0].first, kOkButtonId);
    const QRect main = m_main.frameGeometry();
    EXPECT_EQ(placed.x(), main.width() / 2 + main.left() - size.width() / 2);
    EXPECT_EQ(placed.y(), main.height() / 2 + main.top() - size.height() / 2 + 25);
}

TEST_F(QtDialogHostTest, EnterInAMultiLineFieldWithoutWantReturnPressesOk)
{
    SampleDialog dialog(WindowHandle{&m_main});
    test::OnNextModal([&](QWidget* modal) {
        auto* edit = test::ControlWidget<QPlainTextEdit>(modal, kSampleText);
        edit->setFocus();
        QTest::keyClicks(edit, "PGP -kv");
        QTest::keyClick(edit, Qt::Key_Return);
    });
    EXPECT_EQ(m_platform.RunModalDialog(dialog), IDOK);
    EXPECT_EQ(dialog.editText, "PGP -kv");
}

TEST_F(QtDialogHostTest, EscapeIsCancelAndHelpKeepsTheDialogOpen)
{
    SampleDialog dialog(WindowHandle{&m_main});
    test::OnNextModal([&](QWidget* modal) {
        test::ControlWidget<QPushButton>(modal, kHelpButtonId)->click();
        auto* line = test::ControlWidget<QLineEdit>(modal, kSampleLine);
        line->setFocus();
        QTest::keyClicks(line, "-typed-and-more");  // the field's limit is 10 characters
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    EXPECT_EQ(m_platform.RunModalDialog(dialog), IDCANCEL);
    EXPECT_EQ(dialog.lineText, "start-type");
    ASSERT_GE(dialog.commands.size(), 2u);
    EXPECT_EQ(dialog.commands.front(), std::make_pair(static_cast<int>(kHelpButtonId), static_cast<int>(kClicked)));
    EXPECT_EQ(dialog.commands.back().first, kCancelButtonId);
}

struct MessageCase {
    unsigned style;
    QMessageBox::StandardButton press;
    int result;
};

class QtMessageTest : public ::testing::TestWithParam<MessageCase> {};

TEST_P(QtMessageTest, AnswersWithTheWindowsResultIds)
{
    QtPlatform platform;
    QString text;
    test::OnNextModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        text = box->windowTitle() + "|" + box->text();
        box->button(GetParam().press)->click();
    });
    EXPECT_EQ(platform.ShowMessage({}, "Are you sure?", "Exit Program", GetParam().style), GetParam().result);
    EXPECT_EQ(text, "Exit Program|Are you sure?");
}

INSTANTIATE_TEST_SUITE_P(
    Styles, QtMessageTest,
    ::testing::Values(MessageCase{MB_OK, QMessageBox::Ok, IDOK},
                      MessageCase{MB_OKCANCEL | MB_ICONQUESTION, QMessageBox::Cancel, IDCANCEL},
                      MessageCase{MB_OKCANCEL | MB_ICONEXCLAMATION, QMessageBox::Ok, IDOK},
                      MessageCase{MB_YESNOCANCEL | MB_ICONQUESTION, QMessageBox::No, IDNO},
                      MessageCase{MB_YESNO | MB_ICONEXCLAMATION, QMessageBox::Yes, IDYES},
                      MessageCase{MB_ICONINFORMATION, QMessageBox::Ok, IDOK}));

} // namespace
} // namespace vortalis
