// One set of scripts, run against the fake host and the Qt host alike: what a
// dialog's logic sees must not depend on which host runs it.
#include "tests/support/FakeDialogHost.h"
#include "tests/support/QtModal.h"
#include "ui/Dialog.h"
#include "ui/MessageStyle.h"
#include "ui/qt/QtDialogHost.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

namespace vortalis {
namespace {

// The ids tie the template to the scripts. kUnknown must stay out of the template, and 201 and
// 4242 also stand as plain digits in expected failure texts, so a changed value has to be changed
// there too.
enum ContractControl : int {
    kCheck = 201,
    kRadioA1 = 211,
    kRadioA2 = 212,
    kRadioA3 = 213,
    kRadioB1 = 221,
    kRadioB2 = 222,
    kShortField = 231,   // at most 8 characters
    kLongText = 232,
    kDropDown = 241,
    kEditableDropDown = 242,  // at most 5 characters
    kSortedList = 251,
    kLabel = 261,
    kPlain1 = 271,
    kPlain2 = 272,
    kUnknown = 4242,
};

// One template serves both hosts, so a difference in a script's result comes from the host. It is
// static and lives on after the call, as the returned reference needs.
const DialogTemplate& contractTemplate()
{
    // kGroupStart opens a radio group that runs until the next one: A1 to A3, then B1 and B2. The
    // kPlainButton buttons belong to neither. The last number of a row limits the text, and 0 sets
    // no limit.
    static const DialogTemplate t{
        "ContractDlg", "Contract", 10, 10, 240, 200, false,
        {
            {kCheck, ControlKind::CheckBox, "Check", 5, 5, 60, 10, kTabStop, 0},
            {kRadioA1, ControlKind::RadioButton, "A1", 5, 20, 30, 10, kGroupStart | kTabStop, 0},
            {kRadioA2, ControlKind::RadioButton, "A2", 40, 20, 30, 10, kStyleNone, 0},
            {kRadioA3, ControlKind::RadioButton, "A3", 75, 20, 30, 10, kStyleNone, 0},
            {kRadioB1, ControlKind::RadioButton, "B1", 5, 35, 30, 10, kGroupStart | kTabStop, 0},
            {kRadioB2, ControlKind::RadioButton, "B2", 40, 35, 30, 10, kStyleNone, 0},
            {kPlain1, ControlKind::RadioButton, "P1", 110, 20, 30, 10, kPlainButton | kTabStop, 0},
            {kPlain2, ControlKind::RadioButton, "P2", 110, 35, 30, 10, kPlainButton | kTabStop, 0},
            {kShortField, ControlKind::Edit, "", 5, 50, 60, 12, kTabStop | kBorder, 8},
            {kLongText, ControlKind::Edit, "", 5, 65, 150, 30, kEditMultiLine | kEditWordWrap, 0},
            {kDropDown, ControlKind::ComboBox, "", 5, 100, 80, 50, kTabStop, 0},
            {kEditableDropDown, ControlKind::ComboBox, "", 90, 100, 80, 50, kComboEditable | kTabStop, 5},
            {kSortedList, ControlKind::ListBox, "", 5, 120, 80, 40, kListSorted | kListNotify, 0},
            {kLabel, ControlKind::StaticText, "Label", 100, 5, 60, 10, kStyleNone, 0},
            {kOkButtonId, ControlKind::PushButton, "OK", 20, 175, 40, 16, kDefaultButton, 0},
            {kCancelButtonId, ControlKind::PushButton, "Cancel", 80, 175, 40, 16, kStyleNone, 0},
            {kHelpButtonId, ControlKind::PushButton, "Help", 140, 175, 40, 16, kStyleNone, 0},
        }};
    return t;
}

// What the dialog's logic saw when a command arrived.
struct Seen {
    int id;
    int notification;
    bool checked;
    std::string text;
};

// Keeps a record of each command together with the control's state at that moment, so a script can
// check what the dialog's logic would have read and not just what the host shows afterwards.
class RecordingDialog : public Dialog {
public:
    RecordingDialog() : Dialog(contractTemplate(), {}) {}
    void Command(DialogHost& host, int id, int notification) override
    {
        // The state is read before the base class handles the command, which could change it. Both
        // questions go to whatever control sent the command, so a host must answer isChecked() for
        // a button and text() for a check box without failing.
        seen.push_back({id, notification, host.isChecked(id), host.text(id)});
        Dialog::Command(host, id, notification);
    }
    // The reference points into `seen`, so it must not be kept across the next command, which may
    // move the records.
    const Seen& last() const
    {
        // Before the first command this stands in for a record. Its id 0 and notification -1 match
        // no expected command, so an expectation fails plainly where back() on an empty vector
        // would be undefined.
        static const Seen none{0, -1, false, {}};
        return seen.empty() ? none : seen.back();
    }
    std::vector<Seen> seen;
};

// A person at either host.
class Driver {
public:
    // The test deletes its driver through a pointer to this base, which needs a virtual
    // destructor.
    virtual ~Driver() = default;
    virtual DialogHost& host() = 0;
    virtual void press(int id) = 0;
    virtual void type(int id, const std::string& text) = 0;
    // `index` counts from 0 in the order the host lists the items, which for the sorted list is
    // not the order of adding.
    virtual void select(int id, int index) = 0;
};

class FakeDriver : public Driver {
public:
    // The host is a member and is therefore complete before the body hands it to SetupWindow.
    explicit FakeDriver(Dialog& dialog) : m_host(dialog) { dialog.SetupWindow(m_host); }
    DialogHost& host() override { return m_host; }
    void press(int id) override { m_host.press(id); }
    void type(int id, const std::string& text) override { m_host.type(id, text); }
    void select(int id, int index) override { m_host.select(id, index); }

private:
    test::FakeDialogHost m_host;
};

class QtDriver : public Driver {
public:
    // The dialog is set up after its widgets exist and are shown. Both drivers call SetupWindow
    // here, so each script starts with a dialog that is ready.
    explicit QtDriver(Dialog& dialog) : m_host(dialog, nullptr, nullptr)
    {
        m_host.show();
        dialog.SetupWindow(m_host);
    }
    DialogHost& host() override { return m_host; }

    void press(int id) override
    {
        // Qt's click() does nothing on a disabled button, so reachable() has to report that case
        // first. A null result has been reported already.
        auto* button = reachable<QAbstractButton>(id, "pressed");
        if (button)
            button->click();
    }

    void type(int id, const std::string& text) override
    {
        QWidget* field = reachable<QWidget>(id, "typed into");
        // An editable combo box takes its typing in the line edit inside it, so that becomes the
        // field and the casts below treat it like any other line.
        if (auto* combo = qobject_cast<QComboBox*>(field))
            field = combo->lineEdit();
        auto* line = qobject_cast<QLineEdit*>(field);
        auto* plain = qobject_cast<QPlainTextEdit*>(field);
        if (!line && !plain) {
            // A missing or disabled control was already reported by reachable(). A second failure
            // here would break the scripts, because EXPECT_NONFATAL_FAILURE accepts exactly one.
            if (field)
                ADD_FAILURE() << "typed into control " << id << ", which takes no typing";
            return;
        }
        if (line ? line->isReadOnly() : plain->isReadOnly()) {
            ADD_FAILURE() << "typed into read-only control " << id;
            return;
        }
        // With all the text selected, the first key replaces it. Without this, typing "xy" into a
        // full field would add nothing.
        line ? line->selectAll() : plain->selectAll();
        // The keys arrive one at a time, so the widget's own length limit applies and a long text
        // can bring several change commands. The scripts therefore look at the last one.
        QTest::keyClicks(field, QString::fromStdString(text));
    }

    void select(int id, int index) override
    {
        QWidget* list = reachable<QWidget>(id, "selected in");
        if (auto* combo = qobject_cast<QComboBox*>(list)) {
            // setCurrentIndex() alone counts as a change by the program. Qt sends activated() only
            // for a choice by the user, so it is sent by hand to stand for one.
            combo->setCurrentIndex(index);
            Q_EMIT combo->activated(index);
        } else if (auto* rows = qobject_cast<QListWidget*>(list)) {
            // A list widget signals a changed current row by itself, so nothing has to be sent
            // here.
            rows->setCurrentRow(index);
        } else if (list) {
            ADD_FAILURE() << "selected in control " << id << ", which is no list";
        }
    }

private:
    // What a person can reach: an existing, enabled control.
    template <typename T>
    T* reachable(int id, const char* action)
    {
        // The control is looked up as a plain widget first, so that a missing id and a control of
        // the wrong kind give different failures. The wording "has no control" is what the
        // UnknownIdsFail script expects of both hosts.
        auto* widget = test::ControlWidget<QWidget>(&m_host, id);
        if (!widget) {
            ADD_FAILURE() << "dialog ContractDlg has no control " << id;
            return nullptr;
        }
        if (!widget->isEnabled()) {
            // With "pressed" for `action` this reads "pressed disabled control 201", the text the
            // script for disabled controls looks for.
            ADD_FAILURE() << action << " disabled control " << id;
            return nullptr;
        }
        // For QWidget the cast can't fail, so the failure below concerns only press(), which asks
        // for a button.
        auto* typed = qobject_cast<T*>(widget);
        if (!typed)
            ADD_FAILURE() << action << " control " << id << ", which is no button";
        return typed;
    }

    QtDialogHost m_host;
};

enum class HostKind { Fake, Qt };

// GoogleTest finds this function through the namespace of HostKind and uses it to show the
// parameter by name in its output.
void PrintTo(HostKind kind, std::ostream* out)
{
    *out << (kind == HostKind::Fake ? "fake host" : "Qt host");
}

// A script works only through the driver and the record of commands, and so can't tell which host
// it runs on. Each run gets a new dialog, so no script depends on another.
struct Script {
    const char* name;
    std::function<void(Driver&, RecordingDialog&)> run;
};

// Reads the items one by one through the host's interface, so the order compared is the one a
// dialog would see.
std::vector<std::string> itemsOf(DialogHost& host, int id)
{
    std::vector<std::string> items;
    for (int i = 0; i < host.itemCount(id); ++i)
        items.push_back(host.itemText(id, i));
    return items;
}

const std::vector<Script>& scripts()
{
    // Built on first use and then kept. The range of parameters, the test body and the test names
    // all index this same list, so a number means the same script in each of them.
    static const std::vector<Script> all = {
        {"CheckBoxPressedTwice",
         [](Driver& person, RecordingDialog& dialog) {
             // The box is toggled before its command arrives.
             person.press(kCheck);
             // `last()` shows the state recorded while the command was handled, whereas
             // person.host() further down shows the state afterwards. Both have to agree.
             EXPECT_EQ(dialog.last().id, kCheck);
             EXPECT_EQ(dialog.last().notification, kClicked);
             EXPECT_TRUE(dialog.last().checked);
             person.press(kCheck);
             EXPECT_FALSE(dialog.last().checked);
             EXPECT_FALSE(person.host().isChecked(kCheck));
             person.host().setChecked(kCheck, true);
             EXPECT_TRUE(person.host().isChecked(kCheck));
         }},
        {"RadioGroup",
         [](Driver& person, RecordingDialog& dialog) {
             DialogHost& host = person.host();
             person.press(kRadioA2);
             EXPECT_TRUE(dialog.last().checked);
             person.press(kRadioB1);
             EXPECT_TRUE(host.isChecked(kRadioA2)) << "the second group is a group of its own";
             person.press(kRadioA3);
             EXPECT_FALSE(host.isChecked(kRadioA2));
             EXPECT_TRUE(host.isChecked(kRadioA3));
             person.press(kRadioA3);
             EXPECT_TRUE(dialog.last().checked) << "pressing the checked one keeps it checked";
             // A group with a choice keeps one: clearing the checked button from the program has
             // no effect, and only checking another button moves the choice.
             host.setChecked(kRadioA3, false);
             EXPECT_TRUE(host.isChecked(kRadioA3)) << "the checked one cannot be unchecked alone";
             // Checking A1 from the program clears A3, just as a press does, but reaches no
             // further than its own group, so B1 stays checked.
             host.setChecked(kRadioA1, true);
             EXPECT_TRUE(host.isChecked(kRadioA1));
             EXPECT_FALSE(host.isChecked(kRadioA3));
             EXPECT_TRUE(host.isChecked(kRadioB1));
             EXPECT_FALSE(host.isChecked(kRadioB2));
         }},
        {"PlainRadioButtons",
         [](Driver& person, RecordingDialog& dialog) {
             DialogHost& host = person.host();
             // The press brings a command but no change of state. The dialog has to call
             // setChecked itself, as the next lines do in its place.
             person.press(kPlain1);
             EXPECT_EQ(dialog.last().id, kPlain1);
             EXPECT_FALSE(dialog.last().checked) << "a click leaves it to the dialog";
             host.setChecked(kPlain1, true);
             host.setChecked(kPlain2, true);
             EXPECT_TRUE(host.isChecked(kPlain1)) << "each stands alone";
             // P2 was checked by the program before, and the press must not clear it either.
             person.press(kPlain2);
             EXPECT_TRUE(host.isChecked(kPlain2));
             person.press(kRadioA1);
             EXPECT_TRUE(host.isChecked(kPlain1)) << "no group with the radio buttons before them";
             host.setChecked(kPlain1, false);
             EXPECT_FALSE(host.isChecked(kPlain1));
         }},
        {"TypedTextPastTheLimit",
         [](Driver& person, RecordingDialog& dialog) {
             DialogHost& host = person.host();
             // Ten characters meet a limit of 8. The rest is dropped, and the last command already
             // reports the cut text.
             person.type(kShortField, "ABCDEFGHIJ");
             EXPECT_EQ(host.text(kShortField), "ABCDEFGH");
             EXPECT_EQ(dialog.last().id, kShortField);
             EXPECT_EQ(dialog.last().notification, kEditChanged);
             EXPECT_EQ(dialog.last().text, "ABCDEFGH");
             person.type(kShortField, "xy");
             EXPECT_EQ(host.text(kShortField), "xy") << "typing replaces the field's text";
             // The limit holds for text set by the program as well, where no keys are involved.
             host.setText(kShortField, "0123456789");
             EXPECT_EQ(host.text(kShortField), "01234567");
             // The template gives this field the limit 0, so 300 characters must come through
             // whole, more than a ShortString<255> could hold.
             const std::string longLine(300, 'q');
             person.type(kLongText, longLine);
             EXPECT_EQ(host.text(kLongText), longLine);
             person.type(kEditableDropDown, "abcdefg");
             EXPECT_EQ(host.text(kEditableDropDown), "abcde");
         }},
        {"DropDownSelection",
         [](Driver& person, RecordingDialog& dialog) {
             DialogHost& host = person.host();
             for (const char* item : {"a", "b", "c"})
                 host.addItem(kDropDown, item);
             // A QComboBox by itself makes the first item added to it current, so the Qt host has
             // to undo that for a fixed drop-down.
             EXPECT_EQ(host.currentIndex(kDropDown), -1) << "adding selects nothing";
             EXPECT_EQ(host.text(kDropDown), "");
             person.select(kDropDown, 1);
             EXPECT_EQ(dialog.last().notification, kSelectionChanged);
             EXPECT_EQ(dialog.last().text, "b");
             host.addItem(kDropDown, "d");
             EXPECT_EQ(host.currentIndex(kDropDown), -1) << "adding resets the selection";
             // In a drop-down without typing, setting the text chooses the item that has it: "c"
             // is at index 2. A text that no item has, such as "zz", leaves nothing selected.
             host.setText(kDropDown, "c");
             EXPECT_EQ(host.currentIndex(kDropDown), 2);
             host.setText(kDropDown, "zz");
             EXPECT_EQ(host.currentIndex(kDropDown), -1);
             // Index 3 is "d", the item added after the selection was made, so it joined the end
             // of the list.
             host.setCurrentIndex(kDropDown, 3);
             EXPECT_EQ(host.text(kDropDown), "d");
             host.clearItems(kDropDown);
             EXPECT_EQ(host.itemCount(kDropDown), 0);
             EXPECT_EQ(host.currentIndex(kDropDown), -1);
         }},
        {"EditableDropDown",
         [](Driver& person, RecordingDialog&) {
             DialogHost& host = person.host();
             host.addItem(kEditableDropDown, "one");
             host.addItem(kEditableDropDown, "two");
             // Unlike the fixed drop-down, this one takes its first item as the current one and
             // shows it in the field. Adding the second doesn't change that.
             EXPECT_EQ(host.currentIndex(kEditableDropDown), 0);
             EXPECT_EQ(host.text(kEditableDropDown), "one");
             host.setCurrentIndex(kEditableDropDown, 1);
             EXPECT_EQ(host.text(kEditableDropDown), "two");
             // The text matches no item but is kept, since the field takes free text. The limit of
             // 5 leaves "typed".
             host.setText(kEditableDropDown, "typed by the program");
             EXPECT_EQ(host.text(kEditableDropDown), "typed");
             // Clearing the items also empties the field, although its text wasn't one of them.
             host.clearItems(kEditableDropDown);
             EXPECT_EQ(host.itemCount(kEditableDropDown), 0);
             EXPECT_EQ(host.currentIndex(kEditableDropDown), -1);
             EXPECT_EQ(host.text(kEditableDropDown), "");
         }},
        {"SortedList",
         [](Driver& person, RecordingDialog& dialog) {
             DialogHost& host = person.host();
             for (const char* item : {"pear", "apple", "fig"})
                 host.addItem(kSortedList, item);
             // The items were added as pear, apple, fig and are read back in alphabetical order,
             // so an index is known only after the sorting.
             EXPECT_EQ(itemsOf(host, kSortedList), (std::vector<std::string>{"apple", "fig", "pear"}));
             EXPECT_EQ(host.currentIndex(kSortedList), -1);
             person.select(kSortedList, 2);
             EXPECT_EQ(dialog.last().notification, kSelectionChanged);
             EXPECT_EQ(dialog.last().text, "pear");
             // "banana" goes in between "apple" and "fig", which moves "pear" from index 2 to 3.
             // The selection follows the item, not the number.
             host.addItem(kSortedList, "banana");
             EXPECT_EQ(host.currentIndex(kSortedList), 3) << "the selected item stays selected";
             EXPECT_EQ(host.text(kSortedList), "pear");
             // An index past the four items gives empty text and no failure, whereas an unknown
             // control id is a failure.
             EXPECT_EQ(host.itemText(kSortedList, 9), "");
         }},
        {"TextsOfLabelsAndButtons",
         [](Driver& person, RecordingDialog&) {
             DialogHost& host = person.host();
             EXPECT_EQ(host.text(kLabel), "Label");
             host.setText(kLabel, "Changed");
             EXPECT_EQ(host.text(kLabel), "Changed");
             EXPECT_EQ(host.text(kCheck), "Check");
             // A push button answers that it isn't checked without a failure. RecordingDialog
             // relies on this, since it asks for the state on each command.
             EXPECT_FALSE(host.isChecked(kOkButtonId));
         }},
        {"DisabledControlsCannotBeUsed",
         [](Driver& person, RecordingDialog& dialog) {
             DialogHost& host = person.host();
             host.setEnabled(kCheck, false);
             EXPECT_FALSE(host.isEnabled(kCheck));
             // The macro catches the failure that the driver reports and passes only if there is
             // exactly one and it contains this text. Both drivers must therefore word it alike.
             EXPECT_NONFATAL_FAILURE(person.press(kCheck), "disabled control 201");
             EXPECT_FALSE(host.isChecked(kCheck));
             EXPECT_TRUE(dialog.seen.empty());
             // Enabling the box and pressing it again shows that the disabled state alone held
             // back the first press.
             host.setEnabled(kCheck, true);
             person.press(kCheck);
             EXPECT_TRUE(host.isChecked(kCheck));
         }},
        {"UnknownIdsFail",
         [](Driver& person, RecordingDialog& dialog) {
             DialogHost& host = person.host();
             const char* unknown = "has no control 4242";
             // Each call that names a control has to report the unknown id once. The calls are
             // checked one by one, because one that stayed silent or reported twice would
             // otherwise be hidden by the rest.
             EXPECT_NONFATAL_FAILURE(host.text(kUnknown), unknown);
             EXPECT_NONFATAL_FAILURE(host.setText(kUnknown, "x"), unknown);
             EXPECT_NONFATAL_FAILURE(host.isChecked(kUnknown), unknown);
             EXPECT_NONFATAL_FAILURE(host.setChecked(kUnknown, true), unknown);
             EXPECT_NONFATAL_FAILURE(host.setEnabled(kUnknown, false), unknown);
             EXPECT_NONFATAL_FAILURE(host.isEnabled(kUnknown), unknown);
             EXPECT_NONFATAL_FAILURE(host.setFocus(kUnknown), unknown);
             EXPECT_NONFATAL_FAILURE(host.clearItems(kUnknown), unknown);
             EXPECT_NONFATAL_FAILURE(host.addItem(kUnknown, "x"), unknown);
             EXPECT_NONFATAL_FAILURE(host.itemCount(kUnknown), unknown);
             EXPECT_NONFATAL_FAILURE(host.itemText(kUnknown, 0), unknown);
             EXPECT_NONFATAL_FAILURE(host.currentIndex(kUnknown), unknown);
             EXPECT_NONFATAL_FAILURE(host.setCurrentIndex(kUnknown, 0), unknown);
             EXPECT_NONFATAL_FAILURE(person.press(kUnknown), unknown);
             EXPECT_NONFATAL_FAILURE(person.type(kUnknown, "x"), unknown);
             EXPECT_NONFATAL_FAILURE(person.select(kUnknown, 0), unknown);
             // A press, typing or a choice at an unknown control must not reach the dialog as a
             // command.
             EXPECT_TRUE(dialog.seen.empty());
         }},
    };
    return all;
}

class DialogHostContract : public ::testing::TestWithParam<std::tuple<HostKind, std::size_t>> {};

TEST_P(DialogHostContract, BothHostsBehaveAlike)
{
    const auto [kind, index] = GetParam();
    // The dialog is declared before the driver and so is destroyed after it, because the driver's
    // host was built on this dialog.
    RecordingDialog dialog;
    std::unique_ptr<Driver> person;
    if (kind == HostKind::Fake)
        person = std::make_unique<FakeDriver>(dialog);
    else
        person = std::make_unique<QtDriver>(dialog);
    scripts()[index].run(*person, dialog);
}

// Combines each host with each script. The range takes its end from the list's size, so a script
// added to the list runs on both hosts without a change here.
INSTANTIATE_TEST_SUITE_P(
    Scripts, DialogHostContract,
    ::testing::Combine(::testing::Values(HostKind::Fake, HostKind::Qt),
                       ::testing::Range<std::size_t>(0, scripts().size())),
    [](const ::testing::TestParamInfo<DialogHostContract::ParamType>& info) {
        const char* host = std::get<0>(info.param) == HostKind::Fake ? "Fake" : "Qt";
        // Gives names such as "Qt_RadioGroup". GoogleTest wants them unique and made of letters,
        // digits and underscores, so a script's name must keep to these and not be used twice.
        return std::string(host) + "_" + scripts()[std::get<1>(info.param)].name;
    });

} // namespace
} // namespace vortalis
