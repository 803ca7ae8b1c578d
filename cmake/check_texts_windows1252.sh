#!/usr/bin/env bash
# Fails when a string literal of the folders whose text is Windows-1252 holds a character beyond
# ASCII outside cp1252<...>: such a literal would carry the source's UTF-8 bytes into a file or
# onto the screen as two wrong characters. Literals handed to Qt as UTF-8 (QString::fromUtf8)
# and the demo program's terminal texts are meant as UTF-8; platform/ and bench/ speak to Qt and
# the terminal and are not checked.
set -u
root=$1
folders=(common testobjects renderer pages editor measures browser masterdata resources)
cd "$root" || exit 2
files=$(for d in "${folders[@]}"; do
    [ -d "$d" ] && find "$d" \( -name '*.cpp' -o -name '*.h' \)
done | grep -v '^measures/demo/lor_demo\.cpp$' | sort)
# shellcheck disable=SC2086
perl -e '
my $bad = 0;
for my $f (@ARGV) {
    open(my $fh, "<:raw", $f) or next; local $/; my $s = <$fh>; close $fh;
    next unless $s =~ /[\x80-\xff]/;
    # Comments and character literals blanked (line breaks kept), string literals as they are.
    my $out = "";
    while ($s =~ /\G(.*?)(\/\/[^\n]*|\/\*.*?\*\/|R"([^(]*)\((.*?)\)\3"|"(?:[^"\\\n]|\\.)*"|\x27(?:[^\x27\\\n]|\\.)*\x27)/gcs) {
        my ($vor, $stueck) = ($1, $2);
        $out .= $vor;
        if ($stueck =~ /^(\/[\/*]|\x27)/) { (my $leer = $stueck) =~ s/[^\n]/ /g; $out .= $leer; }
        else { $out .= $stueck; }
    }
    $out .= substr($s, pos($s) // 0);
    # Each group of adjacent literals, with what stands before it.
    while ($out =~ /((?:"(?:[^"\\\n]|\\.)*"\s*)+)/g) {
        my ($gruppe, $anfang) = ($1, $-[1]);
        next unless $gruppe =~ /[\x80-\xff]/;
        my $davor = substr($out, 0, $anfang);
        next if $davor =~ /(cp1252<|fromUtf8\()\s*$/;
        my $zeile = ($davor =~ tr/\n//) + 1;
        $gruppe =~ s/\s+$//;
        print "$f:$zeile: $gruppe\n";
        $bad = 1;
    }
}
exit $bad;
' $files
status=$?
if [ $status -ne 0 ]; then
    echo "Text literals beyond ASCII outside cp1252<...> (see docs/conventions.md, Text)"
    exit 1
fi
echo "every text literal beyond ASCII is converted by cp1252<...>"
