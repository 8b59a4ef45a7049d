#!/usr/bin/env bash
# make-home.sh BUILD_DIR HOME_DIR — lays out the ready home like an
# installation. Idempotent: the user's files are never overwritten; only the
# links to the project's own programs are renewed.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$1" && pwd)
home=$2
mkdir -p "$home/PGP" "$home/WINDOWS"

copy_if_missing() {  # source target
  [[ -e "$1" && ! -e "$2" ]] && cp "$1" "$2"
  return 0
}
link_program() {  # program target
  if [[ -x "$1" ]] && { [[ -L "$2" ]] || [[ ! -e "$2" ]]; }; then
    ln -sfn "$1" "$2"
  fi
  return 0
}

copy_if_missing "$top/resources/home/VORTALIS.PIF" "$home/VORTALIS.PIF"
for file in "$top"/resources/home/PGP/*; do
  [[ -e "$file" ]] && copy_if_missing "$file" "$home/PGP/$(basename "$file")"
done
link_program "$build/bin/pgp" "$home/PGP/pgp"
link_program "$build/bin/helpers/notepad" "$home/WINDOWS/notepad"
link_program "$build/bin/helpers/write" "$home/WINDOWS/write"
