#!/usr/bin/python3
"""The program itself on an X display under a window manager, used from the keyboard: keys go
in as a keyboard's would, and what the keyboard reaches is read from the focus events the
program sends to assistive technology.

After each command the keyboard has to work at once, in the shown screen's list: the keyboard
comes to the item list, an arrow moves its row and Tab moves the focus on. A command given up
in its file dialog leaves the keyboard where it was, where Tab moves it on.

    keyboard_probe.py PROGRAM DOCUMENTS HOME PICTURES HOUSEHOLD_PROBE COMMAND[*TIMES] ...

PICTURES is a folder of pictures for the photo import; HOUSEHOLD_PROBE stores the lock's
password for the command "lockedquestion", with which the program starts locked. Prints one
line per command run, "RESULT <command> ok" or "RESULT <command> FAIL <what>", stopping at
the first that failed, and lines "TIME" telling when each step ended. Ends with status 0
when the session could run (whatever the results), 2 when it could not run at all here.
"""

import os
import sys

# The shared module beside it, read without leaving compiled files in the sources.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from program_session import Session, Unavailable  # noqa: E402

PASSWORD = 'lantern7'

# Where the keyboard is after a command: on the list with rows, on the emptied list, or where
# it was before a command given up.
ROWS, EMPTY, STAYS = 'rows', 'empty', 'stays'


class Failed(Exception):
    """A step of a command that did not happen."""


class Driver:
    def __init__(self, session, home, pictures):
        self.session = session
        self.a11y = session.a11y
        self.keys = session.keys
        self.home = home
        self.pictures = pictures

    def expect(self, event, what):
        if event is None:
            raise Failed('%s (last heard %s)' % (what, self.a11y.events[-4:]))
        return event

    def until(self, condition, what, seconds=60):
        if not self.a11y.until(condition, seconds):
            raise Failed(what)

    def shown(self, matches, what, seconds=30):
        """The shown object that `matches` takes, once there is one."""
        found = self.session.appeared(matches, seconds)
        if found is None:
            raise Failed(what)
        return found

    # --- the start ---

    def ready(self):
        """The window shown with its screens, holding the display's keyboard."""
        self.until(lambda: self.session.window_active() and self.session.find(
            lambda node: node.getRoleName() == 'radio button' and node.name == 'Inventory Items'),
            'the window never showed its screens with the keyboard')

    def unlock(self):
        """Types the password into the lock that holds the keyboard."""
        mark = self.a11y.mark()
        self.keys.type(PASSWORD)
        self.keys.press('Return')
        return mark

    def to_the_list(self):
        """The keyboard on the item list, from the item screen's search field on by Tab."""
        mark = self.a11y.mark()
        self.keys.press('f', ('Control_L',))
        self.expect(self.a11y.focus(mark, 'text', 'Search items'), 'Ctrl+F reached no search field')
        for _ in range(8):
            mark = self.a11y.mark()
            self.keys.press('Tab')
            event = self.expect(self.a11y.focus(mark), 'Tab moved nothing on the item screen')
            if event.role in ('table', 'table cell'):
                return
        raise Failed('Tab never reached the item list')

    # --- the steps of the commands ---

    def data_command(self, title):
        """Opens the data menu by its key and runs the entry `title` from the keyboard."""
        mark = self.a11y.mark()
        self.keys.press('d', ('Control_L', 'Shift_L'))
        self.expect(self.a11y.wait(lambda e: e.kind == 'shown' and e.role == 'popup menu', 30,
                                   mark), 'the data menu did not open')
        for _ in range(12):
            mark = self.a11y.mark()
            self.keys.press('Down')
            entry = self.expect(self.a11y.focus(mark, 'menu item'), 'Down moved nothing in the menu')
            if title in entry.name:
                mark = self.a11y.mark()
                self.keys.press('Return')
                return mark
        raise Failed('the menu entry was not reached')

    def question(self, since):
        """Waits for the question asked after mark `since` to take the keyboard."""
        self.expect(self.a11y.focus(since, 'push button', 'OK'), 'no question asked')

    def confirm(self, since):
        self.question(since)
        mark = self.a11y.mark()
        self.keys.press('Return')
        return mark

    def file_dialog(self, since, path, label='File name'):
        """Answers the file dialog opened after mark `since` with `path`, or gives it up."""
        self.expect(self.a11y.focus(since, name=label), 'no file dialog')
        if path is None:
            self.keys.press('Escape')
        else:
            self.keys.type(path)
            self.keys.press('Return')

    def message(self, text):
        self.until(lambda: self.session.shown_text(text), 'its message never showed')

    def press_button(self, name):
        """Presses the shown button `name` as a click would."""
        button = self.shown(self.session.is_button(name), 'no button "%s"' % name)
        mark = self.a11y.mark()
        button.queryAction().doAction(0)
        return mark

    def panel_gone(self, button):
        self.until(lambda: self.session.button(button) is None, 'the panel stayed')

    # --- the commands ---

    def menu_command(self, title, confirmed, path, message):
        mark = self.data_command(title)
        if confirmed:
            mark = self.confirm(mark)
        if path is not False:
            self.file_dialog(mark, path)
        if message:
            self.message(message)

    def photo_import(self):
        self.data_command('Import Photos from a Folder')
        mark = self.press_button('Folder')
        self.file_dialog(mark, self.pictures, 'Directory')
        self.press_button('Import')
        # The panel goes once its records are saved.
        self.panel_gone('Folder')

    def csv_import(self):
        self.data_command('Import Items from CSV')
        mark = self.press_button('CSV File')
        self.file_dialog(mark, os.path.join(self.home, 'items.csv'))
        self.shown(lambda node: node.getRoleName() == 'check box' and
                   'Replace all existing data' in (node.name or ''),
                   'no Replace box').queryAction().doAction(0)
        self.press_button('Import')
        self.panel_gone('CSV File')

    def locked_question(self):
        """Locks with the question of Delete All up, unlocks, and closes the question that
        came back with the window: the keyboard goes back to the list it came from."""
        self.to_the_list()
        self.question(self.data_command('Delete All Data'))
        mark = self.a11y.mark()
        self.keys.press('l', ('Control_L',))
        self.expect(self.a11y.focus(mark, 'password text'), 'Ctrl+L showed no lock')
        mark = self.unlock()
        self.expect(self.a11y.focus(mark, 'push button', 'OK'),
                    'the question did not come back with the keyboard')
        if not self.session.shown_text('Delete all data?'):
            raise Failed('the question back is not the one asked')
        self.keys.press('Escape')

    # --- the keyboard after each ---

    def keyboard_works(self, after, before):
        """The keyboard comes to the list, an arrow moves its row, and Tab moves the focus on;
        after a command that leaves the list empty, no arrow; after one given up, the keyboard
        is back where it was `before`, and Tab moves it on."""
        def on_the_list(event):
            return event.role in ('table', 'table cell')

        def where_it_was(event):
            return (event.role, event.name) == (before.role, before.name)

        arrived = where_it_was if after == STAYS else on_the_list
        if not self.a11y.until(lambda: self.a11y.last_focus() is not None and
                               arrived(self.a11y.last_focus()), 30):
            raise Failed('the keyboard did not come %s (it went to %s)' % (
                'back' if after == STAYS else 'to the list', self.a11y.last_focus()))
        if after == ROWS:
            mark = self.a11y.mark()
            self.keys.press(self.arrow())
            self.expect(self.a11y.focus(mark, 'table cell'), 'the arrows moved no row')
        mark = self.a11y.mark()
        self.keys.press('Tab')
        self.expect(self.a11y.focus(mark), 'Tab moved nothing')
        # The message goes, so that the next command's shows.
        self.keys.press('Escape')

    def arrow(self):
        """Down, or Up from the list's last row: the row of the cell that has the keyboard, or
        the selected one when the list itself has it."""
        last = self.a11y.last_focus()
        try:
            if last.role == 'table cell':
                table = last.source.parent.queryTable()
                row = table.getRowAtIndex(last.source.getIndexInParent())
            else:
                table = last.source.queryTable()
                row = max(table.getSelectedRows(), default=-1)
            if row >= table.nRows - 1:
                return 'Up'
        except Exception:  # the row went meanwhile
            pass
        return 'Down'


def main():
    program, documents, home, pictures, household = sys.argv[1:6]
    plan = []
    for word in sys.argv[6:]:
        name, _, times = word.partition('*')
        plan += [name] * int(times or 1)
    locked = 'lockedquestion' in plan
    try:
        with Session(home) as session:
            session.start()
            if locked:
                session.start_keyring('keyring')
                told = session.run([household], 'lock %s\n' % PASSWORD,
                                   dict(STOWBOOK_DOCUMENTS=documents,
                                        STOWBOOK_CONFIG=os.path.join(home, 'config')))
                if 'locked' not in told.split():
                    print('RESULT start FAIL no password was stored: %s' % told)
                    return 0
            session.start_program(program, documents)
            return run(session, Driver(session, home, pictures), plan, locked)
    except Unavailable as missing:
        print('SKIP', missing)
        return 2


def run(session, driver, plan, locked):
    try:
        if locked:
            driver.until(lambda: session.window_active() and session.find(
                lambda node: node.getRoleName() == 'password text'), 'the lock never showed')
            driver.unlock()
        driver.ready()
        # The keyboard works from the start, and leaves the list for the first command.
        driver.to_the_list()
        driver.keyboard_works(ROWS, None)
    except Failed as failure:
        print('RESULT start FAIL %s' % failure)
        return 0
    session.note('ready')
    home = driver.home
    backup = os.path.join(home, 'backup.zip')
    commands = {
        'backup': (lambda: driver.menu_command('Back Up All Data', False, backup,
                                               'successfully saved'), ROWS),
        'cancelled': (lambda: driver.menu_command('Back Up All Data', False, None, None), STAYS),
        'restore': (lambda: driver.menu_command('Restore All Data', True, backup,
                                                'successfully restored'), ROWS),
        'merge': (lambda: driver.menu_command('Merge Records', True, backup, 'imported'), ROWS),
        'json': (lambda: driver.menu_command('Export Items as JSON', False,
                                             os.path.join(home, 'items.json'), 'JSON file'), ROWS),
        'csv': (lambda: driver.menu_command('Export Items as CSV', False,
                                            os.path.join(home, 'items.csv'), 'CSV file'), ROWS),
        'photos': (driver.photo_import, ROWS),
        'csvimport': (driver.csv_import, ROWS),
        'delete': (lambda: driver.menu_command('Delete All Data', True, False, 'deleted'), EMPTY),
        'lockedquestion': (driver.locked_question, ROWS),
    }
    for name in plan:
        command, after = commands[name]
        before = driver.a11y.last_focus()
        try:
            command()
            driver.keyboard_works(after, before)
            print('RESULT %s ok' % name)
        except Failed as failure:
            # What follows would start from wherever this left the program.
            print('RESULT %s FAIL %s' % (name, failure))
            return 0
        session.note(name)
    return 0


if __name__ == '__main__':
    sys.exit(main())
