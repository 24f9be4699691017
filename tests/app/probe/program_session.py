"""The program itself on an X display of its own, with a session bus of its own, a window
manager ready before the program and, where asked, a keyring: what the probes driving it
share. Keys go in as a keyboard's would (XTest, through the display's input focus); what the
program does is read from the events it sends to assistive technology.

Every wait ends on what it waits for: an event, a window, a line on a pipe. Its deadline is only a cap
for a program that never answers, generous enough for a loaded machine. Each process the
session starts is ended by its own id when the session ends.
"""

import ctypes
import os
import select
import shutil
import subprocess
import sys
import time


class Unavailable(Exception):
    """What the session needs is not installed here: the probe cannot run at all."""


def clock():
    return time.monotonic()


class Keyboard:
    """Keys pressed through the XTest extension, each change reaching the server on its own."""

    NAMES = {'/': 'slash', '.': 'period', '-': 'minus', ' ': 'space', '_': 'underscore'}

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
        self.x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                                ctypes.c_ulong]
        self.display = self.x11.XOpenDisplay(None)
        if not self.display:
            raise RuntimeError('no X display')

    def close(self):
        self.x11.XCloseDisplay(self.display)

    def _code(self, name):
        return self.x11.XKeysymToKeycode(self.display,
                                         self.x11.XStringToKeysym(name.encode()))

    def _send(self, code, down):
        self.xtst.XTestFakeKeyEvent(self.display, code, down, 0)
        self.x11.XSync(self.display, 0)
        # A key's press and release arrive as two events, as a person's do, not in one burst.
        time.sleep(0.01)

    def press(self, name, modifiers=()):
        for modifier in modifiers:
            self._send(self._code(modifier), 1)
        code = self._code(name)
        self._send(code, 1)
        self._send(code, 0)
        for modifier in reversed(modifiers):
            self._send(self._code(modifier), 0)

    def type(self, text):
        for char in text:
            shifted = char.isupper() or char == '_'
            self.press(self.NAMES.get(char, char), ('Shift_L',) if shifted else ())


class Event:
    """One event of the program: `kind` is "focus" for an object that took the keyboard,
    "shown" for one that was shown; `source` is the object."""

    def __init__(self, kind, source):
        self.kind, self.source = kind, source
        try:
            self.role, self.name = source.getRoleName(), source.name or ''
        except Exception:  # the object went meanwhile
            self.role, self.name = '?', ''

    def __repr__(self):
        return '%s %s "%s"' % (self.kind, self.role, self.name)


class Accessibility:
    """The program's objects and events as a screen reader has them. Made once the session's
    bus and display are set, which the bindings read as they load. Every event is kept, in
    order: a wait looks at those from a mark taken before the keys it waits on were pressed,
    so that none is missed while something else was waited for."""

    def __init__(self):
        import pyatspi
        from gi.repository import GLib
        self.pyatspi = pyatspi
        self.context = GLib.MainContext.default()
        self.events = []
        pyatspi.Registry.registerEventListener(self._on_focus, 'object:state-changed:focused')
        pyatspi.Registry.registerEventListener(self._on_shown, 'object:state-changed:showing')

    def _on_focus(self, event):
        if event.detail1 == 1:
            self.events.append(Event('focus', event.source))

    def _on_shown(self, event):
        if event.detail1 == 1:
            self.events.append(Event('shown', event.source))

    def pump(self):
        """Takes in what arrived; waits a moment when nothing did."""
        if not self.context.pending():
            time.sleep(0.01)
        while self.context.pending():
            self.context.iteration(False)

    def mark(self):
        self.pump()
        return len(self.events)

    def since(self, mark):
        return self.events[mark:]

    def last_focus(self):
        return next((event for event in reversed(self.events) if event.kind == 'focus'), None)

    def wait(self, matches, seconds, since):
        """The first event from mark `since` on that `matches` takes, once it came; None when
        none came before the deadline."""
        end = clock() + seconds
        index = since
        while True:
            for event in self.events[index:]:
                if matches(event):
                    return event
            index = len(self.events)
            if clock() >= end:
                return None
            self.pump()

    def focus(self, since, role=None, name='', seconds=30):
        """Waits for the keyboard to reach an object of `role` (any) whose name holds `name`."""
        return self.wait(lambda event: event.kind == 'focus' and role in (None, event.role)
                         and name in event.name, seconds, since)

    def until(self, condition, seconds):
        """Waits until `condition()` holds, asking it again whenever events came and now and
        then; answers whether it came to hold."""
        end = clock() + seconds
        while not condition():
            seen = len(self.events)
            asked = clock()
            while clock() < end and len(self.events) == seen and clock() - asked < 0.25:
                self.pump()
            if clock() >= end:
                return condition()
        return True

    def application(self, name):
        for app in self.pyatspi.Registry.getDesktop(0):
            if app is not None and app.name and name in app.name.lower():
                return app
        return None

    def find(self, node, matches, depth=0):
        """The first object under `node`, itself included, that `matches` takes, looking only
        into what is shown."""
        try:
            if matches(node):
                return node
            if depth > 40 or not node.getState().contains(self.pyatspi.STATE_SHOWING):
                return None
            for index in range(min(node.childCount, 300)):
                child = node.getChildAtIndex(index)
                found = child is not None and self.find(child, matches, depth + 1)
                if found:
                    return found
        except Exception:  # the object went meanwhile
            return None
        return None


def _tool(name):
    path = shutil.which(name)
    if not path:
        raise Unavailable('needs ' + name)
    return path


def _read_line(stream, seconds):
    """One line the process wrote on `stream`, a file descriptor; empty when it ended first."""
    data = b''
    end = clock() + seconds
    while not data.endswith(b'\n') and clock() < end:
        ready, _, _ = select.select([stream], [], [], max(0.0, end - clock()))
        if not ready:
            break
        chunk = os.read(stream, 256)
        if not chunk:
            break
        data += chunk
    return data.decode().strip()


class Session:
    """The display, the bus, the window manager, the keyring and the program, started in that
    order and ended in the opposite one. Tells how long each start took on lines "TIME"."""

    def __init__(self, home):
        self.home = home
        self.processes = []
        self.started = clock()
        self.program = None
        self.a11y = None
        self.keys = None
        self.environment = dict(os.environ)
        for name in ('DISPLAY', 'DBUS_SESSION_BUS_ADDRESS', 'WAYLAND_DISPLAY', 'LD_PRELOAD',
                     'AT_SPI_BUS_ADDRESS', 'XAUTHORITY'):
            self.environment.pop(name, None)
        runtime = os.path.join(home, 'runtime')
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        self.environment.update(HOME=home, XDG_RUNTIME_DIR=runtime,
                                XDG_DATA_HOME=os.path.join(home, 'data'),
                                XDG_CONFIG_HOME=os.path.join(home, 'xdg'),
                                XDG_CACHE_HOME=os.path.join(home, 'cache'))

    def note(self, what):
        print('TIME %7.2f %s' % (clock() - self.started, what))
        sys.stdout.flush()

    def __enter__(self):
        return self

    def __exit__(self, *error):
        self.close()
        return False

    def _spawn(self, arguments, **options):
        tool = _tool(arguments[0])
        options.setdefault('stdout', subprocess.DEVNULL)
        options.setdefault('stderr', subprocess.DEVNULL)
        process = subprocess.Popen([tool] + arguments[1:], env=self.environment, **options)
        self.processes.append(process)
        return process

    def _announced(self, arguments, what):
        """Starts a process that tells on a pipe of its own when it is ready; answers what it
        told."""
        read, write = os.pipe()
        try:
            process = self._spawn([word.replace('{fd}', str(write)) for word in arguments],
                                  pass_fds=(write,))
        finally:
            os.close(write)
        told = _read_line(read, 60)
        os.close(read)
        if not told:
            raise RuntimeError('%s never came up (status %s)' % (what, process.poll()))
        return told

    def start(self):
        """The display, the bus and the window manager, each ready before the next starts."""
        display = self._announced(['Xvfb', '-displayfd', '{fd}', '-screen', '0', '1280x1024x24',
                                   '-nolisten', 'tcp'], 'the display')
        self.environment['DISPLAY'] = ':' + display
        self.note('display')
        bus = self._announced(['dbus-daemon', '--session', '--nofork', '--print-address={fd}'],
                              'the session bus')
        self.environment['DBUS_SESSION_BUS_ADDRESS'] = bus
        self.note('bus')
        self._window_manager()
        self.note('window manager')
        # The bindings find the bus and the display where this process's environment says.
        os.environ.update(self.environment)
        try:
            self.a11y = Accessibility()
        except ImportError as error:
            raise Unavailable('no AT-SPI for Python: %s' % error)
        self.keys = Keyboard()

    def _ready(self, process, ready, what):
        """Waits until `ready()` tells that `process`, just started, is ready. What it waits
        for comes with no event to wait on, so it is asked until it holds."""
        end = clock() + 60
        while not ready():
            if process.poll() is not None:
                raise RuntimeError('%s ended (status %d)' % (what, process.returncode))
            if clock() >= end:
                raise RuntimeError('%s never came up' % what)
            time.sleep(0.02)

    def _answer(self, arguments):
        return subprocess.run(arguments, env=self.environment, capture_output=True,
                              text=True).stdout

    def _window_manager(self, tries=2):
        """Openbox, once its claim on the screen is there. On a loaded machine it has been seen
        to end at once, seldom; it is started again once, and what it said is shown."""
        xprop = _tool('xprop')
        with open(os.path.join(self.home, 'window-manager.log'), 'w+') as log:
            process = self._spawn(['openbox', '--sm-disable'], stderr=log)
            # Ready once it has claimed the screen by the root's property, whose atom comes
            # only with the window manager.
            try:
                self._ready(process, lambda: 'window id' in self._answer(
                    [xprop, '-root', '_NET_SUPPORTING_WM_CHECK']), 'the window manager')
                return
            except RuntimeError:
                log.seek(0)
                sys.stdout.write(log.read())
                sys.stdout.flush()
                if tries <= 1 or process.poll() is None:
                    raise
        self.note('window manager ended at once; again')
        self._window_manager(tries - 1)

    def start_keyring(self, password):
        """A keyring on the bus, unlocked with `password`, for the program's secrets."""
        ask = _tool('dbus-send')
        process = self._spawn(['gnome-keyring-daemon', '--foreground', '--components=secrets',
                               '--unlock'], stdin=subprocess.PIPE)
        process.stdin.write(password.encode())
        process.stdin.close()
        self._ready(process, lambda: 'true' in self._answer(
            [ask, '--session', '--print-reply', '--dest=org.freedesktop.DBus',
             '/org/freedesktop/DBus', 'org.freedesktop.DBus.NameHasOwner',
             'string:org.freedesktop.secrets']), 'the keyring')
        self.note('keyring')

    def run(self, arguments, stdin=None, environment=None):
        """Runs a helper in the session to its end; answers its output."""
        return subprocess.run(arguments, env=dict(self.environment, **(environment or {})),
                              input=stdin, capture_output=True, text=True, timeout=120).stdout

    def start_program(self, program, documents):
        """The program on the display, reading the data in `documents`; answers its object
        once it reached the accessibility bus."""
        environment = dict(self.environment, STOWBOOK_DOCUMENTS=documents,
                           STOWBOOK_CONFIG=os.path.join(self.home, 'config'),
                           QT_QPA_PLATFORM='xcb', QT_LINUX_ACCESSIBILITY_ALWAYS_ON='1',
                           LANGUAGE='en', LC_ALL='C.UTF-8')
        log = open(os.path.join(self.home, 'program.log'), 'w')
        self.program = subprocess.Popen([program], env=environment, stdout=log,
                                        stderr=subprocess.STDOUT)
        log.close()
        self.processes.append(self.program)
        app = None

        def reached():
            nonlocal app
            app = self.application()
            return app is not None and app.childCount > 0

        if not self.a11y.until(reached, 60):
            raise RuntimeError('the program never reached the accessibility bus')
        self.note('program')
        return app

    def application(self):
        return self.a11y.application('stowbook')

    def window_active(self):
        """Whether a window of the program has the display's keyboard."""
        app = self.application()
        try:
            return app is not None and any(
                app.getChildAtIndex(index).getState().contains(self.a11y.pyatspi.STATE_ACTIVE)
                for index in range(app.childCount))
        except Exception:  # the window went meanwhile
            return False

    def find(self, matches):
        """The first shown object of the program that `matches` takes."""
        app = self.application()
        return app is not None and self.a11y.find(app, matches) or None

    def appeared(self, matches, seconds):
        """The shown object of the program that `matches` takes, once there is one; None when
        none came before the deadline."""
        found = None

        def there():
            nonlocal found
            found = self.find(matches)
            return found is not None

        self.a11y.until(there, seconds)
        return found

    @staticmethod
    def is_button(name):
        return lambda node: node.getRoleName() == 'push button' and name in (node.name or '')

    def button(self, name):
        return self.find(self.is_button(name))

    def shown_text(self, text):
        return self.find(lambda node: text in (node.name or '')) is not None

    def close(self):
        if self.keys is not None:
            self.keys.close()
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
            try:
                process.wait(20)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        self.processes = []
