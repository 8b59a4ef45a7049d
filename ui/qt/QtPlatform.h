#pragma once
// The platform of the running shell: Qt message boxes, file dialogs, dialogs
// from templates, the program start and the environment.

#include "ui/Platform.h"

#include <functional>

class QWidget;

namespace vortalis {

class QtPlatform : public Platform {
public:
    using ProgramStarter = std::function<unsigned(std::string_view line, int showCommand)>;

    explicit QtPlatform(ProgramStarter starter = {}) : m_starter(std::move(starter)) {}

    // Dialogs are centred over this window.
    void setMainWindow(QWidget* window) { m_mainWindow = window; }
    QWidget* mainWindow() const { return m_mainWindow; }
    // Messages go to standard error and take their first button, for runs
    // without a person (VORTALIS_UNATTENDED=1).
    void setUnattended(bool unattended) { m_unattended = unattended; }
    bool unattended() const { return m_unattended; }

    int ShowMessage(WindowHandle owner, std::string_view text, std::string_view caption,
                    unsigned style) override;
    void Beep() override;
    bool FileOpenDialog(WindowHandle owner, FileNameBuffer& buffer, std::string_view caption,
                        FileDialogFlags& flags) override;
    bool FileSaveDialog(WindowHandle owner, FileNameBuffer& buffer, std::string_view caption,
                        FileDialogFlags& flags) override;
    int RunModalDialog(Dialog& dialog) override;
    unsigned WinExec(std::string_view line, int showCommand) override;
    std::optional<std::string> Environment(std::string_view name) override;

private:
    QWidget* m_mainWindow = nullptr;
    ProgramStarter m_starter;
    bool m_unattended = false;
};

} // namespace vortalis
