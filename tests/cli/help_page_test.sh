#!/usr/bin/env bash
# The help page in the data folder: every picture it shows is there, and it explains every page
# of the main dialog and the preset browser.
set -euo pipefail
zk=${1:?ZK folder}
page=$zk/Lumbrane.htm
[ -f "$page" ] || { echo "FAIL: no $page" >&2; exit 1; }
status=0
while read -r src; do
  [ -f "$zk/$src" ] || { echo "FAIL: the page shows $src, which is not in $zk" >&2; status=1; }
done < <(grep -o 'src="[^"]*"' "$page" | sed 's/src="//; s/"$//')
for topic in "Sun &amp; moon" "Sky" "Haze &amp; fog" "Clouds 1 to 4" "Preset browser" "Panorama"; do
  grep -q "<h2>$topic</h2>" "$page" || { echo "FAIL: no section on $topic" >&2; status=1; }
done
[ $status = 0 ] && echo "help page complete"
exit $status
