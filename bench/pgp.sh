#!/bin/sh
# Side by side in one run: pgp against the equivalent direct gpg call.
#   pgp -e of a 1 MiB file     vs  gpg --encrypt of it             goal <= 1.10
#   pgp -kv on 100 keys        vs  gpg --list-keys                 goal <= 1.05
#   pgp -esa of a 1 MiB file   vs  gpg --sign --encrypt --armor    goal <= 1.10
#   pgp -e of a small file on Debian's keyring (about 1,000 keys)
#                              vs  gpg --encrypt by fingerprint    goal <= 1.10
# Beside each pair, the same gpg call run through vortalis-bench-wrap, a
# program that only forks, execs and waits: what running gpg from any program
# costs on this machine (on a busy one that alone can pass 1.10), so pgp's
# own share is the ratio to it; the ratio of CPU time (user + system, gpg's
# included) depends far less on the load than wall time does.
# Medians of hyperfine runs, in turns (see compare below).  Needs hyperfine
# and debian-keyring (installed here through scripts/ensure-packages.sh bench).  The imported keyring is
# kept in ${VORTALIS_BENCH_CACHE:-~/.cache/vortalis-bench}, since importing
# 900 keys with their signatures takes minutes.
# Usage: bench/pgp.sh [build dir]   (default: the build folder of the source tree)
set -eu

top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build}
pgp=$(cd "$build/bin" && pwd)/pgp
wrap=$(cd "$build/bin" && pwd)/vortalis-bench-wrap
[ -x "$pgp" ] && [ -x "$wrap" ] || { echo "no pgp or vortalis-bench-wrap in $build/bin: build first" >&2; exit 2; }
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

# A busy machine's load drifts within seconds: the commands of a comparison
# take turns in blocks of a few runs, and each one's figure is the median of
# its block medians, kept in hyperfine's CSV layout in $work/NAME.csv.
blocks=${VORTALIS_BENCH_BLOCKS:-10}
runs="-N --warmup 1 --runs 5 --style none"
compare() {
    name=$1
    shift
    b=1
    while [ $b -le "$blocks" ]; do
        hyperfine $runs --export-csv "$work/$name.$b.csv" "$@" >/dev/null
        b=$((b + 1))
    done
    awk -F, 'function median(row, column,    i, j, t, count) {
                 count = n[row]
                 for (i = 1; i <= count; i++) v[i] = m[row, column, i]
                 for (i = 2; i <= count; i++)
                     for (j = i; j > 1 && v[j - 1] > v[j]; j--) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
                 return count % 2 ? v[(count + 1) / 2] : (v[count / 2] + v[count / 2 + 1]) / 2
             }
             FNR == 1 { if (NR == 1) header = $0; next }
             { row = FNR; names[row] = $1; n[row]++; m[row, 4, n[row]] = $4; m[row, 5, n[row]] = $5 + $6 }
             END { print header
                   for (row = 2; row in names; row++)
                       printf "%s,,,%.6f,%.6f,0\n", names[row], median(row, 4), median(row, 5)
                 }' "$work/$name".[0-9]*.csv > "$work/$name.csv"
}
# Each run writes a new file: replacing one costs both sides the freeing of the old.
compare encrypt --prepare "rm -f $work/out1.pgp $work/out2.pgp $work/out2w.pgp" \
    -n "pgp -e" "$pgp -e +verbose=0 data.bin $short -o out1" \
    -n "gpg --encrypt" "gpg --quiet --batch --encrypt --recipient $fpr --output out2.pgp -- data.bin" \
    -n "wrapped gpg --encrypt" "$wrap gpg --quiet --batch --encrypt --recipient $fpr --output out2w.pgp -- data.bin"
compare list \
    -n "pgp -kv" "$pgp -kv" \
    -n "gpg --list-keys" "gpg --list-keys" \
    -n "wrapped gpg --list-keys" "$wrap gpg --list-keys"
compare esa --prepare "rm -f $work/out3.asc $work/out4.asc $work/out4w.asc" \
    -n "pgp -esa" "$pgp -esa +verbose=0 data.bin $short -u $short -o out3" \
    -n "gpg -esa" "gpg --quiet --batch --encrypt --sign --armor --local-user $fpr --recipient $fpr --output out4.asc -- data.bin" \
    -n "wrapped gpg -esa" "$wrap gpg --quiet --batch --encrypt --sign --armor --local-user $fpr --recipient $fpr --output out4w.asc -- data.bin"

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
# No commas in the names: the CSV below is split on them.
export GNUPGHOME=$bigring
compare big \
    --prepare "rm -f $work/out5.pgp $work/out6.pgp $work/out6w.pgp" \
    -n "pgp -e ($keys keys)" "$pgp -e +verbose=0 small.txt 0x$(printf '%s' "$ownfpr" | cut -c33-40) -o out5" \
    -n "gpg --encrypt ($keys keys)" "gpg --quiet --batch --encrypt --recipient $ownfpr --output out6.pgp -- small.txt" \
    -n "wrapped gpg ($keys keys)" "$wrap gpg --quiet --batch --encrypt --recipient $ownfpr --output out6w.pgp -- small.txt"

# hyperfine's CSV: command,mean,stddev,median,user,system,min,max (seconds);
# compare's: the median in column 4, user + system (pgp's and gpg's together) in 5.
met=yes
for pair in "encrypt 1.10" "list 1.05" "esa 1.10" "big 1.10"; do
    set -- $pair
    line=$(awk -F, -v goal="$2" 'NR == 2 { ours = $4; name = $1 } NR == 3 { theirs = $4; other = $1 }
        NR == 2 { ourCpu = $5 } NR == 3 { theirCpu = $5 } NR == 4 { wrapped = $4 }
        END { ratio = ours / theirs
              printf "%20s: median %7.2f ms  %24s: median %7.2f ms  ratio %.3f (goal <= %s) %s;" \
                     "  wrapped gpg %7.2f ms: ratio %.3f, pgp to it %.3f;  CPU time ratio %.3f\n",
                     name, ours * 1000, other, theirs * 1000, ratio, goal, ratio <= goal ? "met" : "NOT met",
                     wrapped * 1000, wrapped / theirs, ours / wrapped, ourCpu / theirCpu }' \
        "$work/$1.csv")
    echo "$line"
    case $line in *"NOT met"*) met=no ;; esac
done
echo "all goals met: $met"
