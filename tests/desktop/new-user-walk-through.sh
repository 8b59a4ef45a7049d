#!/usr/bin/env bash
# new-user-walk-through.sh [OUTPUT_DIR] — a new user's first session, driven
# through the dialogs under Xvfb with xdotool, with the real terminal, pgp and
# GnuPG: the installed vortalis in a fresh home; "-kg" makes Jane's key pair;
# "-ka" adds Bob's public key from a file; "Signed" encrypts a letter to Bob;
# "Decrypt" opens Bob's answer. Bob's side is plain gpg in his own GnuPG home.
# Pictures of every step go to OUTPUT_DIR (default ./shots/walk-through).
# Not part of CTest: it takes the time a person would (key generation).
# The one change to a new user's home: VORTALIS.PIF names an xterm that logs
# what the terminal shows, so that each answer waits for its question.
set -uo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
out=$(mkdir -p "${1:-$top/shots/walk-through}" && cd "${1:-$top/shots/walk-through}" && pwd)
for tool in Xvfb xdotool xdpyinfo import xterm gpg; do
  command -v "$tool" >/dev/null || { echo "walk-through: $tool is not installed" >&2; exit 2; }
done
prefix=$("$top/scripts/install.sh" "$top/build") || exit 1

work=$(mktemp -d /tmp/walk.XXXXXX)
trap 'kill $(jobs -p) 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
. "$top/scripts/xvfb.sh"
start_xvfb
export HOME=$work/jane XDG_RUNTIME_DIR=$work/run PATH=/usr/bin:/bin
unset GNUPGHOME VORTALIS_HOME XDG_DATA_HOME QT_QPA_PLATFORM VORTALIS_TERMINAL VORTALIS_UNATTENDED
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR" "$work/bob"
home=$HOME/.local/share/vortalis
jane_gpg() { GNUPGHOME=$home/PGP/gnupg gpg --batch "$@"; }
bob_gpg() { GNUPGHOME=$work/bob gpg --batch "$@"; }
pass="a walk through, 2 pass phrases"

step=0
picture() { step=$((step + 1)); shoot "$(printf '%02d' "$step")-$1" >/dev/null; }
fail() { picture failed; cp "$(terminal_log)" "$out/failed-terminal.log" 2>/dev/null; echo "FAIL: $*" >&2; exit 1; }
window() { wait_for_window "$1" 2>/dev/null || fail "no window \"$1\""; }
keys() { local id; id=$(wait_for_window "$1") || fail "no window \"$1\""; shift; xdotool windowfocus --sync "$id" key --delay 80 "$@"; }
type_into() { local id; id=$(wait_for_window "$1") || fail "no window \"$1\""; xdotool windowfocus --sync "$id" type --delay 25 "$2"; }
# What PGP's terminal window shows, as xterm logs it.
terminal_log() { ls -t "$work"/terminal-*.log 2>/dev/null | head -n 1; }
wait_for_text() {  # pattern
  for _ in $(seq 300); do
    grep -aq -- "$1" "$(terminal_log)" 2>/dev/null && return 0
    sleep 0.1
  done
  fail "the terminal did not show \"$1\""
}
# One answer to a question in PGP's terminal window, once it is asked.
answer() {  # question, answer
  wait_for_text "$1"
  sleep 0.3
  type_into "^PGP$" "$2"
  keys "^PGP$" Return
}
# The confirmation dialog shows the line; Enter runs it in the terminal window.
run_line() {
  window "Edit And/Or Execute This PGP Command Line String?" >/dev/null
  sleep 0.5; picture "$1-command-line"
  keys "Edit And/Or Execute This PGP Command Line String?" Return
  window "^PGP$" >/dev/null
  sleep 1.5
}
# The same for a question that may not come: GnuPG's agent keeps a pass
# phrase it was given a while, and then does not ask again.
answer_if_asked() {  # question, answer
  for _ in $(seq 300); do
    grep -aq -- "$1" "$(terminal_log)" 2>/dev/null && { answer "$1" "$2"; return 0; }
    grep -aq -- "Press any key to continue" "$(terminal_log)" 2>/dev/null && return 0
    sleep 0.1
  done
  fail "the terminal showed neither \"$1\" nor the end"
}
# "Press any key to continue . . ." closes the terminal window.
close_terminal() {
  wait_for_text "Press any key to continue"
  sleep 0.5; picture "$1-terminal"
  cp "$(terminal_log)" "$out/$1-terminal.log"
  keys "^PGP$" space
  for _ in $(seq 50); do xdotool search --name "^PGP$" >/dev/null 2>&1 || return 0; sleep 0.1; done
  fail "the terminal window stayed open"
}

echo "== the first start, as the desktop entry starts it"
"$prefix/bin/vortalis" --make-home
printf '#!/bin/sh\nexec xterm -l -lf "%s/terminal-$(date +%%s%%N).log" "$@"\n' "$work" >"$work/logged-xterm"
chmod +x "$work/logged-xterm"
sed -i "s|^Terminal=.*|Terminal=$work/logged-xterm|" "$home/VORTALIS.PIF"
"$prefix/bin/vortalis" >"$work/shell.log" 2>&1 &
window "The File VORTALIS.INI was NOT found" >/dev/null && sleep 0.5 && picture first-run-message
keys "The File VORTALIS.INI was NOT found" Return
window "VORTALIS for PGP Version 2.6ui" >/dev/null
sleep 1.5; picture main-window

echo "== -kg: Jane makes her key pair"
keys "VORTALIS for PGP Version 2.6ui" alt+p k
window "Key Manager" >/dev/null && sleep 0.5 && picture key-manager
keys "Key Manager" space  # the first focus is on -kg
run_line kg
answer "Your selection?" 1
answer "What keysize do you want?" 2048
answer "Key is valid for?" 0
answer "Is this correct?" y
answer "Real name:" "Jane Roe"
answer "Email address:" jane@example.org
answer "Comment:" ""
answer "(O)kay/(Q)uit?" O
answer "protect your new key" "$pass"
sleep 0.5; picture kg-pass-phrase
answer "re-enter this passphrase" "$pass"
close_terminal kg
jane_key=$(jane_gpg --with-colons --list-secret-keys jane@example.org 2>/dev/null | awk -F: '$1 == "sec" { print substr($5, 9); exit }')
[[ -n "$jane_key" ]] || fail "-kg made no secret key in the ready home's GnuPG home"
echo "Jane's key: $jane_key, in $home/PGP/gnupg"

echo "== -ka: Bob's public key from a file"
bob_gpg --passphrase '' --quick-gen-key "Bob Example <bob@example.org>" default default never 2>/dev/null
bob_gpg --armor --export bob@example.org >"$HOME/bob.asc"
bob_key=$(bob_gpg --with-colons --list-keys bob@example.org | awk -F: '$1 == "pub" { print substr($5, 9); exit }')
keys "Key Manager" Tab space  # -ka follows -kg
type_into "Select Key File To Add" "$HOME/bob.asc"
keys "Select Key File To Add" Return
window "Select Keyring File" >/dev/null && sleep 0.5 && picture ka-keyring-question
keys "Select Keyring File" alt+n  # GnuPG's own key ring
run_line ka
close_terminal ka
jane_gpg --list-keys bob@example.org >/dev/null 2>&1 || fail "-ka did not add Bob's key"
keys "Key Manager" Escape

echo "== Signed: a letter to Bob"
printf 'Dear Bob,\nthe meeting is at noon.\nJane\n' >"$HOME/letter.txt"
keys "VORTALIS for PGP Version 2.6ui" alt+p c
window "File Encryption/Decryption Options" >/dev/null && sleep 0.5 && picture cipher-manager
keys "File Encryption/Decryption Options" space  # the first focus is on Signed
type_into "Select File To Encrypt" "$HOME/letter.txt"
keys "Select File To Encrypt" Return
ids="Enter or Edit PGP User ID's and Key ID's"
window "$ids" >/dev/null
# The first focus is the User ID list's edit field; Tab goes on to the Key ID,
# your User ID and your Key ID.
type_into "$ids" "Bob Example <bob@example.org>"; keys "$ids" Tab
type_into "$ids" "$bob_key"; keys "$ids" Tab ctrl+a
type_into "$ids" "Jane Roe"; keys "$ids" Tab ctrl+a
type_into "$ids" "$jane_key"
sleep 0.3; picture signed-ids
keys "$ids" Return
output_dialog="Encrypted File Output Destination:"
window "$output_dialog" >/dev/null && sleep 0.5 && picture signed-output-name
keys "$output_dialog" Return
run_line signed
# Nobody has certified Bob's key yet: pgp asks, as PGP 2.x did.
answer "Are you sure you want to use this public key" y
answer "unlock the OpenPGP secret key" "$pass"
close_terminal signed
sealed=$(ls "$HOME"/letter.pgp "$HOME"/letter.asc 2>/dev/null | head -n 1)
[[ -n "$sealed" ]] || fail "Signed wrote no encrypted letter"
# Bob has Jane's public key, to check her signature.
jane_gpg --armor --export jane@example.org | bob_gpg --import 2>/dev/null
bob_gpg --decrypt "$sealed" >"$work/bob-read.txt" 2>"$work/bob-verify.txt" || fail "Bob cannot decrypt $sealed"
cmp -s "$HOME/letter.txt" "$work/bob-read.txt" || fail "Bob reads another text"
grep -q 'Good signature from "Jane Roe' "$work/bob-verify.txt" || fail "no good signature of Jane's: $(cat "$work/bob-verify.txt")"
echo "Bob decrypts $(basename "$sealed") and finds Jane's good signature"

echo "== Decrypt: Bob's answer"
printf 'Dear Jane,\nnoon is fine.\nBob\n' >"$work/answer.txt"
bob_gpg --trust-model always --recipient jane@example.org --output "$HOME/answer.pgp" --encrypt "$work/answer.txt"
keys "File Encryption/Decryption Options" Tab Tab Tab Tab space  # Decrypt, the fifth
type_into "Select File To Decrypt" "$HOME/answer.pgp"
keys "Select File To Decrypt" Return
window "Decrypt Output File As:" >/dev/null && sleep 0.5 && picture decrypt-output-name
keys "Decrypt Output File As:" ctrl+a
type_into "Decrypt Output File As:" "$HOME/answer.txt"
keys "Decrypt Output File As:" Return
run_line decrypt
answer_if_asked "unlock the OpenPGP secret key" "$pass"
close_terminal decrypt
cmp -s "$work/answer.txt" "$HOME/answer.txt" || fail "Decrypt did not give back Bob's answer"
echo "Jane reads Bob's answer"
keys "File Encryption/Decryption Options" Escape
sleep 0.5; picture the-end
echo "walk-through passed; pictures in $out"
