#!/usr/bin/python3
"""What a screen reader is told while the game is played by keys, read from the real AT-SPI bus.

Run by tests/screen_reader/run inside a private D-Bus session with the accessibility bus, an X
server and a window manager. The game is a copy of the program with a small story of its own,
at zoom 2. A screen reader such as Orca speaks the object that takes the keyboard (its name, or
for a text the line at the caret) and the line the caret reaches on it when the arrow keys move
it. A new name of that object it does not speak: Qt 6.4 tells the desktop of the change without
the new name, and Orca has nothing to say. This test hears the same events and keeps the same
account, then checks it step by step: the title's buttons as the keyboard moves, three messages
with the hero's name in place, the backlog's newest message and the line the arrow keys, Home
and End reach, the comforts menu's controls as the keyboard reaches them, the slot panel's
slots, the name entry's prompt, and the settings dialog's options with their sets' captions
after the prologue. It also walks the tree a screen reader browses: no hidden control is in it,
and every control lies where it is drawn at the zoom.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

import pyatspi

TITLE = "ミルトワ パレッタ"
ZOOM = int(os.environ.get("KW_READER_ZOOM", "2"))
STORY = [
    "8,1,リコ,こんにちは、＠さん。",
    "8,2,,鐘が鳴る。,遠くで。",
    "8,1,リコ,またね。",
    "C",
]


class Listener:
    """The account a screen reader keeps: what has the keyboard, and what it has said."""

    def __init__(self):
        self.lock = threading.Condition()
        self.spoken = []
        self.focus = None

    def say(self, text):
        with self.lock:
            self.spoken.append(text)
            self.lock.notify_all()

    def on_event(self, event):
        try:
            source = event.source
            if event.type.startswith("object:state-changed:focused"):
                if not event.detail1:
                    return
                self.focus = source
                words = [source.name]
                if source.getRole() == pyatspi.ROLE_TEXT:
                    words = [line_at_caret(source)]
                self.say(" | ".join(w for w in words if w))
            elif event.type.startswith("object:text-caret-moved"):
                if source == self.focus:
                    self.say(line_at_caret(source))
        except Exception as error:  # an object gone while its event was on the way
            print("listener:", error, file=sys.stderr)

    def wait_for(self, wanted, start, seconds=30):
        """Waits until `wanted` has been said since `start`; returns what has been said since."""
        with self.lock:
            deadline = time.time() + seconds
            while wanted not in self.spoken[start:]:
                left = deadline - time.time()
                if left <= 0:
                    raise AssertionError(
                        f"never said {wanted!r}; said since: {self.spoken[start:]!r}")
                self.lock.wait(left)
            return self.spoken[start:]

    def mark(self):
        with self.lock:
            return len(self.spoken)

    def since(self, mark):
        with self.lock:
            return self.spoken[mark:]


def line_at_caret(text_object):
    text = text_object.queryText()
    line = text.getTextAtOffset(text.caretOffset, pyatspi.TEXT_BOUNDARY_LINE_START)
    return line[0].strip("\n\u2029")


def key(*names):
    subprocess.run(["xdotool", "key", "--clearmodifiers", *names], check=True)


def wait_until(condition, seconds=30):
    """Looks every fifth of a second, for at most `seconds`, until `condition()` holds; returns
    what it last gave."""
    deadline = time.time() + seconds
    value = condition()
    while not value and time.time() < deadline:
        time.sleep(0.2)
        value = condition()
    return value


def press(listener, name, wanted):
    """Presses a key and waits until the screen reader has been told `wanted`."""
    start = listener.mark()
    key(name)
    return listener.wait_for(wanted, start)


# The comforts menu's controls from its last upwards, as Up reaches them from its first.
MENU_UPWARDS = ("ゲームに戻る", "キーとボタンの一覧", "スキップ：既読のみ", "ロード", "セーブ")


def menu_up_to(listener, caption):
    """Opens the comforts menu from the game window and goes up to `caption`, each control heard
    on the way."""
    press(listener, "Escape", "倍率：自動")
    for heard in MENU_UPWARDS[:MENU_UPWARDS.index(caption) + 1]:
        press(listener, "Up", heard)


def the_game():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name == "kw_pellimor":
            return app
    return None


def walk(node):
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)


# The start of a script asked by a process of its own, as a screen reader asks, apart from this
# one's event loop: `game_nodes()` walks the game's accessible tree.
IN_THE_GAME = """
import pyatspi, sys
def walk(node):
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)
def game_nodes():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "kw_pellimor":
            yield from walk(app)
"""

EXTENTS = IN_THE_GAME + """
for node in game_nodes():
    if node.name == sys.argv[1]:
        e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        print(e.x, e.y, e.width, e.height)
"""


def extents_of(name):
    """Where the screen reader finds the control named `name`."""
    out = subprocess.run(["/usr/bin/python3", "-c", EXTENTS, name], capture_output=True,
                         text=True, check=True).stdout.split("\n")
    return [tuple(int(v) for v in line.split()) for line in out if line]


AT_CARET = IN_THE_GAME + """
for node in game_nodes():
    if node.getRole() == pyatspi.ROLE_TEXT and node.getState().contains(pyatspi.STATE_FOCUSED):
        text = node.queryText()
        for boundary in (pyatspi.TEXT_BOUNDARY_WORD_START, pyatspi.TEXT_BOUNDARY_SENTENCE_START,
                         pyatspi.TEXT_BOUNDARY_LINE_START):
            print(text.getTextAtOffset(text.caretOffset, boundary)[0])
"""


def words_at_caret():
    """The word, the sentence and the line at the caret of the text that has the keyboard, as a
    screen reader asks for them when it reads by word or by line."""
    return subprocess.run(["/usr/bin/python3", "-c", AT_CARET], capture_output=True, text=True,
                          timeout=20, check=True).stdout.splitlines()


def window_place(name):
    """The client area of the window of the game named `name`, on the X screen."""
    ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{name}$"],
                         capture_output=True, text=True).stdout.split()
    places = []
    for window in ids:
        out = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window],
                             capture_output=True, text=True).stdout
        values = dict(line.split("=") for line in out.split())
        places.append((int(values["X"]), int(values["Y"]), int(values["WIDTH"]),
                       int(values["HEIGHT"])))
    return places


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def play(listener, failures):
    try:
        # The title: its buttons are read as the keyboard moves.
        wait_until(lambda: window_place(TITLE))
        time.sleep(3)
        press(listener, "Tab", "NEW GAME")
        press(listener, "Tab", "END")
        press(listener, "shift+Tab", "NEW GAME")

        # Where the title's NEW GAME lies for a screen reader: where it is drawn, at the zoom.
        found = extents_of("NEW GAME")
        check(len(found) == 1, f"NEW GAME is found {len(found)} times")
        (x, y, w, h), = [p for p in window_place(TITLE) if p[2] == 306 * ZOOM]
        wanted = (x + (119 + 3) * ZOOM, y + (114 + 3) * ZOOM, 63 * ZOOM, 22 * ZOOM)
        check(all(abs(a - b) <= 2 for a, b in zip(found[0], wanted)),
              f"NEW GAME's extents are {found[0]}, drawn at {wanted}")

        # Three messages, each once it is typed whole, the hero's name in place.
        mark = listener.mark()
        press(listener, "Return", "リコ「こんにちは、ラファエルさん。」")
        press(listener, "Return", "鐘が鳴る。遠くで。")
        said = listener.since(mark)
        check(said == ["リコ「こんにちは、ラファエルさん。」", "鐘が鳴る。遠くで。"],
              f"said for two messages: {said}")

        # No hidden control in the game window's tree.
        app = the_game()
        for node in walk(app):
            check(node.name != "Command1", "the hidden Command1 is in the tree")
            states = node.getState()
            if node.getRole() in (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_LABEL):
                check(states.contains(pyatspi.STATE_VISIBLE),
                      f"a hidden {node.getRoleName()} {node.name!r} is in the tree")

        # The backlog: the newest message when it opens, then the line the arrow keys reach.
        mark = listener.mark()
        press(listener, "Prior", "鐘が鳴る。")
        press(listener, "Up", "こんにちは、ラファエルさん。")
        # Home and End: the whole line reached.
        press(listener, "Home", "リコ")
        press(listener, "End", "遠くで。")
        # Back in the game, the message that waits is read again, and nothing else.
        press(listener, "Escape", "鐘が鳴る。遠くで。")
        press(listener, "Return", "リコ「またね。」")
        said = listener.since(mark)
        check(said == ["鐘が鳴る。", "こんにちは、ラファエルさん。", "リコ", "遠くで。",
                       "鐘が鳴る。遠くで。", "リコ「またね。」"],
              f"said over the backlog: {said}")

        # The comforts menu: each control read as the keyboard reaches it; back in the game the
        # message that waits is read again.
        mark = listener.mark()
        press(listener, "Escape", "倍率：自動")
        press(listener, "Down", "倍率：1")
        press(listener, "Escape", "リコ「またね。」")
        said = listener.since(mark)
        check(said == ["倍率：自動", "倍率：1", "リコ「またね。」"],
              f"said over the comforts menu: {said}")

        # The slot panel from the comforts menu: each slot read as the keyboard reaches it, an
        # empty one as empty, a saved one as its chapter, time and message.
        menu_up_to(listener, "セーブ")
        press(listener, "Return", "スロット1：空き")
        press(listener, "Right", "スロット2：空き")
        press(listener, "Return", "リコ「またね。」")
        menu_up_to(listener, "ロード")
        press(listener, "Return", "スロット1：空き")
        mark = listener.mark()
        key("Right")
        saved = wait_until(
            lambda: [w for w in listener.since(mark) if w.startswith("スロット2：Prologue、")])
        check(saved and saved[0].endswith("、リコ「またね。」"), f"said for the slot saved: {saved}")
        press(listener, "Escape", "リコ「またね。」")

        # The name entry: what takes the keyboard is read with the prompt, then the name in
        # its box, whole, and OK.
        mark = listener.mark()
        press(listener, "Return", "彼の名前を入力してください")
        press(listener, "Tab", "ラファエル")
        # Asked by word, by sentence and by line at the caret, which is at the end of the name,
        # the box answers each with the name, and the game goes on answering.
        at_caret = words_at_caret()
        check(at_caret == ["ラファエル"] * 3, f"the name box at its caret: {at_caret}")
        press(listener, "Tab", "OK")
        print("name entry:", listener.since(mark))

        # OK ends the prologue, which opens the settings dialog: the keyboard is on its first
        # choice, read with its set's caption, as is the choice the arrows move to.
        mark = listener.mark()
        press(listener, "Return", "表示スピード 普通")
        press(listener, "Right", "表示スピード 遅い")
        press(listener, "Tab", "OK")
        press(listener, "Tab", "サウンド ON")
        press(listener, "Tab", "表示モード マニュアル")
        print("settings dialog:", listener.since(mark))
    except Exception as error:
        failures.append(error)
    finally:
        pyatspi.Registry.stop()


def main():
    program = sys.argv[1]
    work = tempfile.mkdtemp(prefix="kw-reader-")
    try:
        shutil.copy(program, work)
        for folder in ("dat", "img", "snd"):
            os.makedirs(os.path.join(work, folder), exist_ok=True)
        with open(os.path.join(work, "dat", "00"), "wb") as chapter:
            chapter.write("".join(line + "\r\n" for line in STORY).encode("cp932"))
        config = os.path.join(work, "config", "kw_pellimor")
        os.makedirs(config)
        with open(os.path.join(config, "kw_pellimor.ini"), "w") as store:
            store.write(f"[display]\nZoom={ZOOM}\n")
        env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(work, "config"),
                   XDG_DATA_HOME=os.path.join(work, "data"),
                   QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                   SDL_AUDIODRIVER="dummy")

        listener = Listener()
        # Name changes are heard, and spoken by nobody, so that the names read are the new ones.
        for kind in ("object:state-changed:focused", "object:text-caret-moved",
                     "object:property-change:accessible-name"):
            pyatspi.Registry.registerEventListener(listener.on_event, kind)
        game = subprocess.Popen([os.path.join(work, os.path.basename(program))], env=env,
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        failures = []
        threading.Thread(target=play, args=(listener, failures), daemon=True).start()
        pyatspi.Registry.start()
        game.kill()
        output = game.communicate()[0].decode(errors="replace")
        print("said:", *listener.spoken, sep="\n  ")
        if failures:
            print("game:", output, file=sys.stderr)
            print("FAILED:", failures[0], file=sys.stderr)
            return 1
        return 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
