#!/usr/bin/python3
"""Saving, loading, going back and skipping what was read, played by keys on a desktop of its
own, with what the game shows heard through the real AT-SPI bus, as a screen reader hears each
message once it is typed whole.

Run by tests/screen_reader/run PROGRAM moments.py. The game plays a small prologue of its own in
folders of its own. F5 at a message, reading on, F9 shows that message again; Enter on an earlier
message in the backlog, its question answered by Enter, goes back there and Enter then shows the
message after it; after the game is closed and started again, F9 at the title menu opens the game
window at the quick save; and after the first four messages have been read, a new reading from
the start with Ctrl held stops at the fifth.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

import pyatspi

from screen_reader import TITLE, Listener, check, key, press, wait_until, window_place

STORY = [f"8,1,リコ,{n}つ目" for n in ("一", "二", "三", "四", "五", "六", "七", "八")]


def press_heard(listener, name):
    """Presses a key and waits until the screen reader has been told anything."""
    mark = listener.mark()
    key(name)
    wait_until(lambda: listener.since(mark))


def said(n):
    return f"リコ「{n}つ目」"


class Game:
    """The program in a folder of its own, its store and data beside it, kept between runs."""

    def __init__(self, program):
        self.work = tempfile.mkdtemp(prefix="kw-moments-")
        shutil.copy(program, self.work)
        self.program = os.path.join(self.work, os.path.basename(program))
        for folder in ("dat", "img", "snd"):
            os.makedirs(os.path.join(self.work, folder), exist_ok=True)
        with open(os.path.join(self.work, "dat", "00"), "wb") as chapter:
            chapter.write("".join(line + "\r\n" for line in STORY).encode("cp932"))
        self.env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(self.work, "config"),
                        XDG_DATA_HOME=os.path.join(self.work, "data"), QT_QPA_PLATFORM="xcb",
                        QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", SDL_AUDIODRIVER="dummy")
        self.process = None

    def start(self):
        self.process = subprocess.Popen([self.program], env=self.env, stdout=subprocess.PIPE,
                                        stderr=subprocess.STDOUT)
        wait_until(lambda: window_place(TITLE))
        time.sleep(2)

    def close(self):
        self.process.terminate()
        output = self.process.communicate(timeout=30)[0].decode(errors="replace")
        # A game ended by the desktop closes its windows as their close buttons do.
        check(self.process.returncode == 0, f"the game ended with {self.process.returncode}")
        return output

    def remove(self):
        if self.process and self.process.poll() is None:
            self.process.kill()
        shutil.rmtree(self.work, ignore_errors=True)


def play(game, listener, failures):
    try:
        game.start()
        press(listener, "Tab", "NEW GAME")
        press(listener, "Return", said("一"))
        press(listener, "Return", said("二"))
        press(listener, "Return", said("三"))
        key("F5")
        time.sleep(0.5)
        press(listener, "Return", said("四"))
        press(listener, "F9", said("三"))
        press(listener, "Return", said("四"))

        # The backlog: up from the newest message's line to the second message's, Enter asks and
        # Enter answers yes.
        press(listener, "Prior", "四つ目")
        for line in ("リコ", "三つ目", "リコ", "二つ目"):
            press(listener, "Up", line)
        press_heard(listener, "Return")
        press(listener, "Return", said("二"))
        press(listener, "Return", said("三"))
        game.close()

        # A new run: F9 at the title opens the game window at the quick save.
        game.start()
        press(listener, "F9", said("三"))
        press(listener, "Return", said("四"))
        game.close()

        # Four messages read: from the start again, Ctrl held stops at the fifth. The place kept
        # is not taken up (the question's Escape answers no).
        game.start()
        press(listener, "Tab", "NEW GAME")
        press_heard(listener, "Return")
        press(listener, "Escape", said("一"))
        mark = listener.mark()
        subprocess.run(["xdotool", "keydown", "ctrl"], check=True)
        time.sleep(3)
        subprocess.run(["xdotool", "keyup", "ctrl"], check=True)
        time.sleep(1)
        heard = listener.since(mark)
        check(heard == [said("五")], f"said while skipping: {heard}")
        game.close()
    except Exception as error:
        failures.append(error)
    finally:
        pyatspi.Registry.stop()


def main():
    game = Game(sys.argv[1])
    try:
        listener = Listener()
        for kind in ("object:state-changed:focused", "object:text-caret-moved",
                     "object:property-change:accessible-name"):
            pyatspi.Registry.registerEventListener(listener.on_event, kind)
        failures = []
        threading.Thread(target=play, args=(game, listener, failures), daemon=True).start()
        pyatspi.Registry.start()
        print("said:", *listener.spoken, sep="\n  ")
        if failures:
            print("FAILED:", failures[0], file=sys.stderr)
            return 1
        return 0
    finally:
        game.remove()


if __name__ == "__main__":
    sys.exit(main())
