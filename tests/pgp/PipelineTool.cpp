// Drives the pipeline with real widgets outside the tests:
//   vortalis_pipeline_tool confirm-run PGPDIR PROGRAMDIR LINE
//     shows LINE for confirmation and runs it windowed through VORTALIS.PIF
//     (for screenshots; a person, or xdotool, presses Enter);
//   vortalis_pipeline_tool bench-confirm COUNT DIR
//     prints the times in microseconds from the OK click to the start request;
//   vortalis_pipeline_tool bench-explain COUNT DIR
//     prints "NAME MICROSECONDS" lines: the explanation of the longest line,
//     a keystroke in the field with it, and the dialog's opening without and
//     with it, taken in turns.

#include "pgp/ConfirmAndRun.h"
#include "pgp/ConfirmCommandDialog.h"
#include "pgp/LineExplanation.h"
#include "resources/templates/LMsgDlg.h"
#include "pgp/PgpRunner.h"
#include "pgp/ProgramStart.h"
#include "ui/MessageStyle.h"
#include "ui/qt/QtPlatform.h"

#include <QApplication>
#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace vortalis;

namespace {

using Clock = std::chrono::steady_clock;

// Wires a runner to real program starts and shows one confirmation. It returns 0 once the dialog
// is done with, whatever was answered, and 1 if the program directory cannot be entered, in which
// case no dialog appears.
int confirmRun(const std::string& pgpDir, const std::string& programDir, const std::string& line)
{
    const ProgramStartEnvironment environment = ProgramStartEnvironment::fromProcess();
    QtPlatform platform([&](std::string_view launch, int) { return StartProgram(launch, environment); });
    Settings settings;
    settings.pgpDir = pgpDir;
    settings.programDir = programDir;
    settings.displayModeLine = kDisplayModeWindowed;
    IdSelection ids;
    FileErrorCode fileError;
    PgpRunner runner(settings, ids, platform, fileError);
    CommandBuffer buffer;
    buffer = line;
    if (::chdir(programDir.c_str()) != 0)
        return 1;
    ConfirmAndRun(platform, buffer, runner, {}, "", LengthQuestion::Ask, ExplainerIn(SurroundingsIn(pgpDir, {})));
    return 0;
}

// Clicks OK by itself COUNT times and records the time until the platform asks for the program
// start. The start callback only takes the time and reports success, so no program runs.
int benchConfirm(int count, const std::string& dir)
{
    const std::string pgpDir = dir + "/PGP";
    ::mkdir(pgpDir.c_str(), 0755);
    // Shared by the two callbacks: the timer sets it just before the click, and the start callback
    // subtracts it.
    Clock::time_point pressed;
    std::vector<double> micros;
    QtPlatform platform([&](std::string_view, int) {
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - pressed).count());
        return kStarted;
    });
    Settings settings;
    settings.pgpDir = pgpDir;
    settings.programDir = dir;
    settings.displayModeLine = kDisplayModeFullScreen;
    IdSelection ids;
    FileErrorCode fileError;
    PgpRunner runner(settings, ids, platform, fileError);
    CommandBuffer buffer;
    for (int i = 0; i < count; ++i) {
        buffer = "PGP -kv \"Jane Roe <jane@example.org>\" " + pgpDir + "/pubring.pgp";
        // A zero timer fires only when an event loop runs, here the one of the dialog opened by
        // the call below. It has to be queued first, since that call does not return until the
        // dialog is answered.
        QTimer::singleShot(0, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            // Buttons carry their control id as object name, so the lookup does not depend on the
            // caption.
            QPushButton* ok = modal ? modal->findChild<QPushButton*>(QString::number(kOkButtonId)) : nullptr;
            if (!ok) {
                std::fprintf(stderr, "no confirmation dialog\n");
                std::exit(1);
            }
            pressed = Clock::now();
            ok->click();
        });
        ConfirmAndRun(platform, buffer, runner, {}, "", LengthQuestion::Ask);
    }
    for (double value : micros)
        std::printf("%.1f\n", value);
    // A click that led to no start request leaves fewer times than turns and makes the run fail. A
    // COUNT of 0 prints nothing and succeeds.
    return static_cast<int>(micros.size()) == count ? 0 : 1;
}

double microsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

// Times the explanation alone first, then opens the dialog for each turn once without and once
// with an explainer. A timer inside each dialog takes the opening and keystroke times and closes
// it again.
int benchExplain(int count, const std::string& dir)
{
    const std::string pgpDir = dir + "/PGP";
    ::mkdir(pgpDir.c_str(), 0755);
    // The longest line the field hands back: every piece a Signed line has, and a long User ID.
    std::string line = "PGP -esatw " + pgpDir + "/letter.txt \"Jane Roe <jane@example.org>\" -u \"Bob Baker\" -o " +
                       pgpDir + "/letter +armor_version=2.6 \"";
    // Fills the last quoted argument so that the line ends at 254 characters: with 150 so far, 103
    // times x and the closing quote are added. The line must not be past 253 already, as the
    // unsigned difference would wrap.
    line += std::string(253 - line.size(), 'x') + "\"";
    std::vector<std::string> ids;
    for (int i = 0; i < 100; ++i)
        ids.push_back("\"Correspondent " + std::to_string(i) + "\"");
    // The lambda refers to ids, which must outlive the surroundings. No name in the line is among
    // the hundred, so looking one up walks the whole list.
    const LineSurroundings surroundings = SurroundingsIn(pgpDir, [&ids](std::string_view id) {
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    });
    for (int i = 0; i < count; ++i) {
        const Clock::time_point start = Clock::now();
        const LineExplanation explained = ExplainLine(line, surroundings);
        // The clock is read while the arguments are evaluated, before printf writes, so the output
        // is not part of the figure.
        std::printf("explain %.2f\n", microsSince(start));
        if (explained.sentence.empty())
            return 1;
    }
    QtPlatform platform;
    for (int i = 0; i < count; ++i) {
        // Taking the two kinds in turns lets a change in the machine's speed during the run touch
        // both alike.
        for (const bool explaining : {false, true}) {
            ConfirmTexts texts;
            texts.confirmCaption = kConfirmCaption;
            texts.confirmText = line;
            ConfirmCommandDialog dialog({}, texts, explaining ? ExplainerIn(surroundings) : ExplainText());
            // The dialog is already constructed here, so this figure leaves construction out and
            // covers the time until the timer fires in its loop.
            const Clock::time_point opened = Clock::now();
            QTimer::singleShot(0, [&] {
                std::printf("%s %.1f\n", explaining ? "open-explained" : "open-plain", microsSince(opened));
                auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                auto* field = modal ? modal->findChild<QPlainTextEdit*>(QString::number(kLMsgEdit)) : nullptr;
                if (!field) {
                    std::fprintf(stderr, "no confirmation dialog\n");
                    std::exit(1);
                }
                const Clock::time_point typed = Clock::now();
                QTextCursor cursor = field->textCursor();
                cursor.movePosition(QTextCursor::End);
                // Deleting the last character stands for the keystroke. The document signals its
                // change before this returns, so work connected directly to that signal is
                // counted.
                cursor.deletePreviousChar();
                std::printf("%s %.1f\n", explaining ? "keystroke-explained" : "keystroke-plain", microsSince(typed));
                // Ends the modal loop, which lets RunModalDialog return and the next turn begin.
                modal->reject();
            });
            platform.RunModalDialog(dialog);
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // Copied after QApplication has taken out the options it recognises, so the counts below see
    // only the tool's own arguments.
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.size() == 4 && arguments[0] == "confirm-run")
        return confirmRun(arguments[1], arguments[2], arguments[3]);
    // Text that is not a number becomes 0 here and gives a run without any turns.
    if (arguments.size() == 3 && arguments[0] == "bench-confirm")
        return benchConfirm(std::atoi(arguments[1].c_str()), arguments[2]);
    if (arguments.size() == 3 && arguments[0] == "bench-explain")
        return benchExplain(std::atoi(arguments[1].c_str()), arguments[2]);
    std::fprintf(stderr, "usage: vortalis_pipeline_tool confirm-run PGPDIR PROGRAMDIR LINE\n"
                         "       vortalis_pipeline_tool bench-confirm COUNT DIR\n"
                         "       vortalis_pipeline_tool bench-explain COUNT DIR\n");
    // A wrong call gives 2, which keeps it apart from the 1 of a run that failed.
    return 2;
}
