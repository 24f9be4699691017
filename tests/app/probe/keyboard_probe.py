#!/usr/bin/python3
"""The program itself on an X display under a window manager, used from the keyboard: keys go
in as a keyboard's would (XTest, through the display's input focus), and what the keyboard
reaches is read from the focus events the program sends to assistive technology.

After each command the keyboard has to work at once, in the shown screen's list: an arrow
moves the item list's row and Tab moves the focus. A command given up in its file dialog
leaves the keyboard where it was, where Tab moves it on.

Run inside xvfb-run and a session bus of its own:
    keyboard_probe.py PROGRAM DOCUMENTS HOME PICTURES COMMAND[*TIMES] ...
PICTURES is a folder of pictures for the photo import. Prints one line per command run,
"RESULT <command> ok" or "RESULT <command> FAIL <what>", and ends with status 0 when every
command could be run (whatever its result), 2 when the probe could not run at all, 3 when
its display was taken by another server.
"""

import ctypes
import os
import shutil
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
        # A key's press and release as a person's, not in one burst.
        time.sleep(0.02)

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
            time.sleep(0.01)

    def take(self):
        heard, self.heard = self.heard, []
        return heard

    def wait(self, text, seconds):
        """Waits for a focus event naming `text`; answers all that were heard."""
        heard = []
        end = time.time() + seconds
        while time.time() < end:
            self.pump(0.02)
            heard += self.take()
            if any(text in h for h in heard):
                return heard, True
        return heard, False

    def until(self, condition, seconds):
        """Pumps until `condition()` holds; answers whether it did."""
        end = time.time() + seconds
        while time.time() < end:
            if condition():
                return True
            self.pump(0.05)
        return condition()


# What the window manager tells when it cannot reach the display: another server took the
# display number xvfb-run chose. The probe then ends with status 3, to be started again.
DISPLAY_TAKEN = 'the window manager could not open the display'


class WindowManager:
    """A window manager on the display, started before the program and ready when it has
    claimed the screen; ended by its own process id."""

    def __init__(self):
        self.process = None

    def start(self):
        openbox = shutil.which('openbox')
        xprop = shutil.which('xprop')
        if not openbox or not xprop:
            return 'needs openbox and xprop'
        self.process = subprocess.Popen([openbox, '--sm-disable'], stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        # Ready once it has claimed the screen by the root's property. The property's atom
        # comes with the window manager, so the display cannot be asked in advance to tell
        # its change: it is read until it is there.
        end = time.time() + 30
        while time.time() < end:
            answer = subprocess.run([xprop, '-root', '_NET_SUPPORTING_WM_CHECK'],
                                    capture_output=True, text=True).stdout
            if 'window id' in answer:
                return None
            if self.process.poll() is not None:
                return DISPLAY_TAKEN
            time.sleep(0.05)
        return 'openbox never claimed the screen'

    def stop(self):
        if self.process is not None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name and 'stowbook' in app.name.lower():
            return app
    return None


def find(node, role, text, depth=0):
    """The first shown object of `role` under `node` whose name holds `text`."""
    try:
        if node.getRoleName() == role and text in (node.name or ''):
            return node
        if depth > 40 or not node.getState().contains(pyatspi.STATE_SHOWING):
            return None
        for index in range(min(node.childCount, 300)):
            child = node.getChildAtIndex(index)
            found = child is not None and find(child, role, text, depth + 1)
            if found:
                return found
    except Exception:
        return None
    return None


def shown_text(node, text):
    return find_named(node, text) is not None


def find_named(node, text, depth=0):
    try:
        if text in (node.name or ''):
            return node
        if depth > 40 or not node.getState().contains(pyatspi.STATE_SHOWING):
            return None
        for index in range(min(node.childCount, 300)):
            child = node.getChildAtIndex(index)
            found = child is not None and find_named(child, text, depth + 1)
            if found:
                return found
    except Exception:
        return None
    return None


def main():
    program, documents, home, pictures = sys.argv[1:5]
    plan = []
    for word in sys.argv[5:]:
        name, _, times = word.partition('*')
        plan += [name] * int(times or 1)
    environment = dict(os.environ, HOME=home, STOWBOOK_DOCUMENTS=documents,
                       STOWBOOK_CONFIG=os.path.join(home, 'config'),
                       XDG_DATA_HOME=os.path.join(home, 'data'),
                       XDG_CONFIG_HOME=os.path.join(home, 'xdg'),
                       XDG_CACHE_HOME=os.path.join(home, 'cache'),
                       QT_QPA_PLATFORM='xcb', QT_LINUX_ACCESSIBILITY_ALWAYS_ON='1',
                       LANGUAGE='en', LC_ALL='C.UTF-8')
    manager = WindowManager()
    problem = manager.start()
    if problem == DISPLAY_TAKEN:
        print(problem)
        return 3
    if problem:
        print('SKIP', problem)
        manager.stop()
        return 2
    log = open(os.path.join(home, 'program.log'), 'w')
    process = subprocess.Popen([program], env=environment, stdout=log,
                               stderr=subprocess.STDOUT)
    keys = Keyboard()
    focus = Focus()
    try:
        app = None

        def reached():
            nonlocal app
            app = application()
            return app is not None and app.childCount > 0

        if not focus.until(reached, 30):
            print('SKIP the program never reached the accessibility bus')
            return 2
        # The window shown and given the keyboard by the window manager: the list has it.
        focus.wait('table', 10)

        def to_the_list():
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
            for _ in range(12):
                keys.press('Down')
                heard, found = focus.wait(title, 1.5)
                if found:
                    keys.press('Return')
                    return True
            return False

        def in_file_dialog(path, label='File name'):
            heard, found = focus.wait(label, 8)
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

        def press_button(name, seconds=10):
            """Presses the shown button `name` as a click would."""
            button = None

            def shown():
                nonlocal button
                button = find(application(), 'push button', name)
                return button is not None

            if not focus.until(shown, seconds):
                return False
            button.queryAction().doAction(0)
            return True

        def message_shown(text):
            return focus.until(lambda: shown_text(application(), text), 60)

        def keyboard_works(with_rows):
            """An arrow moves the list's row; Tab moves the focus."""
            focus.pump(0.1)
            before = focus.take()
            problems = []
            if with_rows:
                # Down, or Up from the last row.
                heard = []
                moved = False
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
            return problems

        def menu_command(title, confirmed, answer, message):
            def run():
                if not data_command(title):
                    return 'the menu entry was not reached'
                if confirmed and not confirm():
                    return 'no question to confirm'
                if answer is not False and not in_file_dialog(answer):
                    return 'no file dialog'
                if message and not message_shown(message):
                    return 'its message never showed'
                return None
            return run

        def photo_import():
            if not data_command('Import Photos from a Folder'):
                return 'the menu entry was not reached'
            if not press_button('Folder'):
                return 'no folder button'
            if not in_file_dialog(pictures, 'Directory'):
                return 'no folder dialog'
            if not press_button('Import'):
                return 'no import button'
            # The panel goes once its records are saved.
            if not focus.until(lambda: find(application(), 'push button', 'Folder') is None, 60):
                return 'the panel stayed'
            return None

        def csv_import():
            if not data_command('Import Items from CSV'):
                return 'the menu entry was not reached'
            if not press_button('CSV File'):
                return 'no file button'
            if not in_file_dialog(os.path.join(home, 'items.csv')):
                return 'no file dialog'
            replace = None

            def found():
                nonlocal replace
                replace = find(application(), 'check box', 'Replace all existing data')
                return replace is not None

            if not focus.until(found, 10):
                return 'no Replace box'
            replace.queryAction().doAction(0)
            if not press_button('Import'):
                return 'no import button'
            if not focus.until(lambda: find(application(), 'push button', 'CSV File') is None, 60):
                return 'the panel stayed'
            return None

        backup = os.path.join(home, 'backup.zip')
        commands = {
            'backup': (menu_command('Back Up All Data', False, backup, 'successfully saved'), True),
            'cancelled': (menu_command('Back Up All Data', False, None, None), False),
            'restore': (menu_command('Restore All Data', True, backup, 'successfully restored'),
                        True),
            'merge': (menu_command('Merge Records', True, backup, 'imported'), True),
            'json': (menu_command('Export Items as JSON', False,
                                  os.path.join(home, 'items.json'), 'JSON file'), True),
            'csv': (menu_command('Export Items as CSV', False, os.path.join(home, 'items.csv'),
                                 'CSV file'), True),
            'photos': (photo_import, True),
            'csvimport': (csv_import, True),
            'delete': (menu_command('Delete All Data', True, False, 'deleted'), False),
        }
        for number, name in enumerate(plan):
            to_the_list()
            run, rows = commands[name]
            failure = run()
            if failure:
                print('RESULT %s FAIL %s' % (name, failure))
            else:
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
        manager.stop()


if __name__ == '__main__':
    sys.exit(main())
