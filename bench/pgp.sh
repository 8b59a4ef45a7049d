#!/bin/sh
# Side by side in one run: pgp against the equivalent direct gpg call.
#   pgp -e of a 1 MiB file   vs  gpg --encrypt of it
#   pgp -kv on 100 keys      vs  gpg --list-keys
# Goal: median ratio <= 1.10 for both.  Needs hyperfine.
# Usage: bench/pgp.sh [build dir]   (default: the build folder of the source tree)
set -eu

build=${1:-$(dirname "$0")/../build}
pgp=$(cd "$build/bin" && pwd)/pgp
[ -x "$pgp" ] || { echo "no pgp in $build/bin: build first" >&2; exit 2; }
command -v hyperfine >/dev/null || { echo "hyperfine is needed" >&2; exit 2; }

work=$(mktemp -d /tmp/vbench.XXXXXX)
export GNUPGHOME="$work/g"
mkdir -m 700 "$GNUPGHOME"
cleanup() { gpgconf --kill all >/dev/null 2>&1 || true; rm -rf "$work"; }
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
short=0x$(printf '%s' "$fpr" | cut -c33-40)
cd "$work"

# Each run writes a new file: replacing one costs both sides the freeing of the old.
hyperfine -N --warmup 5 --runs 40 --export-csv "$work/encrypt.csv" --prepare "rm -f $work/out1.pgp $work/out2.pgp" \
    -n "pgp -e" "$pgp -e +verbose=0 data.bin $short -o out1" \
    -n "gpg --encrypt" "gpg --quiet --batch --encrypt --recipient $fpr --output out2.pgp -- data.bin"
hyperfine -N --warmup 5 --runs 40 --export-csv "$work/list.csv" \
    -n "pgp -kv" "$pgp -kv" \
    -n "gpg --list-keys" "gpg --list-keys"

# hyperfine's CSV: command,mean,stddev,median,user,system,min,max (seconds).
worst=$(for csv in "$work/encrypt.csv" "$work/list.csv"; do
    awk -F, 'NR == 2 { ours = $4; name = $1 } NR == 3 { theirs = $4; other = $1 }
        END { printf "%16s: median %7.2f ms  %16s: median %7.2f ms  ratio %.3f\n", name, ours * 1000, other, theirs * 1000, ours / theirs > "/dev/stderr"
              printf "%.3f\n", ours / theirs }' "$csv"
done | sort -n | tail -1)
if awk -v r="$worst" 'BEGIN { exit !(r <= 1.10) }'; then
    echo "goal: median ratio <= 1.10 - met (worst $worst)"
else
    echo "goal: median ratio <= 1.10 - NOT met (worst $worst)"
fi
