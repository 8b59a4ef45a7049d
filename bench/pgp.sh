#!/bin/sh
# Side by side in one run: pgp against the equivalent direct gpg call.
#   pgp -e of a 1 MiB file     vs  gpg --encrypt of it             goal <= 1.10
#   pgp -kv on 100 keys        vs  gpg --list-keys                 goal <= 1.05
#   pgp -esa of a 1 MiB file   vs  gpg --sign --encrypt --armor    goal <= 1.10
#   pgp -e of a small file on Debian's keyring (about 1,000 keys)
#                              vs  gpg --encrypt by fingerprint    goal <= 1.10
# Medians of hyperfine runs.  Needs hyperfine and debian-keyring (installed
# here through scripts/ensure-packages.sh bench).  The imported keyring is
# kept in ${VORTALIS_BENCH_CACHE:-~/.cache/vortalis-bench}, since importing
# 900 keys with their signatures takes minutes.
# Usage: bench/pgp.sh [build dir]   (default: the build folder of the source tree)
set -eu

top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build}
pgp=$(cd "$build/bin" && pwd)/pgp
[ -x "$pgp" ] || { echo "no pgp in $build/bin: build first" >&2; exit 2; }
"$top/scripts/ensure-packages.sh" bench

work=$(mktemp -d /tmp/vbench.XXXXXX)
export GNUPGHOME="$work/g"
mkdir -m 700 "$GNUPGHOME"
cleanup() {
    gpgconf --kill all >/dev/null 2>&1 || true
    GNUPGHOME=$bigring gpgconf --kill all >/dev/null 2>&1 || true
    rm -rf "$work"
}
bigring=
trap cleanup EXIT INT TERM

echo "Making 100 keys ..." >&2
i=0
while [ $i -lt 100 ]; do
    gpg --batch --passphrase '' --quick-gen-key "Bench User $i <user$i@example.org>" ed25519 sign never 2>/dev/null
    i=$((i + 1))
done
fpr=$(gpg --with-colons --list-keys user7@example.org | awk -F: '/^fpr/ { print $10; exit }')
gpg --batch --passphrase '' --quick-add-key "$fpr" cv25519 encr never 2>/dev/null
gpg --check-trustdb >/dev/null 2>&1 || true
head -c 1048576 /dev/urandom > "$work/data.bin"
printf 'A short letter.\n' > "$work/small.txt"
short=0x$(printf '%s' "$fpr" | cut -c33-40)
cd "$work"
# The key listing pgp keeps is made once its files have settled.
"$pgp" -kv >/dev/null
sleep 1.2

runs="-N --warmup 5 --runs 40"
# Each run writes a new file: replacing one costs both sides the freeing of the old.
hyperfine $runs --export-csv "$work/encrypt.csv" --prepare "rm -f $work/out1.pgp $work/out2.pgp" \
    -n "pgp -e" "$pgp -e +verbose=0 data.bin $short -o out1" \
    -n "gpg --encrypt" "gpg --quiet --batch --encrypt --recipient $fpr --output out2.pgp -- data.bin"
hyperfine $runs --export-csv "$work/list.csv" \
    -n "pgp -kv" "$pgp -kv" \
    -n "gpg --list-keys" "gpg --list-keys"
hyperfine $runs --export-csv "$work/esa.csv" --prepare "rm -f $work/out3.asc $work/out4.asc" \
    -n "pgp -esa" "$pgp -esa +verbose=0 data.bin $short -u $short -o out3" \
    -n "gpg -esa" "gpg --quiet --batch --encrypt --sign --armor --local-user $fpr --recipient $fpr --output out4.asc -- data.bin"

# Debian's keyring, imported once into a kept home with a key of our own.
cache=${VORTALIS_BENCH_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vortalis-bench}
bigring=$cache/debian-ring
if [ ! -f "$bigring/ready" ]; then
    echo "Importing Debian's keyring once (this takes minutes) ..." >&2
    rm -rf "$bigring"
    mkdir -p "$cache"
    mkdir -m 700 "$bigring"
    GNUPGHOME=$bigring gpg --batch --import /usr/share/keyrings/debian-keyring.gpg >/dev/null 2>&1 || true
    GNUPGHOME=$bigring gpg --batch --passphrase '' --quick-gen-key "Bench Own <own@example.org>" ed25519 sign never 2>/dev/null
    ownfpr=$(GNUPGHOME=$bigring gpg --with-colons --list-keys own@example.org | awk -F: '/^fpr/ { print $10; exit }')
    GNUPGHOME=$bigring gpg --batch --passphrase '' --quick-add-key "$ownfpr" cv25519 encr never 2>/dev/null
    GNUPGHOME=$bigring gpg --check-trustdb >/dev/null 2>&1 || true
    printf '%s\n' "$ownfpr" > "$bigring/ready"
fi
ownfpr=$(cat "$bigring/ready")
keys=$(GNUPGHOME=$bigring gpg --with-colons --list-keys 2>/dev/null | grep -c '^pub' || true)
echo "Debian's keyring: $keys keys" >&2
GNUPGHOME=$bigring "$pgp" -kv >/dev/null
sleep 1.2
GNUPGHOME=$bigring hyperfine $runs --export-csv "$work/big.csv" --prepare "rm -f $work/out5.pgp $work/out6.pgp" \
    -n "pgp -e, $keys keys" "$pgp -e +verbose=0 small.txt 0x$(printf '%s' "$ownfpr" | cut -c33-40) -o out5" \
    -n "gpg --encrypt, $keys keys" "gpg --quiet --batch --encrypt --recipient $ownfpr --output out6.pgp -- small.txt"

# hyperfine's CSV: command,mean,stddev,median,user,system,min,max (seconds).
met=yes
for pair in "encrypt 1.10" "list 1.05" "esa 1.10" "big 1.10"; do
    set -- $pair
    line=$(awk -F, -v goal="$2" 'NR == 2 { ours = $4; name = $1 } NR == 3 { theirs = $4; other = $1 }
        END { ratio = ours / theirs
              printf "%24s: median %7.2f ms  %28s: median %7.2f ms  ratio %.3f (goal <= %s) %s\n",
                     name, ours * 1000, other, theirs * 1000, ratio, goal, ratio <= goal ? "met" : "NOT met" }' \
        "$work/$1.csv")
    echo "$line"
    case $line in *"NOT met"*) met=no ;; esac
done
echo "all goals met: $met"
