#!/usr/bin/python3
"""The program itself on an X display with a window manager: a new item whose save is refused
because another copy took the folder's lock, then Ctrl+Q, Discard for the editor and Discard
for the changes no save reached. The program has to end.

    quit_probe.py PROGRAM DOCUMENTS HOME LOCKFILE INSTANCE_PROBE [SCREENSHOT]

Prints "RESULT ended <status>" or "RESULT FAIL <what>"; ends with status 0 when it could run,
2 when it could not run at all here.
"""

import os
import subprocess
import sys

# The shared module beside it, read without leaving compiled files in the sources.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from program_session import Session, Unavailable  # noqa: E402


def main():
    program, documents, home, lock, instance_probe = sys.argv[1:6]
    screenshot = sys.argv[6] if len(sys.argv) > 6 else None
    try:
        with Session(home) as session:
            session.start()
            session.start_program(program, documents)
            return run(session, documents, lock, instance_probe, screenshot)
    except Unavailable as missing:
        print('SKIP', missing)
        return 2


def run(session, documents, lock, instance_probe, screenshot):
    a11y, keys = session.a11y, session.keys

    def shown(text, seconds=60):
        return a11y.until(lambda: session.shown_text(text), seconds)

    def press(name):
        button = session.appeared(session.is_button(name), 30)
        if button is None:
            return False
        button.queryAction().doAction(0)
        return True

    # The window shown with its screens, holding the display's keyboard.
    if not a11y.until(lambda: session.window_active() and session.find(
            lambda node: node.getRoleName() == 'radio button'), 60):
        print('RESULT FAIL the window never showed with the keyboard')
        return 0
    # Another copy takes the folder: this copy's lock file goes, the other makes its own.
    os.remove(lock)
    other = subprocess.Popen([instance_probe, documents], stdout=subprocess.PIPE)
    try:
        if other.stdout.readline().strip() != b'acquired':
            print('RESULT FAIL the other copy did not take the folder')
            return 0
        mark = a11y.mark()
        keys.press('n', ('Control_L',))
        if not a11y.focus(mark, 'text'):
            print('RESULT FAIL Ctrl+N opened no editor')
            return 0
        keys.type('Lamp')
        keys.press('Return')
        if not shown('Nothing was saved'):
            print('RESULT FAIL the refused save was not told')
            return 0
        keys.press('q', ('Control_L',))
        if not shown('Do you want to save the changes you made in this editor'):
            print('RESULT FAIL the editor was not asked about')
            return 0
        if not press('Discard'):
            print('RESULT FAIL no Discard for the editor')
            return 0
        if not shown('since the last save that reached the disk'):
            print('RESULT FAIL the changes no save reached were not asked about')
            return 0
        if screenshot:
            session.run(['import', '-window', 'root', screenshot])
        if not press('Discard'):
            print('RESULT FAIL no Discard for the changes')
            return 0
        try:
            session.program.wait(60)
        except subprocess.TimeoutExpired:
            print('RESULT FAIL the program did not end')
            return 0
        print('RESULT ended %d' % session.program.returncode)
        return 0
    finally:
        other.kill()
        other.wait()


if __name__ == '__main__':
    sys.exit(main())
