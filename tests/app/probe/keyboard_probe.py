#!/usr/bin/python3
"""The program itself on an X display without a window manager, used from the keyboard only:
keys go in as a keyboard's would (XTest, through the display's input focus), and what the
keyboard reaches is read from the focus events the program sends to assistive technology.

After each data command the keyboard has to work at once, in the shown screen's list: an
arrow moves the item list's selection and Tab moves the focus. A command given up in its file
dialog leaves the keyboard where it was, where Tab moves it on.

Run inside xvfb-run and a session bus of its own:
    keyboard_probe.py PROGRAM DOCUMENTS HOME
Prints one line per command, "RESULT <command> ok" or "RESULT <command> FAIL <what>", and
ends with status 0 when every command could be run (whatever its result), 2 when the probe
could not run at all.
"""

import ctypes
import os
import subprocess
import sys
import time

try:
    import pyatspi
    from gi.repository import GLib
except ImportError as error:
    print('SKIP no AT-SPI for Python:', error)
    sys.exit(2)


class Keyboard:
    """Keys pressed through the XTest extension, each change reaching the server on its own."""

    def __init__(self):
        self.x11 = ctypes.CDLL('libX11.so.6')
        self.xtst = ctypes.CDLL('libXtst.so.6')
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XStringToKeysym.restype = ctypes.c_ulong
        self.x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
        self.x11.XKeysymToKeycode.restype = ctypes.c_ubyte
        self.x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                                ctypes.c_ulong]
        self.display = self.x11.XOpenDisplay(None)
        if not self.display:
            raise RuntimeError('no X display')

    def _code(self, name):
        return self.x11.XKeysymToKeycode(self.display,
                                         self.x11.XStringToKeysym(name.encode()))

    def _send(self, code, down):
        self.xtst.XTestFakeKeyEvent(self.display, code, down, 0)
        self.x11.XSync(self.display, 0)
        time.sleep(0.03)

    def press(self, name, modifiers=()):
        for modifier in modifiers:
            self._send(self._code(modifier), 1)
        code = self._code(name)
        self._send(code, 1)
        self._send(code, 0)
        for modifier in reversed(modifiers):
            self._send(self._code(modifier), 0)

    def type(self, text):
        names = {'/': 'slash', '.': 'period', '-': 'minus', ' ': 'space', '_': 'underscore'}
        for char in text:
            shifted = char.isupper() or char == '_'
            self.press(names.get(char, char), ('Shift_L',) if shifted else ())


class Focus:
    """The focus events of the program, as a screen reader hears them."""

    def __init__(self):
        self.heard = []
        pyatspi.Registry.registerEventListener(self._on_focus, 'object:state-changed:focused')

    def _on_focus(self, event):
        if event.detail1 != 1:
            return
        try:
            self.heard.append('%s "%s"' % (event.source.getRoleName(), event.source.name))
        except Exception:  # the object went meanwhile
            self.heard.append('?')

    def pump(self, seconds):
        end = time.time() + seconds
        context = GLib.MainContext.default()
        while time.time() < end:
            while context.pending():
                context.iteration(False)
            time.sleep(0.02)

    def take(self):
        heard, self.heard = self.heard, []
        return heard

    def wait(self, text, seconds):
        """Waits for a focus event naming `text`; answers all that were heard."""
        heard = []
        end = time.time() + seconds
        while time.time() < end:
            self.pump(0.05)
            heard += self.take()
            if any(text in h for h in heard):
                return heard, True
        return heard, False


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name and 'stowbook' in app.name.lower():
            return app
    return None


def shown_text(node, text, depth=0):
    """Whether a shown object under `node` names `text`."""
    try:
        if text in (node.name or ''):
            return True
        if depth > 30 or not node.getState().contains(pyatspi.STATE_SHOWING):
            return False
        for index in range(min(node.childCount, 200)):
            child = node.getChildAtIndex(index)
            if child is not None and shown_text(child, text, depth + 1):
                return True
    except Exception:
        return False
    return False


def main():
    program, documents, home = sys.argv[1:4]
    environment = dict(os.environ, HOME=home, STOWBOOK_DOCUMENTS=documents,
                       STOWBOOK_CONFIG=os.path.join(home, 'config'),
                       XDG_DATA_HOME=os.path.join(home, 'data'),
                       XDG_CONFIG_HOME=os.path.join(home, 'xdg'),
                       XDG_CACHE_HOME=os.path.join(home, 'cache'),
                       QT_QPA_PLATFORM='xcb', QT_LINUX_ACCESSIBILITY_ALWAYS_ON='1',
                       LANGUAGE='en', LC_ALL='C.UTF-8')
    log = open(os.path.join(home, 'program.log'), 'w')
    process = subprocess.Popen([program], env=environment, stdout=log,
                               stderr=subprocess.STDOUT)
    keys = Keyboard()
    focus = Focus()
    try:
        app = None
        for _ in range(300):
            app = application()
            if app is not None and app.childCount > 0:
                break
            focus.pump(0.1)
        if app is None:
            print('SKIP the program never reached the accessibility bus')
            return 2
        focus.pump(1.5)

        def away_from_the_list():
            """The item screen shown anew, its list's keyboard moved on to the next control."""
            keys.press('1', ('Control_L',))
            focus.wait('"', 3)
            keys.press('2', ('Control_L',))
            focus.wait('table', 3)
            keys.press('Tab')
            focus.wait('"', 2)

        def data_command(title):
            """Opens the data menu from its title bar button and runs the entry `title`."""
            keys.press('d', ('Control_L', 'Shift_L'))
            focus.pump(0.5)
            for _ in range(12):
                keys.press('Down')
                heard, found = focus.wait(title, 1.5)
                if found:
                    keys.press('Return')
                    return True
            return False

        def in_file_dialog(path):
            heard, found = focus.wait('File name', 8)
            if not found:
                return False
            if path is None:
                keys.press('Escape')
            else:
                keys.type(path)
                keys.press('Return')
            return True

        def confirm():
            heard, found = focus.wait('"OK"', 5)
            if found:
                keys.press('Return')
            return found

        def message_shown(text):
            end = time.time() + 30
            while time.time() < end:
                focus.pump(0.2)
                if shown_text(application(), text):
                    return True
            return False

        def keyboard_works(with_rows):
            """An arrow moves the list's selection; Tab moves the focus."""
            focus.pump(0.5)
            before = focus.take()
            problems = []
            if with_rows:
                # Down, or Up from the last row.
                heard = []
                for arrow in ('Down', 'Up'):
                    keys.press(arrow)
                    got, moved = focus.wait('table cell', 2)
                    heard += got
                    if moved:
                        break
                if not moved:
                    problems.append('the arrows moved no row (heard %s after %s)' % (heard, before))
            keys.press('Tab')
            heard, _ = focus.wait('"', 2)
            if not heard:
                problems.append('Tab moved nothing')
            # The message goes, so that the next command's shows.
            keys.press('Escape')
            focus.pump(0.5)
            return problems

        backup = os.path.join(home, 'backup.zip')
        commands = [
            # name, menu entry, confirmed, file answer, message, rows after
            ('backup', 'Back Up All Data', False, backup, 'successfully saved', True),
            ('cancelled dialog', 'Back Up All Data', False, None, None, False),
            ('restore', 'Restore All Data', True, backup, 'successfully restored', True),
            ('merge', 'Merge Records', True, backup, 'imported', True),
            ('JSON export', 'Export Items as JSON', False, os.path.join(home, 'items.json'),
             'JSON file', True),
            ('CSV export', 'Export Items as CSV', False, os.path.join(home, 'items.csv'),
             'CSV file', True),
            ('delete all', 'Delete All Data', True, False, 'deleted', False),
        ]
        for name, title, confirmed, answer, message, rows in commands:
            away_from_the_list()
            if not data_command(title):
                print('RESULT %s FAIL the menu entry was not reached' % name)
                continue
            if confirmed and not confirm():
                print('RESULT %s FAIL no question to confirm' % name)
                continue
            if answer is not False and not in_file_dialog(answer):
                print('RESULT %s FAIL no file dialog' % name)
                continue
            if message and not message_shown(message):
                print('RESULT %s FAIL its message never showed' % name)
                continue
            problems = keyboard_works(rows)
            print('RESULT %s %s' % (name, 'FAIL ' + '; '.join(problems) if problems else 'ok'))
            sys.stdout.flush()
        return 0
    finally:
        process.terminate()
        try:
            process.wait(20)
        except subprocess.TimeoutExpired:
            process.kill()


if __name__ == '__main__':
    sys.exit(main())
