#!/usr/bin/python3
"""What a screen reader is told when the pointer rests on a word of the waiting message, read
from the real AT-SPI bus, with Debian's MeCab and EDICT as the game loads them.

Run by tests/screen_reader/run PROGRAM look_up.py on a desktop of its own. The game
starts a story of one message, 「時計の町へようこそ。」; the pointer is moved onto 時計 and left
there. The look-up panel takes the keyboard as it opens, so a screen reader speaks it: its name
holds the word, its reading and its meanings. The time from the pointer's move to that is
printed. Right moves it to the next word, which is spoken; Escape closes the panel and the
message is read again.
"""

import subprocess
import sys
import time

import pyatspi

import screen_reader as reader

STORY = ["8,1,リコ,時計の町へようこそ。"]
EXPLAINED = "時計\nとけい\nclock; watch; timepiece"


def play(listener, failures):
    try:
        reader.wait_until(lambda: reader.window_place(reader.TITLE))
        time.sleep(3)
        reader.press(listener, "Tab", "NEW GAME")
        reader.press(listener, "Return", "リコ「時計の町へようこそ。」")
        # The message area, where a screen reader finds it (the message is its name), and the
        # middle of its first cell: 時.
        (x, y, w, h) = reader.extents_of("リコ「時計の町へようこそ。」")[0]
        zoom = w / 569
        mark = listener.mark()
        moved = time.time()
        subprocess.run(["xdotool", "mousemove", str(int(x + 8 * zoom)), str(int(y + 8 * zoom))],
                       check=True)
        listener.wait_for(EXPLAINED, mark)
        print(f"explained {time.time() - moved:.2f} s after the pointer came to rest")
        # The next word is spoken as the panel moves to it.
        reader.press(listener, "Right", "の\n1. indicates possessive\n"
                     "2. nominalizes verbs and adjectives\n"
                     "3. substitutes for \"ga\" in subordinate phrases")
        # Escape closes it, and the keyboard goes straight back to the message.
        mark = listener.mark()
        reader.press(listener, "Escape", "リコ「時計の町へようこそ。」")
        said = listener.since(mark)
        reader.check(said == ["リコ「時計の町へようこそ。」"], f"said on Escape: {said}")
    except Exception as error:
        failures.append(error)
    finally:
        pyatspi.Registry.stop()


def main():
    reader.STORY = STORY
    reader.play = play
    return reader.main()


if __name__ == "__main__":
    sys.exit(main())
