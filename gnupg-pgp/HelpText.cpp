/*
 * Holds the command summary as one constant string compiled into the program, so showing it needs
 * no file at run time. The text is fixed: nothing is filled in from the configuration or the key
 * ring. The header must stay included before the definition, because a const array at namespace
 * scope is private to its own source file in C++ unless an earlier declaration says extern.
 * Without that declaration the array would still compile here, but other files using the name
 * would fail to link.
 */
#include "gnupg-pgp/HelpText.h"

namespace vortalis::pgpcli {

// The raw string keeps line breaks, quotes and backslashes as typed, so indentation here is
// indentation on the screen. It ends at the first closing parenthesis directly followed by a
// double quote, a pair the text itself must not contain. The text starts on the opening line, so
// there is no blank line at the top, and it ends with a line break. The header declares the array
// without a size, so users must find its length from the terminating zero. A change to a command's
// operands needs a change here too: -kg, for one, is listed without any and RunKeyGenerate refuses
// them.
const char kHelpText[] = R"(pgp: PGP 2.x command line, backed by GnuPG.  Full reference: pgpdoc2.doc

Usage summary:
To encrypt a plaintext file with the recipient's public key:
   pgp -e textfile her_userid [other userids...]
To sign a plaintext file with your secret key, then encrypt it:
   pgp -es textfile her_userid [-u your_userid]
To sign a plaintext file with your secret key (the text stays inside):
   pgp -s textfile [-u your_userid]
   (with -ta: a clear-signed text file, readable without pgp)
To encrypt with conventional encryption only (a pass phrase, no keys):
   pgp -c textfile
To make a detached signature (file.sig, or file.asc with -a):
   pgp -sb textfile [-u your_userid]
To decrypt an encrypted file, or to check the signature of a signed file:
   pgp ciphertextfile [-o plaintextfile]
   (a file holding only a signature is checked against the file it names
   without its extension, or against the file given after it)
To use pgp as a filter (standard input to standard output):
   pgp -feast her_userid <letter >letter.asc      pgp -f <letter.asc >letter
Letters that may join the command: -a ASCII armor (.asc output),
   -t text mode (line ends made canonical), -w wipe the plaintext file
   after a successful encryption (overwritten, then deleted), -m show the
   plaintext page by page and write no file (with -e: for her eyes only),
   -p write the plaintext under the file name stored in the message.
-o outfile names the output; without an extension it gets .pgp, or .asc
   with armor.  Without -o the input's name is used with that extension.

Key management (the key ring file at the end is optional; a name
without extension gets .pgp; without it GnuPG's own key ring is used):
   pgp -kg                          generate your own key pair (GnuPG asks)
   pgp -ka keyfile [keyring]        add the keys of a key file
   pgp -kx userid keyfile [keyring] extract a key to a key file (-kxa: armored)
   pgp -kv[v] [userid] [keyring]    view keys (-kvv: with their signatures)
   pgp -kvc [userid] [keyring]      view keys with their fingerprints
   pgp -kc [userid] [keyring]       check the signatures on keys
   pgp -ke your_userid [keyring]    edit User ID or pass phrase (GnuPG asks)
   pgp -kr userid [keyring]         remove a key
   pgp -ks her_userid [-u your_userid] [keyring]  certify (sign) her key
   pgp -krs userid [keyring]        remove the signatures of others from a key
   pgp -kd userid                   your own key: revoke it for good;
                                    another's key: disable or enable it again
   pgp -km [keyring]                check and recompute the trust database
   pgp -h                           this summary

A userid is any part of a User ID, case ignored, or 0x and a Key ID.
A Key ID that matches more than one key is refused, with the matching keys
and their fingerprints: short Key IDs can be forged.  0x and the 40 digits
of a fingerprint always name one key.  "--" ends the options; after the
first file name, a word starting with "-" that is no option is a value.

+name=value overrides CONFIG.TXT for one run: +armor=on, +textmode=on,
   +verbose=0|1|2 (2: GnuPG's own messages too), +batchmode, +force
   (overwrite output files), +keepbinary=on, +myname=..., +pubring=...;
   +version_byte and +armor_version are accepted and have no effect.
   CONFIG.TXT is read from the current directory (else $PGPPATH).

Pass phrases: GnuPG asks for them in the terminal.  If the environment
variable PGPPASS is set, its value is used instead (and always checked).
That is convenient for scripts and unsafe: anyone who can read this
process's environment, your shell history or the script can read the pass
phrase.  Prefer being asked.  -z "pass phrase" is refused: a command line
is visible to every user of the machine.
Exit code: 0 on success, non-zero on failure.
)";

} // namespace vortalis::pgpcli
