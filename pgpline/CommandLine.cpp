/*
 * Reads the words of a PGP command line into a PgpCommand, or gives a message saying why it
 * cannot. Parser::run goes through the words once, sorting them into operands, "+" options and "-"
 * options, and option takes a "-" word apart letter by letter. The letters that choose the action
 * are gathered in m_letters over the whole line, because they may be spread over several words;
 * finish checks their combination and picks the action. KeyCommandLetters reads the same spelling
 * table in the other direction.
 */
#include "pgpline/CommandLine.h"

#include <cctype>
#include <string_view>
#include <utility>

namespace vortalis::pgpline {

namespace {

struct KeyCommandSpelling {
    std::string_view letters;  // after "-k"
    Action action;
};

// Longest spellings first, so that "-kvc" is not read as "-kv" and "c".
constexpr KeyCommandSpelling kKeyCommands[] = {
    {"vvc", Action::KeyViewFingerprints},
    {"rs", Action::KeyRemoveSignatures},
    {"vv", Action::KeyViewSignatures},
    {"vc", Action::KeyViewFingerprints},
    {"v", Action::KeyView},
    {"c", Action::KeyCheck},
    {"a", Action::KeyAdd},
    {"x", Action::KeyExtract},
    {"r", Action::KeyRemove},
    {"e", Action::KeyEdit},
    {"s", Action::KeySign},
    {"d", Action::KeyDisableOrRevoke},
    {"g", Action::KeyGenerate},
    {"m", Action::KeyMaintenance},
};

std::string lowerCased(std::string_view text)
{
    std::string result(text);
    // tolower is defined only for unsigned char values and EOF, hence the cast for characters
    // above 127.
    for (char& c : result)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

struct Letters {
    bool e = false, s = false, c = false, h = false;
    std::optional<Action> keyAction;
};

class Parser {
public:
    // Only a reference is kept, so the words must outlive the parser; ParseCommandLine uses it
    // within one expression.
    explicit Parser(const std::vector<std::string>& words) : m_words(words) {}

    ParseResult run()
    {
        bool optionsEnded = false;
        for (m_index = 0; m_index < m_words.size(); ++m_index) {
            const std::string& word = m_words[m_index];
            // A lone "-" or "+" is an operand, and after "--" so is everything else, even "-e".
            if (optionsEnded || word.size() < 2 || (word[0] != '-' && word[0] != '+')) {
                m_command.operands.push_back(word);
                continue;
            }
            if (word == "--") {
                optionsEnded = true;
                continue;
            }
            if (word[0] == '+') {
                addPlusOption(std::string_view(word).substr(1));
                continue;
            }
            // A false result has three outcomes: an option that is incomplete or in conflict stops
            // with its own message, an unknown word before the first operand is an error, and one
            // after an operand becomes an operand too.
            if (!option(word)) {
                if (!m_error.empty())
                    return {std::nullopt, m_error};
                if (m_command.operands.empty())
                    return {std::nullopt, "Unknown option '" + word + "'."};
                m_command.operands.push_back(word);  // a value that happens to start with "-"
            }
        }
        return finish();
    }

private:
    void addPlusOption(std::string_view text)
    {
        const std::size_t equals = text.find('=');
        PlusOption option;
        // "+Armor=on" becomes name "armor" with value "on". "+armor" is bare with no value, while
        // "+armor=" is not bare and has an empty one.
        option.name = lowerCased(text.substr(0, equals));
        option.bare = equals == std::string_view::npos;
        if (!option.bare)
            option.value = std::string(text.substr(equals + 1));
        m_command.plusOptions.push_back(std::move(option));
    }

    // True when the word was taken as an option; false when it is none
    // (m_error set when it was one but incomplete).
    bool option(const std::string& word)
    {
        if (word.rfind("-z", 0) == 0) {
            // The pass phrase itself is never kept: it is refused as a whole.
            m_command.passphraseOnLine = true;
            // The next word is the pass phrase and is skipped so that it does not end up among the
            // operands. In "-zabc" it is part of the same word, which is why only "-z" is recorded
            // below.
            if (word == "-z" && m_index + 1 < m_words.size())
                ++m_index;
            m_command.options.push_back({"-z", std::nullopt});
            return true;
        }
        if (word == "-o" || word == "-u") {
            if (m_index + 1 >= m_words.size()) {
                m_error = "Option '" + word + "' needs a value.";
                return false;
            }
            // The next word is taken whatever it looks like, so in "-o -e" the output name is "-e"
            // and no encryption is asked for.
            const std::string& value = m_words[++m_index];
            (word == "-o" ? m_command.outputName : m_command.signer) = value;
            m_command.options.push_back({word, value});
            return true;
        }
        // Collected locally first, so a word that turns out to be no option leaves nothing behind:
        // "-sq" fails at "q" without having set "s".
        Letters letters;
        bool armor = false, text = false, wipe = false, detached = false, filter = false, more = false,
             keepName = false;
        std::string_view rest = std::string_view(word).substr(1);
        if (!rest.empty() && rest[0] == 'k') {
            rest.remove_prefix(1);
            // The first spelling that fits wins and the remaining letters are read as ordinary
            // flags: "-kxa" is KeyExtract with armor, "-kvc" matches "vc" before "v" is reached.
            for (const KeyCommandSpelling& spelling : kKeyCommands) {
                if (rest.substr(0, spelling.letters.size()) == spelling.letters) {
                    letters.keyAction = spelling.action;
                    rest.remove_prefix(spelling.letters.size());
                    break;
                }
            }
            if (!letters.keyAction)
                return false;
        }
        for (char c : rest) {
            switch (c) {
            case 'e': letters.e = true; break;
            case 's': letters.s = true; break;
            case 'c': letters.c = true; break;
            case 'h': letters.h = true; break;
            case 'a': armor = true; break;
            case 't': text = true; break;
            case 'w': wipe = true; break;
            case 'b': detached = true; break;
            case 'f': filter = true; break;
            case 'm': more = true; break;
            case 'p': keepName = true; break;
            default: return false;
            }
        }
        // Refuses a word like "-kxs", where an action letter follows the key command.
        if (letters.keyAction && (letters.e || letters.s || letters.c || letters.h))
            return false;
        // Flags add up over the line, so "-s -a" means the same as "-sa".
        m_command.armor |= armor;
        m_command.textMode |= text;
        m_command.wipe |= wipe;
        m_command.detached |= detached;
        m_command.filter |= filter;
        m_command.more |= more;
        m_command.keepName |= keepName;
        m_letters.e |= letters.e;
        m_letters.s |= letters.s;
        m_letters.c |= letters.c;
        m_letters.h |= letters.h;
        if (letters.keyAction) {
            // Repeating the same key command is allowed; only a different one is a conflict.
            if (m_letters.keyAction && *m_letters.keyAction != *letters.keyAction) {
                m_error = "Only one key command may be given.";
                return false;
            }
            m_letters.keyAction = letters.keyAction;
        }
        m_command.options.push_back({word, std::nullopt});
        return true;
    }

    ParseResult finish()
    {
        const Letters& l = m_letters;
        const int fileCommands = (l.e || l.s) + l.c;
        // The checks run before the action is chosen, so the chain below meets no conflicting
        // letters except -h beside -e, -s or -c.
        if (l.keyAction && (fileCommands || l.h))
            return {std::nullopt, "A key command cannot be combined with -e, -s, -c or -h."};
        if (l.c && (l.e || l.s))
            return {std::nullopt, "Conventional encryption (-c) cannot be combined with -e or -s."};
        if (m_command.detached && !l.s)
            return {std::nullopt, "-b makes a detached signature: it goes with -s."};
        if (m_command.detached && l.e)
            return {std::nullopt, "A detached signature (-sb) cannot be encrypted as well (-e)."};
        if (m_command.filter && m_command.more)
            return {std::nullopt, "Filter mode (-f) writes to standard output; it cannot be combined with -m."};
        // Help comes first, so "-h -e" is read as a request for help.
        if (l.h)
            m_command.action = Action::Help;
        else if (l.keyAction)
            m_command.action = *l.keyAction;
        else if (l.e && l.s)
            m_command.action = Action::SignEncrypt;
        else if (l.e)
            m_command.action = Action::Encrypt;
        else if (l.s)
            m_command.action = Action::Sign;
        else if (l.c)
            m_command.action = Action::Conventional;
        else
            m_command.action = Action::Decrypt;
        // The command is moved out, so a parser is good for one run only.
        return {std::move(m_command), {}};
    }

    const std::vector<std::string>& m_words;
    std::size_t m_index = 0;
    PgpCommand m_command;
    Letters m_letters;
    std::string m_error;
};

} // namespace

ParseResult ParseCommandLine(const std::vector<std::string>& words)
{
    return Parser(words).run();
}

const char* KeyCommandLetters(Action action)
{
    // The last spelling is the short one ("vc", not "vvc").
    const char* letters = "";
    // The loop goes on after a match, so KeyViewFingerprints ends with "vc". The spellings come
    // from string literals, so data() is zero-terminated and lives as long as the program.
    for (const KeyCommandSpelling& spelling : kKeyCommands)
        if (spelling.action == action)
            letters = spelling.letters.data();
    return letters;
}

bool IsKeyCommand(Action action)
{
    // An action outside the table gets the empty string, whose first character is the terminator.
    return *KeyCommandLetters(action) != '\0';
}

} // namespace vortalis::pgpline
