// Every dialog template through the real Qt host at the normal font and at one
// twice as large: the places are in dialog units, so the larger dialog is the
// same picture, only larger.
#include "resources/templates/Directories.h"
#include "resources/templates/ENCRYPTION.h"
#include "resources/templates/Keymanagement.h"
#include "resources/templates/LMsgDlg.h"
#include "resources/templates/Preferences.h"
#include "resources/templates/UserIdDlg.h"
#include "resources/templates/VORHelpDlg.h"
#include "resources/templates/VORTALISAbout.h"
#include "ui/Dialog.h"
#include "ui/qt/QtDialogHost.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace vortalis::test {
namespace {

struct Case {
    const char* name;
    std::function<const DialogTemplate&()> dialogTemplate;
};

std::ostream& operator<<(std::ostream& out, const Case& c) { return out << c.name; }

struct Layout {
    QSize dialog;
    std::vector<QRect> controls;  // in the order the host made them
    std::vector<bool> pushButtons;
};

class ApplicationFont {
public:
    explicit ApplicationFont(double factor) : m_saved(QApplication::font())
    {
        QFont font = m_saved;
        font.setPointSizeF(m_saved.pointSizeF() * factor);
        QApplication::setFont(font);
    }
    ~ApplicationFont() { QApplication::setFont(m_saved); }

private:
    QFont m_saved;
};

Layout layoutAt(const DialogTemplate& dialogTemplate, double fontFactor)
{
    ApplicationFont font(fontFactor);
    Dialog dialog(dialogTemplate, {});
    QtDialogHost host(dialog, nullptr, nullptr);
    Layout layout{host.size(), {}, {}};
    for (QWidget* child : host.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        layout.controls.push_back(child->geometry());
        layout.pushButtons.push_back(qobject_cast<QPushButton*>(child) != nullptr);
    }
    return layout;
}

class DialogScaling : public ::testing::TestWithParam<Case> {};

TEST_P(DialogScaling, ATwiceLargerFontGivesTheSameLayoutTwiceAsLarge)
{
    const DialogTemplate& dialogTemplate = GetParam().dialogTemplate();
    const Layout normal = layoutAt(dialogTemplate, 1.0);
    const Layout large = layoutAt(dialogTemplate, 2.0);
    ASSERT_EQ(normal.controls.size(), large.controls.size());

    const double sx = double(large.dialog.width()) / normal.dialog.width();
    const double sy = double(large.dialog.height()) / normal.dialog.height();
    EXPECT_GT(sx, 1.6);
    EXPECT_GT(sy, 1.6);
    // Places are dialog units rounded down to whole pixels, a few pixels either
    // way. Where the font needs it, a push button widens about its centre and a
    // check mark to the right, and a combo box is as high as its font: so the
    // top and the left edge (a push button's centre) are compared.
    const auto near = [](double got, double wanted) { return std::abs(got - wanted) <= 4 + 0.02 * wanted; };
    const auto anchorX = [](const QRect& r, bool pushButton) { return pushButton ? r.center().x() : r.left(); };
    const QRect normalArea(QPoint(0, 0), normal.dialog);
    const QRect largeArea(QPoint(0, 0), large.dialog);
    for (std::size_t i = 0; i < normal.controls.size(); ++i) {
        const QRect& a = normal.controls[i];
        const QRect& b = large.controls[i];
        const bool pushButton = normal.pushButtons[i];
        SCOPED_TRACE(testing::Message() << "control " << i << " at " << a.x() << "," << a.y());
        EXPECT_TRUE(near(anchorX(b, pushButton), anchorX(a, pushButton) * sx) && near(b.top(), a.top() * sy))
            << "at " << anchorX(b, pushButton) << "," << b.top() << ", wanted about "
            << anchorX(a, pushButton) * sx << "," << a.top() * sy;
        if (normalArea.contains(normal.controls[i])) {
            EXPECT_TRUE(largeArea.contains(large.controls[i])) << "leaves the larger dialog";
        }
        // What stands apart at the normal font stands apart at the larger one.
        for (std::size_t j = i + 1; j < normal.controls.size(); ++j) {
            if (!normal.controls[i].intersects(normal.controls[j])) {
                EXPECT_FALSE(large.controls[i].intersects(large.controls[j])) << "now overlaps control " << j;
            }
        }
    }
}

TEST_P(DialogScaling, EveryLabelOfOneLineShowsItsTextWholeAndClearOfItsNeighbours)
{
    const DialogTemplate& dialogTemplate = GetParam().dialogTemplate();
    for (double factor : {1.0, 2.0}) {
        ApplicationFont font(factor);
        Dialog dialog(dialogTemplate, {});
        QtDialogHost host(dialog, nullptr, nullptr);
        const QList<QWidget*> children = host.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        for (const ControlTemplate& control : dialogTemplate.controls) {
            if (control.kind != ControlKind::StaticText || control.text.empty() || control.height >= 16)
                continue;
            auto* label = host.findChild<QLabel*>(QString::number(control.id));
            ASSERT_NE(label, nullptr) << control.id;
            SCOPED_TRACE(testing::Message() << "label " << control.id << " at font x" << factor);
            EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width())
                << label->text().toStdString();
            EXPECT_TRUE(QRect(QPoint(0, 0), host.size()).contains(label->geometry()));
            // A label may lie on its shade, not across another control's edge.
            for (QWidget* other : children) {
                const QRect o = other->geometry();
                if (other != label && o.intersects(label->geometry()) && !o.contains(label->geometry())) {
                    ADD_FAILURE() << "runs into control " << other->objectName().toStdString();
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Templates, DialogScaling,
                         ::testing::Values(Case{"LMsgDlg", LMsgDlgTemplate}, Case{"VORHelpDlg", VORHelpDlgTemplate},
                                           Case{"VORTALISAbout", VORTALISAboutTemplate},
                                           Case{"Keymanagement", KeymanagementTemplate},
                                           Case{"ENCRYPTION", ENCRYPTIONTemplate},
                                           Case{"Preferences", PreferencesTemplate},
                                           Case{"Directories", DirectoriesTemplate},
                                           Case{"UserIdDlg", UserIdDlgTemplate}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vortalis::test
