#!/usr/bin/env bash
# The batch road against its yardsticks, side by side with hyperfine (whole processes):
#  1. word lists of the 500 Brown texts, then their key words against a saved reference
#     list (.kws and text exports), against peer_batch.py on the same texts and
#     reference text;
#  2. one word list of a 20 MB plain text, against count_words;
#  3. keywords_road's own time of computing a text (read and compare): mean and median,
#     as wall time and as CPU time (the CPU time is the steadier on a loaded machine).
# Usage: bash bench/batch_road/run.sh [RUNS]   (needs ../shared/yardsticks beside the repo,
# or YARDSTICKS=folder)
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
runs=${1:-5}
yard=${YARDSTICKS:-$root/../shared/yardsticks}
[ -d "$yard" ] || { echo "batch_road: no yardsticks in $yard" >&2; exit 1; }

bash scripts/setup.sh
need=()
for p in hyperfine python3-numpy python3-scipy; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
    sudo_cmd=(); [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${need[@]}"
fi
cmake --preset release >/dev/null
cmake --build --preset release >/dev/null

bin=$root/build-release/bin
work=$root/build-release/batch_road
rm -rf "$work"; mkdir -p "$work/texts" "$work/config"
export XDG_CONFIG_HOME=$work/config
g++ -O2 -o "$work/count_words" "$yard/count_words.cpp"

# The reference: the Austen novels of data/texts, as one plain text and as a word list.
unzip -q -o data/texts/austen.zip -d "$work/texts"
cat data/texts/*.txt "$work"/texts/*.txt > "$work/reference.txt"
"$bin/velmorian-wordlist" --quiet -o "$work/reference.lst" "$work/reference.txt" >/dev/null
# A 20 MB plain text.
: > "$work/big.txt"
while [ "$(stat -c %s "$work/big.txt")" -lt 20000000 ]; do cat "$work/reference.txt" >> "$work/big.txt"; done

brown=$root/data/reference/brown.zip
ours="$bin/velmorian-wordlist --quiet --each $work/lists $brown && $bin/keywords_road --reference $work/reference.lst --out $work/kw $work/lists/*.lst >/dev/null"
peer="/usr/bin/python3 $yard/peer_batch.py $brown $work/reference.txt $work/peer"
hyperfine -N -w1 -r "$runs" --prepare "rm -rf $work/lists $work/kw $work/peer" \
    --export-json "$work/road.json" -n ours "bash -c '$ours'" -n peer "$peer" >/dev/null
hyperfine -N -w1 -r "$runs" --prepare "rm -f $work/big.lst" --export-json "$work/one.json" \
    -n wordlist "$bin/velmorian-wordlist --quiet -o $work/big.lst $work/big.txt" \
    -n count_words "$work/count_words $work/big.txt" >/dev/null

# keywords_road's own phase times in one process: read + compare per text.
rm -rf "$work/lists" "$work/kw"
"$bin/velmorian-wordlist" --quiet --each "$work/lists" "$brown" >/dev/null
"$bin/keywords_road" --jobs 1 --reference "$work/reference.lst" --out "$work/kw" "$work"/lists/*.lst > "$work/road.txt"

python3 - "$work" <<'PY'
import json, re, sys
work = sys.argv[1]
def medians(name):
    with open(f"{work}/{name}.json") as f:
        return {r["command"]: r["median"] for r in json.load(f)["results"]}
road, one = medians("road"), medians("one")
plot, per_text = [], None
with open(f"{work}/road.txt") as f:
    for line in f:
        cells = line.split()
        if len(cells) >= 10 and cells[0].endswith(".lst") and cells[4].replace(".", "").isdigit():
            plot.append(float(cells[6]) * 1000)
        m = re.match(r"read \+ compare a text \((\d+) texts\): mean ([\d.]+) ms, median ([\d.]+) ms; "
                     r"CPU time mean ([\d.]+) ms, median ([\d.]+) ms", line)
        if m:
            per_text = m.groups()
print("batch road, 500 Brown texts: ours %.2f s, peer_batch.py %.2f s: peer / ours = %.2f (goal >= 2)"
      % (road["ours"], road["peer"], road["peer"] / road["ours"]))
print("one word list of 20 MB: ours %.2f s, count_words %.2f s: count_words / ours = %.2f (goal >= 0.5)"
      % (one["wordlist"], one["count_words"], one["count_words"] / one["wordlist"]))
if per_text:
    print("computing a text's key words (read + compare), %s texts: mean %s ms, median %s ms; "
          "CPU time mean %s ms, median %s ms (goal <= 1)" % per_text)
print("its plot (the concordance of its key words), mean: %.3f ms" % (sum(plot) / max(1, len(plot))))
PY
