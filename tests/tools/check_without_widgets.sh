#!/bin/sh
# Fails when a program ($1) or the targets it links ($2, blank-separated) bring in Qt Widgets.
# The binary alone would not tell: the linker drops a library of which no symbol is used.
program="$1"
links="$2"
echo "links: $links"
case " $links " in
    *" Qt6::Widgets "*) echo "Qt6::Widgets is linked"; exit 1 ;;
esac
needed="$(ldd "$program")" || exit 1
echo "$needed" | grep -q libQt6Core || { echo "ldd shows no Qt Core"; exit 1; }
if echo "$needed" | grep libQt6Widgets; then
    exit 1
fi
