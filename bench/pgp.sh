#!/bin/sh
# Side by side in one run: pgp against the equivalent direct gpg call.
#   pgp -e of a 1 MiB file   vs  gpg --encrypt of it
#   pgp -kv on 100 keys      vs  gpg --list-keys
# Goal: median ratio <= 1.10 for both.  Needs hyperfine and python3.
# Usage: bench/pgp.sh [build dir]   (default: build)
set -eu

build=${1:-build}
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

hyperfine -N --warmup 5 --runs 40 --export-json "$work/encrypt.json" \
    -n "pgp -e" "$pgp -e +force +verbose=0 data.bin $short -o out1" \
    -n "gpg --encrypt" "gpg --quiet --batch --yes --encrypt --recipient $fpr --output out2.pgp -- data.bin"
hyperfine -N --warmup 5 --runs 40 --export-json "$work/list.json" \
    -n "pgp -kv" "$pgp -kv" \
    -n "gpg --list-keys" "gpg --list-keys"

python3 - "$work/encrypt.json" "$work/list.json" <<'PY'
import json, sys
worst = 0.0
for path in sys.argv[1:]:
    runs = json.load(open(path))["results"]
    ours, theirs = runs[0], runs[1]
    ratio = ours["median"] / theirs["median"]
    worst = max(worst, ratio)
    print(f"{ours['command']:>8}: median {ours['median']*1000:7.2f} ms   "
          f"{theirs['command']:>15}: median {theirs['median']*1000:7.2f} ms   ratio {ratio:.3f}")
print("goal: median ratio <= 1.10 -", "met" if worst <= 1.10 else "NOT met")
PY
