#pragma once
// -krs and -kd: changes made through GnuPG's key editor, answered by this
// program over gpg's command and status descriptors.

#include "gnupg-pgp/Context.h"
#include "gnupg-pgp/PgpCommand.h"

#include <string>
#include <vector>

namespace vortalis::pgpcli {

int RunKeyRemoveSignatures(const PgpCommand& command, Context& context);
int RunKeyDisableOrRevoke(const PgpCommand& command, Context& context);

// Answers for the key editor: the commands given in turn at its prompt,
// then the answer to each signature question in the order gpg asks them.
class KeyEditorScript {
public:
    KeyEditorScript(std::vector<std::string> commands, std::vector<bool> signatureAnswers = {})
        : m_commands(std::move(commands)), m_signatureAnswers(std::move(signatureAnswers)) {}

    std::optional<std::string> answer(std::string_view statusLine);

private:
    std::vector<std::string> m_commands;
    std::size_t m_nextCommand = 0;
    std::vector<bool> m_signatureAnswers;
    std::size_t m_nextSignature = 0;
};

} // namespace vortalis::pgpcli
