/*
 * Puts a PGP command line into plain sentences: what it will do, what its options mean and which
 * warnings apply. ExplainLine builds a one-use Explainer, whose run looks for characters the batch
 * file cannot carry, sets the redirections apart, parses the remaining words and then words the
 * result from the parsed command. File tests, the ID list and the config defaults come in through
 * LineSurroundings, which SurroundingsIn fills once for a directory. ExplainerIn binds them into a
 * function that explains each line it is given from scratch. Nothing here runs the line or writes
 * a file.
 */
#include "pgp/LineExplanation.h"

#include "pgp/AbbreviateCommand.h"
#include "pgp/BatchFile.h"
#include "settings/PgpConfig.h"
#include "files/ReadWholeFile.h"
#include "files/SearchFile.h"
#include "pgp/CommandWords.h"
#include "pgpline/FileNameRules.h"
#include "pgpline/SettingNames.h"
#include "text/TextOps.h"

#include <sys/stat.h>

#include <algorithm>

namespace vortalis {

using namespace pgpline;

namespace {

constexpr const char* kWarning = "Warning: ";
constexpr std::size_t kMostKept = 254;  // the confirmation hands back no more

// For display only: a quote inside the text is not escaped, so the result must not go back into a
// command line; QuoteWord is for that.
std::string quotedIfBlank(const std::string& text)
{
    return text.find_first_of(" \t") == std::string::npos ? text : "\"" + text + "\"";
}

// Joins with commas and a last "and": three items give "a, b and c", two give "a and b", one
// stands alone and none gives an empty string, which callers test for.
std::string listed(const std::vector<std::string>& items)
{
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            text += i + 1 == items.size() ? " and " : ", ";
        text += items[i];
    }
    return text;
}

const char* letterMeaning(char letter, const PgpCommand& command)
{
    switch (letter) {
    case 'e': return "encrypt: only the recipients can read it, each with their secret key";
    case 's': return "sign: made with your secret key, so readers can tell it is yours";
    case 'c': return "conventional encryption: one pass phrase locks and unlocks it";
    case 'a': return "ASCII armor: the output is text that survives mail";
    case 't': return "text mode: line ends are made canonical, for text read on other systems";
    case 'w': return "wipe: the original file is overwritten and deleted once encrypted";
    case 'b': return "detached signature: the signature goes in a file of its own";
    case 'f': return "filter: PGP reads standard input and writes standard output";
    case 'm':
        // The same letter means two things: with an encrypting or signing command it binds the
        // recipient's PGP, otherwise it changes how the plaintext is shown here. That is why the
        // whole command is passed in.
        return IsEncryptingOrSigning(command.action)
                   ? "for your eyes only: the recipient's PGP will only show it, never save it"
                   : "more: the plaintext is shown page by page and not written";
    case 'p': return "the output takes the file name stored in the message";
    case 'h': return "help: PGP's summary of commands";
    default: return "";
    }
}

const char* keyCommandMeaning(Action action)
{
    switch (action) {
    case Action::KeyGenerate: return "generate a new key pair";
    case Action::KeyAdd: return "add keys to a key ring";
    case Action::KeyExtract: return "copy a key into a key file";
    case Action::KeyView: return "list keys";
    case Action::KeyViewSignatures: return "list keys with their signatures";
    case Action::KeyViewFingerprints: return "list keys with their fingerprints";
    case Action::KeyCheck: return "check the signatures on keys";
    case Action::KeyEdit: return "edit your own User ID or pass phrase";
    case Action::KeyRemove: return "remove a key or a User ID";
    case Action::KeySign: return "certify another's key with yours";
    case Action::KeyRemoveSignatures: return "remove signatures from a key";
    case Action::KeyDisableOrRevoke: return "revoke your own key, or disable or enable another's";
    case Action::KeyMaintenance: return "check the key ring: trust and validity";
    default: return "";
    }
}

// Only the bare program name matches, in upper or lower case. A name with a directory before it
// does not, and pgpWords then reports the line as one that cannot be explained.
bool isPgp(const std::string& program)
{
    return EqualsIgnoringCase(program, "pgp") || EqualsIgnoringCase(program, "pgp.exe");
}

// Serves one line only: run moves m_result out, so a second call would start from a moved-from
// result. The helpers that word the sentence also add warnings as they go, so the order in which
// they are called is the order the reader sees.
class Explainer {
public:
    Explainer(std::string_view line, const LineSurroundings& surroundings)
        : m_line(line), m_around(surroundings)
    {
    }

    LineExplanation run()
    {
        // Comes before everything else because such a line is not run at all. The early return
        // leaves out the length warnings and the parse, which would describe a command that never
        // starts.
        if (const std::optional<UncarriedPiece> piece = FirstUncarriedPiece(m_line)) {
            m_result.sentence = kNotRun;
            m_result.warnings.push_back(kWarning + UncarriedPieceText(*piece) + ".");
            return std::move(m_result);
        }
        // Called before the line is split, so these warnings are kept even when the line turns out
        // to be one that cannot be explained.
        lengthWarnings();
        std::vector<std::string> words;
        if (!pgpWords(words))
            return cannotExplain();
        if (words.empty() && m_result.warnings.empty() && m_redirections.empty()) {
            m_result.explained = true;
            m_result.sentence = "The line is empty: the batch file will run no command.";
            return std::move(m_result);
        }
        const ParseResult parsed = ParseCommandLine(words);
        if (!parsed.command) {
            parseWarning(parsed.error);
            return cannotExplain();
        }
        m_result.explained = true;
        m_result.command = *parsed.command;
        // A typed letter switches the mode on whatever the plus options say, because of the ||.
        // Only without the letter do the plus options and the config default decide.
        m_armor = command().armor || FlagAfterPlusOptions(command().plusOptions, "armor", m_around.armorByDefault);
        m_text = command().textMode ||
                 FlagAfterPlusOptions(command().plusOptions, "textmode", m_around.textModeByDefault);
        m_force = FlagAfterPlusOptions(command().plusOptions, "force", false);
        // Needs m_armor, and must come before the calls below: the -o detail, the sentence and the
        // overwrite warning all read m_result.output.
        m_result.output = OutputFileOf(command(), m_armor);
        optionDetails();
        sentenceAndOperandWarnings();
        outputWarning();
        // Redirection warnings were found first but are added last, after those about PGP's own
        // words. cannotExplain does the same on the other way out.
        for (std::string& warning : m_redirections)
            m_result.warnings.push_back(std::move(warning));
        return std::move(m_result);
    }

private:
    const PgpCommand& command() const { return m_result.command; }

    void warn(const std::string& text) { m_result.warnings.push_back(kWarning + text); }

    // The failure exit once the line was found carriable. Warnings gathered so far stay, so the
    // reader still learns of an excessive length or of the operator that stops the line.
    LineExplanation cannotExplain()
    {
        m_result.explained = false;
        m_result.sentence = kCannotExplain;
        m_result.details.clear();
        for (std::string& warning : m_redirections)
            m_result.warnings.push_back(std::move(warning));
        return std::move(m_result);
    }

    void lengthWarnings()
    {
        // The two limits are independent. A line of 127 characters gets no warning, one of 128
        // gets the first, and one of 255 gets both, since 255 is above kMostKept as well.
        if (m_line.size() >= kTooLongForPgp)
            warn("the line has " + std::to_string(m_line.size()) + " characters; PGP takes at most " +
                 std::to_string(kTooLongForPgp - 1) + ", so VORTALIS will offer to shorten the User IDs in it.");
        if (m_line.size() > kMostKept)
            warn("only the first " + std::to_string(kMostKept) + " characters are kept.");
    }

    // The words PGP is given, after its name; false when the line is no PGP
    // line the batch runner can run.
    bool pgpWords(std::vector<std::string>& words)
    {
        // Example: "PGP -kv | sort | more" leaves the single word "-kv" for PGP and two warnings,
        // the first about PGP's output, the second about that of the program before the second
        // pipe.
        const std::vector<CommandWord> all = SplitCommandWords(m_line, Operators::Redirections);
        if (all.empty())
            return true;
        if (all.front().kind != WordKind::Text || !isPgp(all.front().text))
            return false;
        bool ownWords = true;  // before the first pipe, the words are PGP's
        for (std::size_t i = 1; i < all.size(); ++i) {
            const CommandWord& word = all[i];
            if (word.kind == WordKind::Text) {
                // Text after a file redirection still belongs to PGP: "pgp -e > out a.txt" gives
                // "-e" and "a.txt". Text after a pipe belongs to the other program and is dropped.
                if (ownWords)
                    words.push_back(word.text);
                continue;
            }
            const bool named = i + 1 < all.size() && all[i + 1].kind == WordKind::Text;
            // An operator at the end of the line, or directly before another operator, has no
            // target. The false return makes run give up the explanation, but the warning stored
            // here is still shown.
            if (!named) {
                m_redirections.push_back(std::string(kWarning) + "\"" + word.text +
                                         "\" has nothing after it: the batch runner will say \"Syntax error\" "
                                         "and run nothing.");
                return false;
            }
            // Stepping i onto the target consumes it; otherwise the next round would take the file
            // or program name for an operand of PGP.
            const std::string& target = all[++i].text;
            // ownWords is handed over before the pipe clears it, so the first pipe is described as
            // carrying PGP's output and later ones as carrying that of another program.
            redirection(word.kind, target, ownWords);
            if (word.kind == WordKind::Pipe)
                ownWords = false;
        }
        return true;
    }

    void redirection(WordKind kind, const std::string& target, bool fromPgp)
    {
        std::string text = std::string(kWarning) + "typed \"";
        switch (kind) {
        case WordKind::Pipe:
            text += "| " + target + "\": the batch runner passes " + (fromPgp ? "PGP's" : "that program's") +
                    " screen output to " + target +
                    (EqualsIgnoringCase(target, "more") ? ", which shows it page by page." : ".");
            break;
        case WordKind::OutputTo:
            text += "> " + target + "\": the batch runner writes the screen output into " + target +
                    ", replacing what it held.";
            break;
        case WordKind::AppendTo:
            text += ">> " + target + "\": the batch runner adds the screen output to the end of " + target + ".";
            break;
        case WordKind::InputFrom:
            text += "< " + target + "\": the batch runner gives the program " + target +
                    " to read instead of the keyboard.";
            // A missing input file keeps the whole line from running, so it is told here, in the
            // same warning. Output targets are not tested.
            if (!exists(target))
                text += " It is not in the PGP directory: the batch runner will say \"File not found\" and run "
                        "nothing.";
            break;
        case WordKind::Text: break;
        }
        m_redirections.push_back(text);
    }

    // For an unknown option the offending word is cut out of the message: the prefix has 16
    // characters, and the last two, the closing quote and the mark after it, are dropped. "Unknown
    // option '-ex'." has 21, so 21 - 16 - 2 = 3 are left, "-ex". The parser's wording and this
    // prefix must therefore change together.
    void parseWarning(const std::string& error)
    {
        std::string text = "PGP will stop: " + error;
        const std::string prefix = "Unknown option '";
        if (error.rfind(prefix, 0) == 0) {
            const std::string word = error.substr(prefix.size(), error.size() - prefix.size() - 2);
            text = letterProblem(word) + " " + text;
        }
        warn(text);
    }

    // Which letter of an unknown option word PGP does not take, and why.
    static std::string letterProblem(const std::string& word)
    {
        // Skips the leading dash. The word must not be empty, since substr(1) throws on an empty
        // view.
        std::string_view rest = std::string_view(word).substr(1);
        bool key = false;
        if (!rest.empty() && rest[0] == 'k') {
            key = true;
            std::string spelling;
            // Tries the longest spelling first by parsing it alone, and stops at the first that is
            // a key command. For "-kvq" it tries "-kvq", then "-kv"; if that parses, only "q" is
            // left to be blamed. A lone "k" is not tried, so "-k" is reported as no key command.
            for (std::size_t length = rest.size(); length > 1 && spelling.empty(); --length) {
                const ParseResult alone = ParseCommandLine({"-" + std::string(rest.substr(0, length))});
                if (alone.command && IsKeyCommand(alone.command->action))
                    spelling = std::string(rest.substr(0, length));
            }
            if (spelling.empty())
                return word + " is no key command PGP knows.";
            rest.remove_prefix(spelling.size());
        }
        for (char letter : rest) {
            // The whole word is added only when it holds more than one letter: "-x" is named
            // alone, but in "-ex" the letter becomes "-x in -ex".
            const std::string named = std::string("-") + letter + (word.size() > 2 ? " in " + word : "");
            if (std::string_view("escahtwbfmp").find(letter) == std::string_view::npos)
                return named + " is no letter PGP knows.";
            // These letters are known to PGP but choose an operation of their own, so they clash
            // with the key command already found: "-e in -kve does not go with a key command."
            if (key && std::string_view("esch").find(letter) != std::string_view::npos)
                return named + " does not go with a key command.";
        }
        // Reached when each letter passes by itself, so what the parser refused is not a matter of
        // one letter.
        return word + " is not understood.";
    }

    void optionDetails()
    {
        const std::vector<TypedOption>& options = command().options;
        for (std::size_t i = 0; i < options.size(); ++i) {
            const TypedOption& option = options[i];
            // Of several options with the same word and a value, the last one counts. With "-u ann
            // -u bob" the first is described as replaced and only the second as the key that
            // signs.
            const bool replaced = option.value && std::any_of(options.begin() + i + 1, options.end(),
                                                             [&](const TypedOption& later) { return later.word == option.word; });
            if (replaced) {
                m_result.details.push_back(option.word + " " + quotedIfBlank(*option.value) + ": replaced by the later " +
                                           option.word + ", so PGP does not use it");
            } else if (option.word == "-o") {
                const std::string& name = m_result.output.name;
                const std::string& value = *option.value;
                std::string text = "-o " + quotedIfBlank(value) + ": the output file";
                // Tells how the typed name relates to the real one. With "-o msg" and an output
                // named "msg.pgp", the typed name is a prefix of the real one and the remainder
                // ".pgp" is what PGP adds. A name that does not start with the typed value gets no
                // such remark.
                if (m_result.output.kind == OutputKind::None || m_result.output.kind == OutputKind::Unnamed)
                    text += "; this command writes none, so PGP does not use it";
                else if (m_result.output.kind == OutputKind::Named && name.size() > value.size() &&
                         name.compare(0, value.size(), value) == 0)
                    text += "; PGP adds " + name.substr(value.size());
                m_result.details.push_back(text);
            } else if (option.word == "-u") {
                const bool signs = command().action == Action::Sign || command().action == Action::SignEncrypt ||
                                   command().action == Action::KeySign;
                m_result.details.push_back("-u " + quotedIfBlank(*option.value) +
                                           (signs ? ": the key that signs" : ": the key that signs; this command signs nothing"));
            } else if (option.word == "-z") {
                m_result.details.push_back("-z: a pass phrase on the command line");
                warn("-z: PGP refuses a pass phrase on the command line, which anyone on this machine can read; "
                     "it will stop.");
            } else {
                // Whatever is not one of the options above is a group of letters, such as "-sea",
                // and gets one detail per letter.
                letterDetails(option.word);
            }
        }
        for (const PlusOption& option : command().plusOptions)
            plusDetail(option);
    }

    void letterDetails(const std::string& word)
    {
        std::string_view rest = std::string_view(word).substr(1);
        if (!rest.empty() && rest[0] == 'k') {
            // Cuts the letters of the key command off the word and explains what is left one by
            // one: in "-kxa", with "x" as the command's letters, "a" remains and is told as ASCII
            // armor. The long spelling needs its own case because a shorter cut would leave its
            // last letter behind, to be explained as conventional encryption.
            const std::string letters = KeyCommandLetters(command().action);
            std::string spelling = letters;
            // "-kvvc" is spelled long.
            if (rest.substr(1, 3) == "vvc")
                spelling = "vvc";
            m_result.details.push_back("-k" + spelling + ": " + keyCommandMeaning(command().action));
            rest.remove_prefix(1 + spelling.size());
        }
        for (char letter : rest)
            m_result.details.push_back(std::string("-") + letter + ": " + letterMeaning(letter, command()));
    }

    void plusDetail(const PlusOption& option)
    {
        // Gives the option back as it was typed: "+armor" when bare, "+armor=on" with a value. The
        // warnings and the detail all begin with it.
        const std::string written = "+" + option.name + (option.bare ? "" : "=" + option.value);
        const SettingName* setting = FindSetting(option.name);
        if (!setting) {
            warn(written + ": PGP knows no such setting; it says so and goes on without it.");
            return;
        }
        // An equals sign with nothing after it counts as bare, so "+armor=" is read like "+armor".
        const bool bare = option.bare || option.value.empty();
        if ((setting->kind == SettingKind::Flag && !FlagValue(option.value, bare)) ||
            (setting->kind == SettingKind::Verbose && option.value != "0" && option.value != "1" &&
             option.value != "2")) {
            warn(written + ": PGP cannot read this value and goes on without the setting.");
            return;
        }
        std::string text = written + ": " + std::string(setting->meaning);
        // The dereference relies on the check above, which has already returned for a flag whose
        // value cannot be read.
        if (setting->kind == SettingKind::Flag && !*FlagValue(option.value, bare))
            text += ", turned off";
        m_result.details.push_back(text);
    }

    // Relative names are taken from the PGP directory, with exactly one slash added where it lacks
    // one: "/pgp" and "a.asc" give "/pgp/a.asc". A path that starts with a slash is left alone,
    // and with no directory set the name stays as typed.
    std::string inPgpDir(const std::string& path) const
    {
        if (!path.empty() && path[0] == '/')
            return path;
        std::string directory = m_around.pgpDir;
        if (!directory.empty() && directory.back() != '/')
            directory += '/';
        return directory + path;
    }

    // Without a file test each name counts as present, so the warnings about missing input files
    // and key rings stay silent.
    bool exists(const std::string& path) const
    {
        return !m_around.fileExists || m_around.fileExists(inPgpDir(path));
    }

    void needFile(const std::string& path, const char* what)
    {
        if (!exists(path))
            warn(std::string(what) + " " + path + " is not in the PGP directory: PGP will stop.");
    }

    void checkId(const std::string& id)
    {
        // The list is consulted only when a lookup was supplied; without one, no ID is called
        // unknown.
        if (m_around.idInList && !m_around.idInList(id))
            warn(id + " is not in your ID list.");
        if (!id.empty() && id[0] == '-')
            warn(id + " is read as a User ID here, not as an option.");
    }

    // `from` is the number of operands the command takes, which is also the index of the first
    // surplus one: tooMany(2) with three operands names the third. Further ones are not listed,
    // since one is enough to stop PGP.
    void tooMany(std::size_t from)
    {
        const std::vector<std::string>& operands = command().operands;
        if (operands.size() > from)
            warn(quotedIfBlank(operands[from]) + " is one word more than PGP takes here: it will stop.");
    }

    // A key ring operand: the name pgp gives it, and a warning when pgp needs it there.
    std::string ring(std::size_t index, bool mustExist)
    {
        const std::vector<std::string>& operands = command().operands;
        if (operands.size() <= index)
            return "your public key ring";
        // The name is completed before it is tested, so "friends" is looked up and shown as
        // "friends.pgp".
        const std::string name = WithDefaultExtension(operands[index], ".pgp");
        if (mustExist && !exists(name))
            warn("the key ring " + name + " is not in the PGP directory: PGP will stop.");
        return "the key ring " + name;
    }

    // Adds warnings through checkId as well as returning the name, so it must be called once per
    // sentence; a second call would repeat them.
    std::string signer()
    {
        if (!command().signer)
            return "your default key";
        checkId(*command().signer);
        return *command().signer;
    }

    // The mode flags say what is in effect, the command's own fields what was typed. Where the two
    // differ the mode came from a plus option or the config file, and the reader is told "by
    // setting" because no letter in the line explains it.
    std::string modes() const
    {
        std::vector<std::string> parts;
        if (m_text)
            parts.push_back(command().textMode ? "text mode" : "text mode (by setting)");
        if (m_armor)
            parts.push_back(command().armor ? "ASCII armor" : "ASCII armor (by setting)");
        if (command().wipe)
            parts.push_back("the original wiped");
        if (command().more && IsEncryptingOrSigning(command().action))
            parts.push_back("for your eyes only");
        return listed(parts);
    }

    // The filter is asked first, since it sends the result to standard output whatever name was
    // worked out. An empty return means the sentence says nothing about output.
    std::string writes() const
    {
        const OutputFile& output = m_result.output;
        if (command().filter)
            return "write to standard output";
        switch (output.kind) {
        case OutputKind::Named: return "write " + output.name;
        case OutputKind::StoredName: return "write it under the file name stored in the message";
        case OutputKind::Unnamed:
        case OutputKind::None: break;
        }
        return {};
    }

    void sentenceAndOperandWarnings()
    {
        const PgpCommand& c = command();
        const std::vector<std::string>& operands = c.operands;
        // With the filter there is no input file among the operands, which moves all the others
        // down by one. The recipients below and the tooMany limits allow for this.
        const std::string input = c.filter ? "standard input" : operands.empty() ? std::string() : operands[0];
        std::string sentence;
        const Action action = c.action;
        if (IsEncryptingOrSigning(action)) {
            if (input.empty())
                warn("no input file: PGP will stop.");
            else if (!c.filter)
                needFile(input, "the input file");
            const std::string what = input.empty() ? std::string("(no file)") : input;
            if (action == Action::Encrypt || action == Action::SignEncrypt) {
                // "-e a.txt bob ann" starts at index 1 and gives bob and ann; "-ef bob" starts at
                // 0. The min keeps the start from passing the end when there are no operands at
                // all.
                std::vector<std::string> recipients(operands.begin() + (c.filter ? 0 : std::min<std::size_t>(1, operands.size())),
                                                    operands.end());
                if (recipients.empty())
                    warn("no recipient: name a User ID or Key ID after the input file; PGP will stop.");
                for (const std::string& recipient : recipients)
                    checkId(recipient);
                sentence = "Encrypt " + what + " for " + (recipients.empty() ? "(no one)" : listed(recipients));
                if (action == Action::SignEncrypt)
                    sentence += " and sign it as " + signer();
            } else {
                tooMany(c.filter ? 0 : 1);
                // The order of the tests matters: a detached signature is described as such even
                // with armor and text mode on, and only then do the two together mean
                // clear-signing. m_armor and m_text are used, not the typed letters, because
                // settings can bring it about too.
                if (action == Action::Conventional)
                    sentence = "Encrypt " + what + " with a pass phrase";
                else if (c.detached)
                    sentence = "Make a detached signature of " + what + " as " + signer();
                else if (m_armor && m_text)
                    sentence = "Clear-sign " + what + " as " + signer() + ", so the text stays readable";
                else
                    sentence = "Sign " + what + " as " + signer();
            }
        } else if (action == Action::Decrypt) {
            sentence = decryptSentence(input);
        } else {
            sentence = keySentence();
        }
        const std::string how = modes();
        if (!how.empty() && action != Action::Help)
            sentence += "; " + how;
        const std::string out = writes();
        if (!out.empty())
            sentence += "; " + out;
        // The helpers return their sentences without a full stop, so that modes and output can be
        // joined on with semicolons before it is added here.
        m_result.sentence = sentence + ".";
    }

    std::string decryptSentence(const std::string& input)
    {
        const PgpCommand& c = command();
        if (input.empty()) {
            warn("no file and no command: PGP will only say that no command was given.");
            return "Give PGP no command";
        }
        if (!c.filter)
            needFile(input, "the file");
        // Takes the extension as what WithoutExtension removes: for "letter.SIG" that is ".SIG",
        // which matches in either case. Only the name is looked at, not the content, so the
        // sentence below leaves open whether it is a detached signature.
        const bool signatureFile = !c.filter && HasExtension(input) &&
                                   EqualsIgnoringCase(input.substr(WithoutExtension(input).size()), ".sig");
        if (signatureFile) {
            tooMany(2);
            // Without a second operand the signed file is taken to be the name less its extension:
            // "letter.sig" is checked against "letter".
            const std::string data = c.operands.size() > 1 ? c.operands[1] : WithoutExtension(input);
            return "Check the signature in " + input + " against " + data +
                   " if it is a detached signature; otherwise decrypt it";
        }
        tooMany(c.filter ? 0 : 1);
        if (m_result.output.kind == OutputKind::Unnamed)
            warn(input + " has no extension and there is no -o: PGP cannot name the output and will stop.");
        if (c.more)
            return "Decrypt " + input + " or check its signature, and show it page by page without writing it";
        return "Decrypt " + input + " or check its signature";
    }

    std::string keySentence()
    {
        const PgpCommand& c = command();
        const std::vector<std::string>& operands = c.operands;
        // Gives the operand as an ID and warns when it is missing. The placeholder lets the
        // sentence be finished, so the reader sees both what the command would do and what it
        // lacks.
        const auto id = [&](std::size_t index) -> std::string {
            if (operands.size() <= index) {
                warn("no User ID or Key ID: PGP will stop.");
                return "(no one)";
            }
            checkId(operands[index]);
            return operands[index];
        };
        switch (c.action) {
        case Action::Help: tooManyWordsIgnored(0); return "Show PGP's summary of commands";
        case Action::KeyGenerate:
            tooManyWordsIgnored(0);
            return "Generate a new key pair; PGP asks for its size, your User ID and a pass phrase";
        case Action::KeyAdd: {
            if (operands.empty()) {
                warn("no key file: PGP will stop.");
                return "Add keys from (no file)";
            }
            needFile(operands[0], "the key file");
            tooMany(2);
            // The target ring may be absent here, unlike in the other key commands, so ring is
            // told not to warn.
            return "Add the keys in " + operands[0] + " to " + ring(1, false);
        }
        case Action::KeyExtract: {
            // The ID and the ring are fetched in statements of their own because both calls can
            // add warnings, and C++ does not fix the order in which the operands of + are
            // evaluated. Inside the return expression the warnings could come out in another
            // order. The cases below keep to this as well.
            const std::string who = id(0);
            if (operands.size() < 2)
                warn("no key file to write: PGP will stop.");
            // The ring is the third operand here, after the ID and the key file to be written; in
            // the commands with only an ID before it, it is the second.
            const std::string from = ring(2, true);
            tooMany(3);
            return "Copy the key of " + who + " from " + from + " into a key file";
        }
        case Action::KeyView:
        case Action::KeyViewSignatures:
        case Action::KeyViewFingerprints:
        case Action::KeyCheck: return viewSentence();
        case Action::KeyEdit: {
            const std::string who = id(0);
            const std::string in = ring(1, true);
            tooMany(2);
            return "Edit the User ID or pass phrase of your key " + who + " in " + in;
        }
        case Action::KeyRemove: {
            const std::string who = id(0);
            const std::string in = ring(1, true);
            tooMany(2);
            return "Remove the key or User ID " + who + " from " + in;
        }
        case Action::KeySign: {
            const std::string who = id(0);
            const std::string in = ring(1, true);
            tooMany(2);
            return "Certify the key of " + who + " in " + in + " with " + signer();
        }
        case Action::KeyRemoveSignatures: {
            const std::string who = id(0);
            const std::string in = ring(1, true);
            tooMany(2);
            return "Remove the signatures you choose from the key of " + who + " in " + in;
        }
        case Action::KeyDisableOrRevoke: {
            const std::string who = id(0);
            const std::string in = ring(1, true);
            tooMany(2);
            return "Revoke the key " + who + " in " + in +
                   " for good if it is your own; if it is another's, disable it or enable it again";
        }
        case Action::KeyMaintenance: {
            // Takes no ID, so the ring is the first and only operand.
            const std::string which = ring(0, true);
            tooMany(1);
            return "Check " + which + ": recompute trust and validity and report what changed";
        }
        default: return {};
        }
    }

    void tooManyWordsIgnored(std::size_t from)
    {
        if (command().operands.size() > from)
            warn(quotedIfBlank(command().operands[from]) + " is a word this command does not take.");
    }

    std::string viewSentence()
    {
        const PgpCommand& c = command();
        const std::vector<std::string>& operands = c.operands;
        std::string name;
        std::string in = "your public key ring";
        if (operands.size() >= 2) {
            name = operands[0];
            in = ring(1, true);
        } else if (operands.size() == 1) {
            // As pgp tells them apart: a key ring is an existing file, or a path with a ring's extension.
            const std::string& only = operands[0];
            const bool path = only.find('/') != std::string::npos;
            const bool ringExtension = hasRingExtension(only);
            // Holds when at least two of three signs agree: the file exists, the name has a slash,
            // it has a ring's extension. "friends.pgp" is a ring if present and a name to search
            // for if not; "keys/friends.pgp" is a ring either way, and ring then warns when it is
            // missing; "bob" stays a name even if a file is called that.
            if ((exists(only) && (path || ringExtension)) || (path && ringExtension))
                in = ring(0, true);
            else
                name = only;
        }
        tooMany(2);
        if (!name.empty())
            checkId(name);
        const std::string keys = name.empty() ? "all keys" : "the keys of " + name;
        switch (c.action) {
        case Action::KeyViewSignatures: return "List " + keys + " in " + in + " with their signatures";
        case Action::KeyViewFingerprints: return "List " + keys + " in " + in + " with their fingerprints";
        case Action::KeyCheck: return "Check the signatures on " + keys + " in " + in;
        default: return "List " + keys + " in " + in;
        }
    }

    static bool hasRingExtension(const std::string& operand)
    {
        // The name must be longer than the suffix, so ".pgp" alone is not taken for a ring. Letter
        // case counts.
        for (const std::string suffix : {".pgp", ".gpg", ".kbx"})
            if (operand.size() > suffix.size() &&
                operand.compare(operand.size() - suffix.size(), suffix.size(), suffix) == 0)
                return true;
        return false;
    }

    void outputWarning()
    {
        const OutputFile& output = m_result.output;
        // Only a name known beforehand can be tested: one stored inside the message is not, and
        // with the filter no file is written.
        if (output.kind != OutputKind::Named || command().filter || !exists(output.name))
            return;
        if (m_force)
            warn(output.name + " already exists: +force overwrites it without asking.");
        else
            warn(output.name + " already exists: PGP will ask before it overwrites it.");
    }

    std::string m_line;
    // Held by reference, so the surroundings must outlive the Explainer. ExplainLine ensures this
    // by using it up within one call.
    const LineSurroundings& m_around;
    LineExplanation m_result;
    std::vector<std::string> m_redirections;
    // What is in effect once letters, plus options and defaults are combined; run sets these
    // before any helper reads them.
    bool m_armor = false;
    bool m_text = false;
    bool m_force = false;
};

} // namespace

std::string LineExplanation::Text() const
{
    std::string text = sentence;
    for (const std::string& line : details)
        text += "\n" + line;
    for (const std::string& line : warnings)
        text += "\n" + line;
    return text;
}

LineExplanation ExplainLine(std::string_view line, const LineSurroundings& surroundings)
{
    return Explainer(line, surroundings).run();
}

bool RegularFileExists(const std::string& path)
{
    // stat follows symbolic links, so a link to a regular file counts and a directory does not.
    // Any failure of the call counts as absent.
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

} // namespace vortalis

namespace vortalis {

LineSurroundings SurroundingsIn(const std::string& pgpDir, std::function<bool(std::string_view)> idInList)
{
    LineSurroundings surroundings;
    surroundings.pgpDir = pgpDir;
    surroundings.fileExists = RegularFileExists;
    surroundings.idInList = std::move(idInList);
    const std::string config = FindFileIgnoringCase(pgpDir, kPgpConfigFileName);
    std::string text;
    int error = 0;
    // A config file that is not found or cannot be read is no error here: both flags simply keep
    // their initial values and `error` is dropped.
    if (!config.empty() && ReadWholeFile(config, text, error, 1 << 20)) {
        const std::vector<ConfigLine> lines = ReadConfigLines(text);
        surroundings.armorByDefault = ConfigFlag(lines, "armor", false);
        surroundings.textModeByDefault = ConfigFlag(lines, "textmode", false);
    }
    return surroundings;
}

std::function<std::string(std::string_view line)> ExplainerIn(LineSurroundings surroundings)
{
    // The function owns its surroundings, so it can outlive the caller's copy. The config flags
    // stay as they were when read, while files and IDs are looked up again at each call. Whatever
    // idInList refers to must live as long as this function.
    return [surroundings = std::move(surroundings)](std::string_view line) {
        return ExplainLine(line, surroundings).Text();
    };
}

} // namespace vortalis
