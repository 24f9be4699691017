#!/usr/bin/python3
"""The program itself on an X display with a window manager: a new item whose save is refused
because another copy took the folder's lock, then Ctrl+Q, Discard for the editor and Discard
for the changes no save reached. The program has to end.

Run inside xvfb-run and a session bus of its own:
    quit_probe.py PROGRAM DOCUMENTS HOME LOCKFILE INSTANCE_PROBE [SCREENSHOT]
Prints "RESULT ended" or "RESULT FAIL <what>"; ends with status 0 when it could run, 2 when
it could not run at all.
"""

import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
try:
    import pyatspi
    from keyboard_probe import Focus, Keyboard, application, shown_text
except ImportError as error:
    print('SKIP no AT-SPI for Python:', error)
    sys.exit(2)


def find_button(node, name, depth=0):
    """A shown push button named `name` under `node`, or None."""
    try:
        if depth > 30 or not node.getState().contains(pyatspi.STATE_SHOWING):
            return None
        if node.getRole() == pyatspi.ROLE_PUSH_BUTTON and node.name == name:
            return node
        for index in range(min(node.childCount, 200)):
            child = node.getChildAtIndex(index)
            found = child is not None and find_button(child, name, depth + 1)
            if found:
                return found
    except Exception:
        return None
    return None


def main():
    program, documents, home, lock, instance_probe = sys.argv[1:6]
    screenshot = sys.argv[6] if len(sys.argv) > 6 else None
    manager = None
    if shutil.which('openbox'):
        manager = subprocess.Popen(['openbox'], stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
    environment = dict(os.environ, HOME=home, STOWBOOK_DOCUMENTS=documents,
                       STOWBOOK_CONFIG=os.path.join(home, 'config'),
                       XDG_DATA_HOME=os.path.join(home, 'data'),
                       XDG_CONFIG_HOME=os.path.join(home, 'xdg'),
                       XDG_CACHE_HOME=os.path.join(home, 'cache'),
                       QT_QPA_PLATFORM='xcb', QT_LINUX_ACCESSIBILITY_ALWAYS_ON='1',
                       LANGUAGE='en', LC_ALL='C.UTF-8')
    log = open(os.path.join(home, 'program.log'), 'w')
    process = subprocess.Popen([program], env=environment, stdout=log, stderr=subprocess.STDOUT)
    other = None
    keys = Keyboard()
    focus = Focus()

    def shown(text, seconds):
        end = time.time() + seconds
        while time.time() < end:
            focus.pump(0.2)
            app = application()
            if app is not None and shown_text(app, text):
                return True
        return False

    def press(name, seconds=10):
        end = time.time() + seconds
        while time.time() < end:
            focus.pump(0.2)
            app = application()
            button = app is not None and find_button(app, name)
            if button:
                button.queryAction().doAction(0)
                return True
        return False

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
        # Another copy takes the folder: this copy's lock file goes, the other makes its own.
        os.remove(lock)
        other = subprocess.Popen([instance_probe, documents], stdout=subprocess.PIPE)
        if other.stdout.readline().strip() != b'acquired':
            print('RESULT FAIL the other copy did not take the folder')
            return 0
        keys.press('n', ('Control_L',))
        focus.wait('text', 5)
        keys.type('Lamp')
        keys.press('Return')
        if not shown('Nothing was saved', 20):
            print('RESULT FAIL the refused save was not told')
            return 0
        keys.press('q', ('Control_L',))
        if not shown('Do you want to save the changes you made in this editor', 10):
            print('RESULT FAIL the editor was not asked about')
            return 0
        if not press('Discard'):
            print('RESULT FAIL no Discard for the editor')
            return 0
        if not shown('since the last save that reached the disk', 10):
            print('RESULT FAIL the changes no save reached were not asked about')
            return 0
        if screenshot:
            subprocess.call(['import', '-window', 'root', screenshot])
        if not press('Discard'):
            print('RESULT FAIL no Discard for the changes')
            return 0
        try:
            process.wait(20)
        except subprocess.TimeoutExpired:
            print('RESULT FAIL the program did not end')
            return 0
        print('RESULT ended %d' % process.returncode)
        return 0
    finally:
        if process.poll() is None:
            process.kill()
        if other is not None:
            other.kill()
        if manager is not None:
            manager.kill()


if __name__ == '__main__':
    sys.exit(main())
