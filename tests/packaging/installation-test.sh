#!/usr/bin/env bash
# installation-test.sh BUILD_DIR — installs the build into a temporary prefix
# with cmake --install and tries what a user would: the layout, the ready home
# the installed vortalis makes (and makes again), a start without a display,
# a start on the offscreen platform, and the home's programs run from there.
set -uo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d /tmp/vinst.XXXXXX)
trap 'kill $(jobs -p) 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
check() {  # description, command...
  local what=$1; shift
  "$@" || fail "$what"
}

cmake --install "$build" --prefix "$work/first-prefix" >/dev/null || { echo "FAIL: cmake --install"; exit 1; }
# The installation does not depend on where it was installed.
mv "$work/first-prefix" "$work/prefix"
prefix=$work/prefix
export HOME=$work/user XDG_RUNTIME_DIR=$work/run PATH=/usr/bin:/bin
unset XDG_DATA_HOME VORTALIS_HOME GNUPGHOME DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"

echo "== the layout"
while read -r mode path; do
  case $mode in
    x) check "$path is an installed program" test -f "$prefix/$path" -a -x "$prefix/$path" ;;
    f) check "$path is installed" test -f "$prefix/$path" -a -s "$prefix/$path" ;;
  esac
done <<'EOF'
x bin/vortalis
x libexec/vortalis/vortalis
x libexec/vortalis/vortalis-batch
x libexec/vortalis/pgp
x libexec/vortalis/has-display
x libexec/vortalis/helpers/notepad
x libexec/vortalis/helpers/write
x libexec/vortalis/helpers/vortalis-message
f share/vortalis/VORTALIS.PIF
f share/vortalis/PGP/CONFIG.TXT
f share/vortalis/PGP/pgpdoc1.doc
f share/vortalis/PGP/pgpdoc2.doc
f share/applications/vortalis.desktop
f share/icons/hicolor/32x32/apps/vortalis.png
f share/icons/hicolor/256x256/apps/vortalis.png
f share/man/man1/vortalis.1.gz
f share/doc/vortalis/copyright
EOF
check "only the vortalis command is on PATH" test "$(ls "$prefix/bin")" = vortalis
desktop=$prefix/share/applications/vortalis.desktop
for line in "Type=Application" "Exec=vortalis" "Icon=vortalis" "Terminal=false"; do
  check "the desktop entry has $line" grep -qx "$line" "$desktop"
done
check "the desktop entry is valid" desktop-file-validate "$desktop"
for png in "$prefix"/share/icons/hicolor/*/apps/vortalis.png; do
  check "$png is a PNG file" test "$(head -c 8 "$png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a
done
check "the manual page unpacks and names the command" \
  bash -c "gzip -dc '$prefix/share/man/man1/vortalis.1.gz' | grep -q '^vortalis \\\\- '"
check "the manual page formats without warnings" \
  bash -c "test -z \"\$(man --warnings -l -Tutf8 -Z '$prefix/share/man/man1/vortalis.1.gz' 2>&1 >/dev/null)\""
check "--help names --make-home" bash -c "'$prefix/bin/vortalis' --help | grep -q -- --make-home"
"$prefix/bin/vortalis" --no-such-option >/dev/null 2>&1
check "an unknown option is refused" test $? -eq 2

echo "== a new ready home"
home=$HOME/.local/share/vortalis
check "--make-home succeeds" "$prefix/bin/vortalis" --make-home
for file in VORTALIS.PIF PGP/CONFIG.TXT PGP/pgpdoc1.doc PGP/pgpdoc2.doc; do
  source_file=$prefix/share/vortalis/$file
  check "$file is a copy of the installed one" cmp -s "$source_file" "$home/$file"
done
for program in PGP/pgp:pgp WINDOWS/notepad:helpers/notepad WINDOWS/write:helpers/write \
               WINDOWS/vortalis-message:helpers/vortalis-message; do
  in_home=$home/${program%%:*}
  check "${program%%:*} is a copy, not a link" test -f "$in_home" -a ! -L "$in_home" -a -x "$in_home"
  check "${program%%:*} is the installed program" cmp -s "$prefix/libexec/vortalis/${program#*:}" "$in_home"
done
check "the home's GnuPG home is private" test "$(stat -c %a "$home/PGP/gnupg")" = 700
if find "$home" -type l | grep -q .; then fail "the new home holds links: $(find "$home" -type l)"; fi

echo "== made again: the user's files stay, the home's own ones follow the installation"
printf 'Batch=VORTALIS.BAT\nTitle=Mine\nTerminal=xterm\n' >"$home/VORTALIS.PIF"
echo "verbose = 2   # mine" >>"$home/PGP/CONFIG.TXT"
printf '#!/bin/sh\nexec my-editor "$@"\n' >"$home/WINDOWS/notepad"
rm "$home/PGP/pgpdoc2.doc"
cp "$home/PGP/CONFIG.TXT" "$work/config-before"
echo "# a newer write" >>"$prefix/libexec/vortalis/helpers/write"
check "--make-home again succeeds" "$prefix/bin/vortalis" --make-home
check "the user's PIF is kept" grep -q "Title=Mine" "$home/VORTALIS.PIF"
check "the user's CONFIG.TXT is kept" cmp -s "$work/config-before" "$home/PGP/CONFIG.TXT"
check "the user's notepad is kept" grep -q my-editor "$home/WINDOWS/notepad"
check "a missing guide volume is put back" cmp -s "$prefix/share/vortalis/PGP/pgpdoc2.doc" "$home/PGP/pgpdoc2.doc"
check "the home's unchanged write follows the newer installation" \
  cmp -s "$prefix/libexec/vortalis/helpers/write" "$home/WINDOWS/write"

echo "== an older home linked into a build folder; a real pgp first on PATH"
mkdir -p "$work/old-build/bin"
printf '#!/bin/sh\n' >"$work/old-build/bin/vortalis-batch" && cp "$prefix/libexec/vortalis/pgp" "$work/old-build/bin/pgp"
chmod +x "$work/old-build/bin/"*
ln -sfn "$work/old-build/bin/pgp" "$home/PGP/pgp"
check "--make-home over the old home succeeds" "$prefix/bin/vortalis" --make-home
check "the old link into the build becomes a copy" test -f "$home/PGP/pgp" -a ! -L "$home/PGP/pgp"
mkdir -p "$work/real/bin" && printf '#!/bin/sh\necho real pgp "$@"\n' >"$work/real/bin/pgp" && chmod +x "$work/real/bin/pgp"
PATH="$work/real/bin:$PATH" "$prefix/bin/vortalis" --make-home
check "a real pgp first on PATH is used" test "$(readlink "$home/PGP/pgp")" = "$work/real/bin/pgp"
"$prefix/bin/vortalis" --make-home
check "without it the project's pgp comes back" cmp -s "$prefix/libexec/vortalis/pgp" "$home/PGP/pgp"
printf '#!/bin/sh\necho my own pgp\n' >"$home/PGP/pgp"
PATH="$work/real/bin:$PATH" "$prefix/bin/vortalis" --make-home
check "a pgp the user put in the home stays, real pgp or not" grep -q "my own pgp" "$home/PGP/pgp"
rm "$home/PGP/pgp" "$home/WINDOWS/notepad" && "$prefix/bin/vortalis" --make-home

echo "== a start without a display"
while IFS='|' read -r what display; do
  if [[ -n "$display" ]]; then export DISPLAY=$display; else unset DISPLAY; fi
  output=$("$prefix/bin/vortalis" 2>&1)
  status=$?
  check "$what: the start fails" test "$status" -eq 1
  check "$what: it says a display is needed" grep -q "needs a graphical display" <<<"$output"
  check "$what: it says how to try under Xvfb" grep -q "xvfb-run -a vortalis" <<<"$output"
  if grep -Eqi "qt\.qpa|abort|core dump" <<<"$output"; then fail "$what: Qt's abort: $output"; fi
done <<'EOF'
no DISPLAY|
a display nobody serves|:987
EOF
unset DISPLAY

echo "== a start on the offscreen platform"
start_shell() {  # log, then environment assignments
  local log=$1; shift
  env "$@" QT_QPA_PLATFORM=offscreen VORTALIS_UNATTENDED=1 VORTALIS_TERMINAL=none \
    "$prefix/bin/vortalis" </dev/null >"$log" 2>&1 &
  shell=$!
  for _ in $(seq 200); do
    grep -q "VORTALIS: first frame" "$log" && return 0
    kill -0 "$shell" 2>/dev/null || break
    sleep 0.1
  done
  fail "the shell showed no first frame: $(cat "$log")"
  return 1
}
stop_shell() { kill -TERM "$shell" 2>/dev/null; wait "$shell" 2>/dev/null; }
environment_of() { tr '\0' '\n' <"/proc/$shell/environ" | sed -n "s/^$1=//p"; }
if start_shell "$work/shell.log"; then
  check "the shell runs in the ready home" test "$(readlink "/proc/$shell/cwd")" = "$home"
  check "GNUPGHOME is the home's own" test "$(environment_of GNUPGHOME)" = "$home/PGP/gnupg"
  check "WINDOWS and PGP come first on the shell's PATH" \
    test "$(environment_of PATH)" = "$home/WINDOWS:$home/PGP:$PATH"
  shell_path=$(environment_of PATH)
  stop_shell
fi
check "the shell wrote its settings into the home" test -f "$home/VORTALIS.INI"
if start_shell "$work/own-keys.log" GNUPGHOME="$work/own-keys"; then
  check "a GNUPGHOME already set is kept" test "$(environment_of GNUPGHOME)" = "$work/own-keys"
  stop_shell
fi

echo "== the home's programs, run from there by the installed batch runner"
cd "$home/PGP" || exit 1
printf '@echo off\r\necho listing\r\npgp -kv\r\npgp -h | grep Usage\r\npause\r\n' >VORTALIS.BAT
output=$(env PATH="${shell_path:-$home/WINDOWS:$home/PGP:$PATH}" GNUPGHOME="$home/PGP/gnupg" \
  "$prefix/libexec/vortalis/vortalis-batch" VORTALIS.BAT </dev/null 2>&1)
check "the batch file ran" grep -q "^listing" <<<"$output"
check "the home's pgp answered -h" grep -q "Usage summary" <<<"$output"
if grep -q "Bad command or file name" <<<"$output"; then fail "a program was not found: $output"; fi
# A view only reads: the home's GnuPG home, empty yet, gets no key ring from it.
check "pgp listed the home's GnuPG home" grep -q "^0 matching keys found." <<<"$output"
check "a view made no key ring" test ! -e "$home/PGP/gnupg/pubring.kbx" -a ! -e "$HOME/.gnupg/pubring.kbx"
check "nothing was written to the user's own GnuPG home" test ! -e "$HOME/.gnupg"
output=$(env -i PATH="$work/stubs:/usr/bin:/bin" HOME="$HOME" VORTALIS_EDITOR=true "$home/WINDOWS/notepad" x.txt 2>&1)
check "the home's notepad starts the editor" test $? -eq 0
mkdir -p "$work/no-programs"
output=$(env -i PATH="$work/no-programs" HOME="$HOME" VORTALIS_UNATTENDED=1 "$home/WINDOWS/notepad" 2>&1)
check "the home's notepad says in its message box that nothing opens" \
  grep -q "VORTALIS message \[Notepad\]: No text editor was found" <<<"$output"

if ((failures)); then echo "$failures failed"; exit 1; fi
echo "all passed"
