#!/bin/sh
# Starts the tool named as this launcher is (kw_pellimor-check, kw_pellimor-storyboard) where
# the game is installed: beside the game, whose dat, img and snd it uses when given no folder.
here=$(dirname "$(readlink -f "$0")")
exec "$here/../lib/kw_pellimor/$(basename "$0")" "$@"
