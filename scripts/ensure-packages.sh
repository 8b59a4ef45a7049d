#!/usr/bin/env bash
# ensure-packages.sh run|test|bench|package — installs the Debian packages a command needs.
# As root it installs what is missing; otherwise it prints the one apt-get
# line to run and fails.
set -euo pipefail

# nano gives Debian's `editor`, which notepad opens in a terminal when the
# desktop has no text editor of its own.
run_packages=(g++ cmake ninja-build pkg-config qt6-base-dev gnupg xterm xdg-utils nano)
test_packages=("${run_packages[@]}" libgtest-dev desktop-file-utils xvfb xauth x11-utils xdotool imagemagick
  util-linux clang-14 libclang-rt-14-dev)
bench_packages=("${test_packages[@]}" hyperfine debian-keyring)

case "${1:-run}" in
  run) wanted=("${run_packages[@]}") ;;
  test) wanted=("${test_packages[@]}") ;;
  bench) wanted=("${bench_packages[@]}") ;;
  package) wanted=("${run_packages[@]}" dpkg-dev file lintian) ;;  # cpack's DEB generator, the check
  *) echo "usage: $0 run|test|bench|package" >&2; exit 2 ;;
esac

missing=()
for package in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

if [[ $(id -u) -eq 0 ]]; then
  export DEBIAN_FRONTEND=noninteractive
  # Wait for another install to finish rather than fail on dpkg's lock.
  apt-get -o DPkg::Lock::Timeout=900 update -qq
  apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Some packages are missing. Run this once, then start again:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
