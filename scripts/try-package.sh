#!/usr/bin/env bash
# try-package.sh [PACKAGE.deb] — as root: installs the Debian package with
# apt, starts vortalis as its desktop entry says under Xvfb for a fresh user
# home, runs "PGP Command Line Help" in the terminal window, removes the
# package and shows that the user's home is untouched. Pictures and the
# shell's log go to ./shots. Default package: the newest in build-package/.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
deb=$(readlink -f "${1:-$(ls -t "$top"/build-package/vortalis_*.deb | head -n 1)}")
out=$(mkdir -p "$top/shots" && cd "$top/shots" && pwd)
[[ $(id -u) -eq 0 ]] || { echo "try-package: run as root (it installs and removes the package)" >&2; exit 1; }
"$top/scripts/ensure-packages.sh" test
. "$top/scripts/xvfb.sh"

work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
apt-get -o DPkg::Lock::Timeout=900 install -y -qq "$deb" >/dev/null
echo "installed: $(dpkg-query -W -f='${Package} ${Version}' vortalis)"

export HOME=$work/user XDG_RUNTIME_DIR=$work/run PATH=/usr/bin:/bin
unset GNUPGHOME VORTALIS_HOME XDG_DATA_HOME QT_QPA_PLATFORM
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
start_xvfb
command=$(sed -n 's/^Exec=//p' /usr/share/applications/vortalis.desktop)
echo "the desktop entry's command: $command"
$command >"$out/package-shell.log" 2>&1 &
message=$(wait_for_window "The File VORTALIS.INI was NOT found")
xdotool windowfocus --sync "$message" key Return
window=$(wait_for_window "VORTALIS for PGP Version 2.6ui")
sleep 1.5; shoot package-main-window
xdotool windowfocus --sync "$window" key alt+h
sleep 0.5; xdotool key c
terminal=$(wait_for_window "^PGP$")
sleep 1.5; shoot package-pgp-help
xdotool windowfocus --sync "$terminal" key space 2>/dev/null || true
sleep 0.5
kill -TERM %1 2>/dev/null || true; wait %1 2>/dev/null || true

listing() { (cd "$HOME" && find . -type f -print0 | sort -z | xargs -0 sha256sum); }
listing >"$work/before"
apt-get -o DPkg::Lock::Timeout=900 remove -y -qq vortalis >/dev/null
listing >"$work/after"
[[ ! -e /usr/bin/vortalis ]] && echo "removed: /usr/bin/vortalis is gone"
if diff "$work/before" "$work/after"; then
  echo "the user's home is untouched: $(wc -l <"$work/after") files, byte for byte"
else
  echo "FAIL: removing the package changed the user's home" >&2
  exit 1
fi
