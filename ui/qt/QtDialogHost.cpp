/*
 * Shows a dialog template as a Qt dialog and passes the user's actions to the dialog's logic by
 * control id. The constructor scales dialog units to pixels and builds the widgets; run() calls
 * the dialog's set-up and then the modal loop, unless set-up has already closed it. Signals reach
 * the logic through command(), which falls silent once close() has begun, while m_settingUp holds
 * back signals raised by the program's own changes. The bytes last given for each id or item are
 * kept and handed to FromWidgetText when a text is read back.
 */
#include "ui/qt/QtDialogHost.h"

#include "resources/pictures/Pictures.h"
#include "ui/MessageStyle.h"
#include "ui/qt/QtText.h"
#include "ui/qt/QtWindowFlags.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLoggingCategory>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>

namespace vortalis {

// A control id the template does not have is a fault of the dialog's logic;
// the tests turn this category's warnings into failures.
Q_LOGGING_CATEGORY(lcDialogHost, "vortalis.dialog")

namespace {

// Items keep the bytes they were given beside their text.
constexpr int kItemBytesRole = Qt::UserRole + 1;

// An item without stored bytes has an invalid QVariant, which becomes an empty view here.
std::string itemBytes(const QString& text, const QVariant& data)
{
    const QByteArray bytes = data.toByteArray();
    return FromWidgetText(text, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

QByteArray byteArray(std::string_view bytes)
{
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// QRect::right() is left + width - 1, so the edges are computed instead: left 10 and width 100
// give right 110, and right - left is the true width that centring needs.
Rect toRect(const QRect& r)
{
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

// Left alignment has no bit of its own, so it is what remains. Centre wins if both bits are set.
Qt::Alignment alignmentOf(unsigned style)
{
    if (style & kAlignCenter)
        return Qt::AlignHCenter | Qt::AlignTop;
    if (style & kAlignRight)
        return Qt::AlignRight | Qt::AlignTop;
    return Qt::AlignLeft | Qt::AlignTop;
}

// The standard buttons keep their meaning and glyph whatever their resource text says.
void decorateStandardButton(QPushButton* button, int id, const QString& text)
{
    // Only an empty text or a bare "Button" is replaced; a text of the resource's own stays.
    const bool plain = text.isEmpty() || text == QLatin1String("Button");
    QStyle* style = button->style();
    switch (id) {
    case kOkButtonId:
        button->setIcon(style->standardIcon(QStyle::SP_DialogOkButton));
        if (plain)
            button->setText(QObject::tr("&OK"));
        break;
    case kCancelButtonId:
        button->setIcon(style->standardIcon(QStyle::SP_DialogCancelButton));
        if (plain)
            button->setText(QObject::tr("&Cancel"));
        break;
    case kHelpButtonId:
        button->setIcon(style->standardIcon(QStyle::SP_DialogHelpButton));
        if (plain)
            button->setText(QObject::tr("&Help"));
        break;
    default:
        break;
    }
}

// A radio button that a click leaves as it is: the dialog checks and unchecks it.
class PlainRadioButton : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    // A click still emits clicked, so the dialog gets its command and decides the state itself.
    void nextCheckState() override {}
};

// What a button's text and glyph need, without the style's minimum width of a
// free-standing button: a template's buttons stand where it places them.
int contentWidth(const QPushButton& button)
{
    const QStyle* style = button.style();
    // TextShowMnemonic leaves the ampersand out of the measure, so "&OK" counts as "OK".
    int width = button.fontMetrics().size(Qt::TextShowMnemonic, button.text()).width();
    if (!button.icon().isNull())
        width += button.iconSize().width() + 4;
    width += 2 * (style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &button)
                  + style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &button));
    return width;
}

// A place one line high whose text is wider than it in this font (the
// templates were laid out for a narrower one) shows the text on one line in a
// smaller font, down to 70 percent, rather than a second line the place cuts off.
void fitOneLine(QLabel& label, const QFont& dialogFont)
{
    // Starts again from the dialog's font, because an earlier call may have shrunk the label's
    // font for a longer text.
    QFont font = dialogFont;
    if (label.font() != dialogFont)
        label.setFont(dialogFont);
    const QString text = label.text();
    const int room = label.contentsRect().width();
    // Keeps the full font and wraps when the text has its own line breaks, the place is two lines
    // high or the text fits already. A font sized in pixels reports -1 points and cannot be
    // stepped down below.
    if (text.contains(QLatin1Char('\n')) || label.height() >= 2 * QFontMetrics(font).height()
        || QFontMetrics(font).horizontalAdvance(text) <= room || font.pointSizeF() <= 0) {
        label.setWordWrap(true);
        return;
    }
    label.setWordWrap(false);
    const qreal smallest = dialogFont.pointSizeF() * 0.7;
    // Tests the next size before taking it: a 9-point font stops at 6.5, because 6.25 would fall
    // below the limit of 6.3. A text still too wide at that size is left so.
    while (font.pointSizeF() - 0.25 >= smallest && QFontMetrics(font).horizontalAdvance(text) > room)
        font.setPointSizeF(font.pointSizeF() - 0.25);
    label.setFont(font);
}

} // namespace

// The dialog is held by reference and must outlive the host. `mainWindow` may be null; rect() and
// mainWindowRect() then fall back to other rectangles.
QtDialogHost::QtDialogHost(Dialog& dialog, QWidget* parent, QWidget* mainWindow)
    : QDialog(parent), m_dialog(dialog), m_mainWindow(mainWindow)
{
    const DialogTemplate& t = dialog.dialogTemplate();
    setObjectName(QString::fromStdString(t.name));
    setWindowTitle(ToWidgetText(t.caption));
    setWindowFlags(ModalDialogFlags(t.systemMenu));
    const QFontMetrics metrics(font());
    // Windows' average character width of the dialog font, from the alphabet.
    const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The 52 letters divided by 26 give twice the average width; adding 1 before halving rounds
    // it. A total of 390 gives 15, then 16 / 2 = 8.
    m_averageCharWidth = (metrics.horizontalAdvance(alphabet) / 26 + 1) / 2;
    m_fontHeight = metrics.height();
    // Must come after both font measures, which toPixels() reads for each place.
    build();
}

// A horizontal unit is a quarter of the average character width, a vertical one an eighth of the
// font height. With 7 and 16 pixels, x = 10 gives 17 (70 / 4, truncated) and y = 10 gives 20.
QRect QtDialogHost::toPixels(int x, int y, int width, int height) const
{
    return QRect(x * m_averageCharWidth / 4, y * m_fontHeight / 8, width * m_averageCharWidth / 4,
                 height * m_fontHeight / 8);
}

void QtDialogHost::build()
{
    const DialogTemplate& t = m_dialog.dialogTemplate();
    setFixedSize(toPixels(0, 0, t.width, t.height).size());
    // Frames first, so the controls they surround stay above them.
    for (const ControlTemplate& control : t.controls) {
        if (control.kind == ControlKind::ShadeFrame || control.kind == ControlKind::GroupBox)
            createControl(control);
    }
    // Within this pass the template's order counts, since Qt's default tab order follows the order
    // of creation.
    for (const ControlTemplate& control : t.controls) {
        if (control.kind != ControlKind::ShadeFrame && control.kind != ControlKind::GroupBox)
            createControl(control);
    }
}

// Builds one control as a child of this dialog, which thereby owns it. Push buttons and combo
// boxes compute their own geometry and return early; the other kinds leave the switch and share
// the placing, naming and registering at the end.
QWidget* QtDialogHost::createControl(const ControlTemplate& control)
{
    const int id = control.id;
    const QString text = ToWidgetText(control.text);
    // Kept so that text() can hand the original bytes to FromWidgetText together with what the
    // widget shows.
    m_shown.insert(id, control.text);
    QWidget* created = nullptr;
    switch (control.kind) {
    case ControlKind::PushButton: {
        auto* button = new QPushButton(text, this);
        decorateStandardButton(button, id, text);
        // Enter presses the focused button; the default one only while no other has the focus.
        button->setAutoDefault(true);
        // OK is made a default button even if its style does not say so.
        button->setDefault((control.style & kDefaultButton) || id == kOkButtonId);
        connect(button, &QPushButton::clicked, this, [this, id] { command(id, kClicked); });
        // The template's place, widened about its centre only as far as text and glyph need.
        QRect place = toPixels(control.x, control.y, control.width, control.height);
        // Measured after the decoration above, so a replaced text and the icon count. If 81 pixels
        // are wanted in a place of 74, it grows by 3 on the left and 4 on the right.
        const int wanted = contentWidth(*button);
        if (wanted > place.width())
            place.adjust(-(wanted - place.width()) / 2, 0, (wanted - place.width() + 1) / 2, 0);
        button->setGeometry(place);
        button->setObjectName(QString::number(id));
        m_widgets.insert(id, button);
        return button;
    }
    case ControlKind::StaticText: {
        auto* label = new QLabel(text, this);
        // Without this QLabel guesses the format, and a text that looks like markup would be
        // rendered as such.
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(alignmentOf(control.style));
        label->setWordWrap(true);
        created = label;
        break;
    }
    case ControlKind::Edit:
        if (control.style & kEditMultiLine) {
            auto* edit = new QPlainTextEdit(this);
            edit->setPlainText(text);
            edit->setLineWrapMode((control.style & kEditWordWrap) ? QPlainTextEdit::WidgetWidth
                                                                   : QPlainTextEdit::NoWrap);
            // Tab moves to the next control, where the widget would otherwise insert a tab
            // character.
            edit->setTabChangesFocus(true);
            edit->setReadOnly(control.style & kEditReadOnly);
            // A read-only text without a tab stop is only read: the focus stays where it is.
            if ((control.style & kEditReadOnly) && !(control.style & kTabStop))
                edit->setFocusPolicy(Qt::NoFocus);
            if (!(control.style & kVerticalScroll))
                edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            // Without the want-return style, Enter belongs to the default button.
            if (!(control.style & kEditWantReturn))
                edit->installEventFilter(this);
            // textChanged also fires when the program sets the text, hence the m_settingUp test.
            // It is connected after the first setPlainText, so the template's text sends no
            // command.
            connect(edit, &QPlainTextEdit::textChanged, this, [this, id] {
                if (!m_settingUp)
                    command(id, kEditChanged);
            });
            created = edit;
        } else {
            auto* edit = new QLineEdit(this);
            if (control.textLimit > 0)
                limitBytes(edit, control);
            edit->setText(text);
            edit->setReadOnly(control.style & kEditReadOnly);
            if (control.style & kEditPassword)
                edit->setEchoMode(QLineEdit::Password);
            // textEdited fires only for the user's own edits, so no m_settingUp test is needed.
            connect(edit, &QLineEdit::textEdited, this, [this, id] { command(id, kEditChanged); });
            created = edit;
        }
        break;
    case ControlKind::ComboBox: {
        auto* combo = new QComboBox(this);
        if (control.style & kComboEditable) {
            combo->setEditable(true);
            // Otherwise Enter would add the typed text to the list.
            combo->setInsertPolicy(QComboBox::NoInsert);
            if (control.textLimit > 0)
                limitBytes(combo->lineEdit(), control);
            connect(combo->lineEdit(), &QLineEdit::textEdited, this, [this, id] { command(id, kEditChanged); });
            // An editable combo box keeps Enter to itself; in a dialog it belongs to the default button.
            combo->installEventFilter(this);
        }
        // The template's height serves only to size the dropped list, one row for ten units: 65
        // gives 6 rows. The closed box takes its height from its size hint below.
        combo->setMaxVisibleItems(qMax(1, control.height / 10));
        // activated comes only from the user, and also when the same item is chosen again, so
        // program changes need no test here.
        connect(combo, QOverload<int>::of(&QComboBox::activated), this,
                [this, id](int) { command(id, kSelectionChanged); });
        QRect place = toPixels(control.x, control.y, control.width, control.height);
        place.setHeight(combo->sizeHint().height());
        combo->setGeometry(place);
        combo->setObjectName(QString::number(id));
        m_widgets.insert(id, combo);
        return combo;
    }
    case ControlKind::ListBox: {
        auto* list = new QListWidget(this);
        // In a sorted list the rows follow the sort order, not the order of addItem calls; indexes
        // given to and by the host mean those rows.
        list->setSortingEnabled(control.style & kListSorted);
        list->setUniformItemSizes(true);
        // Fires for program changes too, unlike the combo box's activated, so clearing, filling
        // and selecting set m_settingUp.
        connect(list, &QListWidget::currentRowChanged, this, [this, id](int) {
            if (!m_settingUp)
                command(id, kSelectionChanged);
        });
        connect(list, &QListWidget::itemDoubleClicked, this, [this, id] { command(id, kDoubleClicked); });
        created = list;
        break;
    }
    case ControlKind::CheckBox: {
        auto* box = new QCheckBox(text, this);
        connect(box, &QCheckBox::clicked, this, [this, id] { command(id, kClicked); });
        created = box;
        break;
    }
    case ControlKind::RadioButton: {
        QRadioButton* radio = nullptr;
        if (control.style & kPlainButton) {
            radio = new PlainRadioButton(text, this);
            // Qt makes radio buttons of one parent exclude each other by default, which would undo
            // the dialog's own checks.
            radio->setAutoExclusive(false);
        } else {
            radio = new QRadioButton(text, this);
            // A radio button joins the group opened last, so a group's buttons must follow its
            // kGroupStart button in the template. The first one opens a group even without that
            // style.
            if (!m_radioGroup || (control.style & kGroupStart))
                m_radioGroup = new QButtonGroup(this);
            m_radioGroup->addButton(radio);
        }
        connect(radio, &QRadioButton::clicked, this, [this, id] { command(id, kClicked); });
        created = radio;
        break;
    }
    case ControlKind::GroupBox:
        created = new QGroupBox(text, this);
        break;
    case ControlKind::Icon: {
        auto* label = new QLabel(this);
        QPixmap picture = LoadIcon(control.text.c_str());
        // An icon that yields no picture is replaced by the style's question mark.
        if (picture.isNull())
            picture = style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32);
        const QRect place = toPixels(control.x, control.y, control.width, control.height);
        // The shape is kept: a square picture in a place of 40 by 30 becomes 30 by 30.
        label->setPixmap(picture.scaled(place.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        created = label;
        break;
    }
    case ControlKind::ShadeFrame: {
        auto* frame = new QFrame(this);
        frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
        created = frame;
        break;
    }
    case ControlKind::ShadeLine: {
        auto* line = new QFrame(this);
        // The longer side gives the direction; equal sides make a horizontal line.
        line->setFrameStyle((control.width >= control.height ? QFrame::HLine : QFrame::VLine) | QFrame::Sunken);
        created = line;
        break;
    }
    }
    QRect place = toPixels(control.x, control.y, control.width, control.height);
    // A check mark's text must show whole: widen to the right where the font needs it.
    if (control.kind == ControlKind::RadioButton || control.kind == ControlKind::CheckBox)
        place.setWidth(qMax(place.width(), created->sizeHint().width()));
    created->setGeometry(place);
    if (control.kind == ControlKind::StaticText)
        fitOneLine(*static_cast<QLabel*>(created), font());
    created->setObjectName(QString::number(id));
    // Of several controls sharing an id, the first registered stays the one that is addressed.
    // Push buttons and combo boxes insert without this test and so take the id over.
    if (!m_widgets.contains(id))
        m_widgets.insert(id, created);
    return created;
}

// The edit field is the validator's parent and deletes it. m_limits keeps a plain pointer by id,
// so that setText() can tell the validator about a new text.
void QtDialogHost::limitBytes(QLineEdit* edit, const ControlTemplate& control)
{
    auto* validator = new ByteLimitValidator(control.textLimit, edit);
    validator->setShown(control.text);
    edit->setValidator(validator);
    m_limits.insert(control.id, validator);
}

// An unknown id gives null after the warning. The methods that use it then do nothing or answer
// empty, false, 0 or -1, because qobject_cast passes null through.
QWidget* QtDialogHost::widget(int id) const
{
    QWidget* found = m_widgets.value(id, nullptr);
    if (!found)
        qCWarning(lcDialogHost, "dialog %s has no control %d", qPrintable(objectName()), id);
    return found;
}

// Single way from the widgets to the dialog's logic. Signals that arrive while the dialog is
// closing are dropped, so the logic hears nothing after its own close().
void QtDialogHost::command(int id, int notification)
{
    if (!m_closing)
        m_dialog.Command(*this, id, notification);
}

// Set-up runs before the window is shown, with m_settingUp on, so filling lists and multi-line
// fields sends no commands.
int QtDialogHost::run()
{
    m_settingUp = true;
    m_dialog.SetupWindow(*this);
    m_settingUp = false;
    // Set-up may have closed the dialog already. There was no modal loop to end then, and exec()
    // would show the dialog after all.
    if (m_closing)
        return result();
    return exec();
}

bool QtDialogHost::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Enter with Shift, Ctrl or another modifier is left to the field.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
            // The field has the focus, so no push button has: the default one answers.
            for (QPushButton* button : findChildren<QPushButton*>()) {
                if (button->isDefault() && button->isEnabled()) {
                    button->click();
                    return true;
                }
            }
            // Swallowed even when no default button is enabled, so that Enter never reaches the
            // field as input.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Escape and the window's close button arrive here. They become a Cancel command, so the dialog
// may refuse to close; calling the base would end the run behind its back.
void QtDialogHost::reject()
{
    command(kCancelButtonId, kClicked);
}

void QtDialogHost::accept()
{
    // As in reject(), the logic decides; only close() ends the run.
    command(kOkButtonId, kClicked);
}

void QtDialogHost::setCaption(std::string_view caption)
{
    setWindowTitle(ToWidgetText(caption));
}

std::string QtDialogHost::text(int id)
{
    QWidget* w = widget(id);
    // Tested first because operator[] would insert an entry for an unknown id. The view points
    // into m_shown, which must not change before it is used.
    const std::string_view shown = m_shown.contains(id) ? std::string_view(m_shown[id]) : std::string_view();
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return FromWidgetText(edit->text(), shown);
    if (auto* edit = qobject_cast<QPlainTextEdit*>(w))
        return FromWidgetText(edit->toPlainText(), shown);
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        const int index = combo->currentIndex();
        // In an editable combo box the index can still name an item after the user has typed
        // something else. The item's bytes count only while its text is the one shown.
        if (index >= 0 && combo->itemText(index) == combo->currentText())
            return itemBytes(combo->currentText(), combo->itemData(index, kItemBytesRole));
        return FromWidgetText(combo->currentText(), shown);
    }
    if (auto* label = qobject_cast<QLabel*>(w))
        return FromWidgetText(label->text(), shown);
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        return FromWidgetText(button->text(), shown);
    // A list box answers with its selected item's text, empty when there is none.
    if (auto* list = qobject_cast<QListWidget*>(w)) {
        const QListWidgetItem* item = list->currentItem();
        return item ? itemBytes(item->text(), item->data(kItemBytesRole)) : std::string();
    }
    return {};
}

void QtDialogHost::setText(int id, std::string_view text)
{
    // Saved and restored rather than cleared at the end: during set-up the flag is already on and
    // must stay on for the calls that follow.
    const bool wasSettingUp = m_settingUp;
    m_settingUp = true;  // a text set by the program is no edit of the user's
    QWidget* w = widget(id);
    m_shown.insert(id, std::string(text));
    // Told before the widget changes, so the validator already knows the new text when the field
    // holds it.
    if (ByteLimitValidator* limit = m_limits.value(id, nullptr))
        limit->setShown(text);
    const QString value = ToWidgetText(text);
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->setText(value);
    else if (auto* edit = qobject_cast<QPlainTextEdit*>(w))
        edit->setPlainText(value);
    else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        // Without an edit field, setting a text means selecting the item that has it. findText
        // gives -1 when none matches, which clears the selection.
        if (combo->isEditable())
            combo->setEditText(value);
        else
            combo->setCurrentIndex(combo->findText(value));
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
        label->setText(value);
        if (label->pixmap().isNull())
            fitOneLine(*label, font());
    }
    else if (auto* button = qobject_cast<QAbstractButton*>(w))
        button->setText(value);
    m_settingUp = wasSettingUp;
}

bool QtDialogHost::isChecked(int id)
{
    auto* button = qobject_cast<QAbstractButton*>(widget(id));
    return button && button->isChecked();
}

void QtDialogHost::setChecked(int id, bool checked)
{
    // setChecked emits no clicked signal, so the dialog gets no command. It also works on a plain
    // radio button, whose clicks change nothing.
    if (auto* button = qobject_cast<QAbstractButton*>(widget(id)))
        button->setChecked(checked);
}

void QtDialogHost::setEnabled(int id, bool enabled)
{
    if (QWidget* w = widget(id))
        w->setEnabled(enabled);
}

bool QtDialogHost::isEnabled(int id)
{
    QWidget* w = widget(id);
    return w && w->isEnabled();
}

void QtDialogHost::setFocus(int id)
{
    if (QWidget* w = widget(id))
        w->setFocus(Qt::OtherFocusReason);
}

bool QtDialogHost::isCaretAtStart(int id)
{
    QWidget* w = widget(id);
    QLineEdit* edit = qobject_cast<QLineEdit*>(w);
    // lineEdit() is null for a combo box that cannot be edited, and the answer is then false, as
    // it is for a multi-line field.
    if (auto* combo = qobject_cast<QComboBox*>(w))
        edit = combo->lineEdit();
    return edit && edit->cursorPosition() == 0 && !edit->hasSelectedText();
}

void QtDialogHost::clearItems(int id)
{
    const bool wasSettingUp = m_settingUp;
    // Clearing changes a list box's current row, which is no choice of the user's.
    m_settingUp = true;
    QWidget* w = widget(id);
    if (auto* combo = qobject_cast<QComboBox*>(w))
        combo->clear();
    else if (auto* list = qobject_cast<QListWidget*>(w))
        list->clear();
    m_settingUp = wasSettingUp;
}

void QtDialogHost::addItem(int id, std::string_view text)
{
    const bool wasSettingUp = m_settingUp;
    m_settingUp = true;
    QWidget* w = widget(id);
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        combo->addItem(ToWidgetText(text));
        // The new item is the last one. In a combo box without an edit field each addition drops
        // the selection, so fill it first and select afterwards.
        combo->setItemData(combo->count() - 1, byteArray(text), kItemBytesRole);
        if (!combo->isEditable())
            combo->setCurrentIndex(-1);  // adding selects nothing, as on Windows
    } else if (auto* list = qobject_cast<QListWidget*>(w)) {
        auto* item = new QListWidgetItem(ToWidgetText(text));
        // Set before the item joins the list, since a sorted list may place it at any row. The
        // list then owns the item.
        item->setData(kItemBytesRole, byteArray(text));
        list->addItem(item);
    }
    m_settingUp = wasSettingUp;
}

int QtDialogHost::itemCount(int id)
{
    QWidget* w = widget(id);
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->count();
    if (auto* list = qobject_cast<QListWidget*>(w))
        return list->count();
    return 0;
}

std::string QtDialogHost::itemText(int id, int index)
{
    QWidget* w = widget(id);
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return itemBytes(combo->itemText(index), combo->itemData(index, kItemBytesRole));
    if (auto* list = qobject_cast<QListWidget*>(w)) {
        // A row out of range gives a null item and so an empty text.
        const QListWidgetItem* item = list->item(index);
        return item ? itemBytes(item->text(), item->data(kItemBytesRole)) : std::string();
    }
    return {};
}

int QtDialogHost::currentIndex(int id)
{
    QWidget* w = widget(id);
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->currentIndex();
    if (auto* list = qobject_cast<QListWidget*>(w))
        return list->currentRow();
    return -1;
}

// Sends no kSelectionChanged, so a dialog that must react to a selection it makes has to do so
// itself. An index of -1 selects nothing.
void QtDialogHost::setCurrentIndex(int id, int index)
{
    const bool wasSettingUp = m_settingUp;
    m_settingUp = true;
    QWidget* w = widget(id);
    if (auto* combo = qobject_cast<QComboBox*>(w))
        combo->setCurrentIndex(index);
    else if (auto* list = qobject_cast<QListWidget*>(w))
        list->setCurrentRow(index);
    m_settingUp = wasSettingUp;
}

Rect QtDialogHost::rect()
{
    // A visible dialog knows its real frame; without a main window there is none to borrow.
    if (isVisible() || !m_mainWindow)
        return toRect(frameGeometry());
    // Not framed before its first show: the window manager will frame it as it framed the main window.
    const QRect inner = m_mainWindow->geometry();
    const QRect outer = m_mainWindow->frameGeometry();
    // Widths of the four borders, for example a client area starting 8 pixels right of the frame
    // gives a left border of 8. Set-up centres the dialog before its first show, so this estimate
    // is what the centring uses.
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                         outer.bottom() - inner.bottom());
    return toRect(geometry().marginsAdded(frame));
}

// Without a main window the dialog is centred on the primary screen, and without a screen on a
// nominal 640 by 480 area.
Rect QtDialogHost::mainWindowRect()
{
    if (m_mainWindow)
        return toRect(m_mainWindow->frameGeometry());
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? toRect(screen->geometry()) : Rect{0, 0, 640, 480};
}

void QtDialogHost::move(int x, int y)
{
    // The base must be named, or this method would call itself. Qt places the frame's corner here,
    // which matches the framed rectangle from rect().
    QDialog::move(x, y);
}

void QtDialogHost::repaint()
{
    // Schedules the painting for the event loop instead of doing it at once.
    update();
}

void QtDialogHost::close(int result)
{
    // Set before done(), which hides the dialog and may raise further signals; command() drops
    // them.
    m_closing = true;
    setResult(result);
    QDialog::done(result);
}

} // namespace vortalis
