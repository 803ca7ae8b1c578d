#!/usr/bin/env bash
# Fails when program code drops the result of a call with a "(void)" cast and does not say why:
# a "//" comment on the same line or above it in the same run of statements (up to six lines
# back, not past a blank line or a line that opens or closes a block), so that the reason of a
# short run of such calls stands once, over the first. Unused parameters ("(void)name;"), tests, fuzz targets
# and benchmarks are exempt.
set -u
root=$1
folders=(platform common testobjects renderer pages editor measures browser masterdata)
cd "$root" || exit 2
files=$(for d in "${folders[@]}"; do
    [ -d "$d" ] && find "$d" \( -name '*.cpp' -o -name '*.h' \) -not -path '*/tests/*' -not -path '*/fuzz/*'
done | sort)
hits=$(awk '
    FNR == 1 { delete vorher }
    {
        zeile = $0
        if (zeile ~ /\(void\)/ && zeile !~ /\(void\)[A-Za-z_][A-Za-z0-9_]*;/ && zeile !~ /\(void\).*\/\//) {
            begruendet = 0
            for (i = 1; i <= 6 && (FNR - i) in vorher; ++i) {
                davor = vorher[FNR - i]
                if (davor ~ /^[ \t]*\/\//) {
                    begruendet = 1
                    break
                }
                if (davor ~ /^[ \t]*$/ || davor ~ /^[ \t]*}/ || davor ~ /^[ \t]*{[ \t]*$/)
                    break
            }
            if (!begruendet)
                print FILENAME ":" FNR ": " zeile
        }
        vorher[FNR] = zeile
    }' $files)
if [ -n "$hits" ]; then
    echo "Results dropped without a reason (say why in a comment):"
    printf '%s\n' "$hits"
    exit 1
fi
echo "every dropped result says why"
