"""Holds the X clipboard with the text of a file and answers each request
for it only after a delay, as a program on a busy machine does.

usage: slow_clipboard_owner.py FILE DELAY_SECONDS LOG

Serves UTF8_STRING (and TARGETS) until another client takes the clipboard
or the process is stopped. Writes "owner" to LOG once it holds the
clipboard and "answered" after each answer.
"""
import ctypes
import sys
import time

x = ctypes.CDLL("libX11.so.6")
Display = ctypes.c_void_p
Window = Atom = Time = ctypes.c_ulong


class SelectionRequest(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", Display), ("owner", Window), ("requestor", Window), ("selection", Atom),
                ("target", Atom), ("property", Atom), ("time", Time)]


class SelectionNotify(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", Display), ("requestor", Window), ("selection", Atom), ("target", Atom),
                ("property", Atom), ("time", Time)]


class Event(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("request", SelectionRequest), ("notify", SelectionNotify),
                ("pad", ctypes.c_long * 24)]


SELECTION_CLEAR, SELECTION_REQUEST, SELECTION_NOTIFY = 29, 30, 31
XA_ATOM = 4
PROP_MODE_REPLACE = 0

x.XOpenDisplay.restype = Display
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XDefaultRootWindow.restype = Window
x.XDefaultRootWindow.argtypes = [Display]
x.XCreateSimpleWindow.restype = Window
x.XCreateSimpleWindow.argtypes = [Display, Window, ctypes.c_int, ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
                                  ctypes.c_uint, ctypes.c_ulong, ctypes.c_ulong]
x.XInternAtom.restype = Atom
x.XInternAtom.argtypes = [Display, ctypes.c_char_p, ctypes.c_int]
x.XSetSelectionOwner.argtypes = [Display, Atom, Window, Time]
x.XGetSelectionOwner.restype = Window
x.XGetSelectionOwner.argtypes = [Display, Atom]
x.XNextEvent.argtypes = [Display, ctypes.POINTER(Event)]
x.XChangeProperty.argtypes = [Display, Window, Atom, Atom, ctypes.c_int, ctypes.c_int, ctypes.c_void_p,
                              ctypes.c_int]
x.XSendEvent.argtypes = [Display, Window, ctypes.c_int, ctypes.c_long, ctypes.POINTER(Event)]
x.XFlush.argtypes = [Display]

text_file, delay, log = sys.argv[1], float(sys.argv[2]), sys.argv[3]
with open(text_file, "rb") as f:
    text = f.read()
display = x.XOpenDisplay(None)
if not display:
    sys.exit("no X display")
window = x.XCreateSimpleWindow(display, x.XDefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0)
clipboard = x.XInternAtom(display, b"CLIPBOARD", 0)
utf8 = x.XInternAtom(display, b"UTF8_STRING", 0)
targets = x.XInternAtom(display, b"TARGETS", 0)
x.XSetSelectionOwner(display, clipboard, window, 0)
if x.XGetSelectionOwner(display, clipboard) != window:
    sys.exit("the clipboard was not taken")
with open(log, "a") as f:
    f.write("owner\n")

event = Event()
while True:
    x.XNextEvent(display, ctypes.byref(event))
    if event.type == SELECTION_CLEAR:
        break
    if event.type != SELECTION_REQUEST:
        continue
    request = event.request
    time.sleep(delay)
    prop = request.property or request.target
    if request.target == utf8:
        x.XChangeProperty(display, request.requestor, prop, utf8, 8, PROP_MODE_REPLACE, text, len(text))
    elif request.target == targets:
        atoms = (ctypes.c_ulong * 2)(targets, utf8)
        x.XChangeProperty(display, request.requestor, prop, XA_ATOM, 32, PROP_MODE_REPLACE, atoms, 2)
    else:
        prop = 0
    answer = Event()
    answer.notify.type = SELECTION_NOTIFY
    answer.notify.requestor = request.requestor
    answer.notify.selection = request.selection
    answer.notify.target = request.target
    answer.notify.property = prop
    answer.notify.time = request.time
    # Logged before the answer is sent, so that whoever has the text sees
    # the answer counted.
    with open(log, "a") as f:
        f.write("answered\n")
    x.XSendEvent(display, request.requestor, 0, 0, ctypes.byref(answer))
    x.XFlush(display)
