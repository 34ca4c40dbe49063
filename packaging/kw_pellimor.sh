#!/bin/sh
# Starts the game where it is installed: the program finds dat, img and snd beside itself.
here=$(dirname "$(readlink -f "$0")")
exec "$here/../lib/kw_pellimor/kw_pellimor" "$@"
