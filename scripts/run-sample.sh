#!/usr/bin/env bash
# The key-words job on the sample data in data/: builds the Release preset, makes the
# reference word list of data/reference/brown.zip once (kept in build-release/sample/
# and reused), makes a word list of each text of data/texts (the .txt files and the
# entries of austen.zip), computes the key words of each against the reference with
# keywords_road, and prints the top 15 key words of each text.
# Everything is written below build-release/sample/; the run has a settings folder of
# its own there, so the user's settings are neither read nor changed.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release

bin=$root/build-release/bin
sample=$root/build-release/sample
export XDG_CONFIG_HOME=$sample/config
mkdir -p "$XDG_CONFIG_HOME"

reference=$sample/reference/brown.lst
if [ -s "$reference" ]; then
    echo "Reference word list: $reference (from an earlier run; delete it to make it again)"
else
    echo "Making the reference word list of data/reference/brown.zip ..."
    mkdir -p "$(dirname "$reference")"
    "$bin/velmorian-wordlist" -o "$reference" data/reference/brown.zip
fi

# The texts' word lists and key words are made afresh each run.
wordlists=$sample/wordlists
keywords=$sample/keywords
rm -rf "$wordlists" "$keywords"
echo "Making the word lists of the texts ..."
"$bin/velmorian-wordlist" --each "$wordlists" data/texts/*.txt data/texts/austen.zip

echo "Computing the key words ..."
if ! "$bin/keywords_road" --reference "$reference" --out "$keywords" "$wordlists"/*.lst; then
    echo "run-sample: the key-words computation failed. If the reference word list was made" >&2
    echo "by an older build, delete $reference and run again." >&2
    exit 1
fi

# The top 15 key words of each text, from the tab-separated exports (UTF-16, a line of
# column headings first).
python3 - "$keywords" <<'PY'
import glob, os, sys

def number(cell):
    try:
        return float(cell.strip().strip("<>").replace(",", ""))
    except ValueError:
        return None

def column(headings, *names):
    low = [h.strip().lower() for h in headings]
    for name in names:
        if name in low:
            return low.index(name)
    sys.exit("run-sample: no column %s in the export" % " or ".join(names))

folder = sys.argv[1]
exports = sorted(glob.glob(os.path.join(folder, "*.txt")))
if not exports:
    sys.exit("run-sample: no exports in " + folder)
for path in exports:
    with open(path, encoding="utf-16") as f:
        lines = [l.rstrip("\r\n") for l in f if l.strip()]
    headings = lines[0].split("\t")
    w = column(headings, "key word", "word")
    fq = column(headings, "freq.", "freq", "frequency")
    k = column(headings, "keyness")
    rows = []
    for line in lines[1:]:
        cells = line.split("\t")
        if len(cells) <= max(w, fq, k) or number(cells[k]) is None:
            continue
        rows.append((cells[w], cells[fq], number(cells[k]), cells[k]))
    rows.sort(key=lambda r: -r[2])
    name = os.path.splitext(os.path.basename(path))[0]
    print("\n%s: top %d of %d key words" % (name, min(15, len(rows)), len(rows)))
    print("  %-20s %10s %12s" % ("word", "frequency", "keyness"))
    for word, freq, _, keyness in rows[:15]:
        print("  %-20s %10s %12s" % (word, freq.strip(), keyness.strip()))
PY

echo
echo "Results, all below $sample:"
echo "  reference/brown.lst  the reference word list (kept for the next run)"
echo "  wordlists/           the word list of each text (.lst)"
echo "  keywords/            the key words of each text: results files (.kws) and their"
echo "                       tab-separated exports (.txt, UTF-16, column headings first)"
