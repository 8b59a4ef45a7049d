#!/usr/bin/env bash
# readme-pictures.sh — renews the README's pictures in docs/pictures: the
# main window and every dialog from screenshots.sh (two of them at scale
# factor 2), and the steps of one operation from the new user's walk-through,
# each cut to what the screen shows around the empty desktop.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
dest=$top/docs/pictures
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$top/scripts/screenshots.sh" "$work/shots" >/dev/null
"$top/tests/desktop/new-user-walk-through.sh" "$work/walk" >"$work/walk.log" 2>&1 ||
  echo "readme-pictures: the walk-through stopped early: $(grep FAIL "$work/walk.log" || tail -n 1 "$work/walk.log")" >&2

# Trimmed, without time stamps, so that an unchanged picture stays the same file.
keep() {  # picture, name in docs/pictures
  convert "$1" -trim +repage -strip "$dest/$2"
}
mkdir -p "$dest"
rm -f "$dest"/*.png
for picture in "$work"/shots/*.png; do
  keep "$picture" "$(basename "$picture")"
done
for name in preferences key-manager; do
  keep "$work/shots/scale2/$name.png" "scale2-$name.png"
done
for step in signed-ids signed-output-name signed-command-line signed-terminal; do
  picture=$(ls "$work"/walk/[0-9][0-9]-"$step".png 2>/dev/null | head -n 1)
  if [[ -n "$picture" ]]; then
    keep "$picture" "walk-$step.png"
  else
    echo "readme-pictures: no picture of $step" >&2
  fi
done
ls "$dest"
