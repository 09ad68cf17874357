#!/usr/bin/env bash
# Memory and time of formconv on large generated forms: a form of many empty components, the same
# with one property after them (which the stream has before them), and one long list of strings
# and integers. For each, text2bin on the text and bin2text on the binary
# it gave; prints the input size, wall time, peak resident memory (/usr/bin/time -v) and that
# peak as a multiple of the input size.
#
#   bash bench/large-forms.sh [BUILD_DIR [TEXT_MEGABYTES]]    (defaults: build, 64)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
megabytes=${2:-64}
formconv=$build/bin/formconv
[ -x "$formconv" ] || { echo "$formconv is not built: cmake --build $build --target formconv" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "missing /usr/bin/time; install with: apt-get install time" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bytes=$((megabytes * 1000 * 1000))

# Unnamed components of class T: 17 bytes of text, 5 of binary each.
{
    echo "object Form1: TForm1"
    awk -v n=$((bytes / 17)) 'BEGIN { for (i = 0; i < n; i++) print "  object T\n  end" }'
    echo "end"
} >"$work/components.dfm"

# The components, then one property of the form.
{
    echo "object Form1: TForm1"
    awk -v n=$((bytes / 17)) 'BEGIN { for (i = 0; i < n; i++) print "  object T\n  end" }'
    echo "  Caption = 'late'"
    echo "end"
} >"$work/late.dfm"

# One list of short strings and small integers, alternating: 21 bytes of text a pair.
{
    echo "object Form1: TForm1"
    echo "  Items.Strings = ("
    awk -v n=$((bytes / 21)) 'BEGIN { for (i = 0; i < n; i++) print "    \047item\047\n    12345" }'
    echo "    0)"
    echo "end"
} >"$work/list.dfm"

# Runs formconv with its arguments; prints one line of figures.
measure() {
    local what=$1 input=$2
    shift 2
    /usr/bin/time -v -o "$work/time" "$formconv" "$@" >"$work/stdout"
    local size peak wall
    size=$(stat -c %s "$input")
    peak=$(awk -F': ' '/Maximum resident set size/ { print $2 * 1024 }' "$work/time")
    wall=$(awk -F': ' '/Elapsed \(wall clock\)/ { print $2 }' "$work/time")
    awk -v what="$what" -v size="$size" -v peak="$peak" -v wall="$wall" 'BEGIN {
        printf "%-24s input %8.1f MB   time %9s   peak %8.1f MB   peak/input %5.2f\n",
               what, size / 1e6, wall, peak / 1e6, peak / size }'
}

for form in components late list; do
    measure "text2bin $form" "$work/$form.dfm" text2bin "$work/$form.dfm" "$work/$form.bin"
    measure "bin2text $form" "$work/$form.bin" bin2text "$work/$form.bin" "$work/$form.out.dfm"
    rm -f "$work/$form.out.dfm"
done
