#pragma once
// Real Qt dialogs whose message boxes a script answers: the person at the
// message box is the only part replaced.

#include "tests/support/ScriptedPlatform.h"
#include "ui/qt/QtPlatform.h"

namespace vortalis::test {

class RealDialogsPlatform : public QtPlatform {
public:
    explicit RealDialogsPlatform(ScriptedPlatform& answers) : m_answers(answers) {}

    int ShowMessage(WindowHandle owner, std::string_view text, std::string_view caption, unsigned style) override
    {
        return m_answers.ShowMessage(owner, text, caption, style);
    }
    void Beep() override { m_answers.Beep(); }

private:
    ScriptedPlatform& m_answers;
};

} // namespace vortalis::test
