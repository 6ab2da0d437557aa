// The X clipboard read from a thread of its own.
#include "vd/shell/x11_clipboard.hpp"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace vd {

namespace {

// How long the clipboard's owner is given to answer: far beyond any load
// seen, short enough that a program that never answers does not hold the
// next paste for long.
constexpr std::chrono::seconds kOwnerAnswers{30};
// The slices the reading thread waits in, to see a stop between them.
constexpr int kSliceMs = 50;

using Done = std::function<void(std::optional<std::string>)>;

}  // namespace

class X11Clipboard {
 public:
  X11Clipboard(Display* gui, Window window, void (*wake)())
      : gui_(gui), wake_(wake), clipboard_(XInternAtom(gui, "CLIPBOARD", False)) {
    // The bits of a resource id that tell the client that made it: every
    // window the window's own connection makes shares them, the window
    // that holds its clipboard among them. (Xlib keeps the server's mask
    // of the other bits in the display; it is the same for every client.)
    mask_ = reinterpret_cast<_XPrivDisplay>(gui)->private5;
    client_ = window & ~mask_;
  }

  ~X11Clipboard() {
    {
      std::lock_guard<std::mutex> g(lock_);
      stop_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
    XCloseDisplay(gui_);
  }

  X11Clipboard(const X11Clipboard&) = delete;
  X11Clipboard& operator=(const X11Clipboard&) = delete;

  // Whether a window of the program's own connection holds the clipboard.
  bool held_here() {
    const Window owner = XGetSelectionOwner(gui_, clipboard_);
    return owner != None && (owner & ~mask_) == client_;
  }

  void ask(Done done) {
    std::lock_guard<std::mutex> g(lock_);
    asks_.push_back(std::move(done));
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    changed_.notify_all();
  }

 private:
  bool stopping() {
    std::lock_guard<std::mutex> g(lock_);
    return stop_;
  }

  // Answers the askings one by one on a connection of the thread's own.
  void run() {
    Display* d = XOpenDisplay(DisplayString(gui_));
    const Window w = d ? XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0) : None;
    for (;;) {
      Done done;
      {
        std::unique_lock<std::mutex> g(lock_);
        changed_.wait(g, [this] { return stop_ || !asks_.empty(); });
        if (stop_) break;
        done = std::move(asks_.front());
        asks_.pop_front();
      }
      done(d ? read(d, w) : std::optional<std::string>{});
      wake_();
    }
    if (d) {
      XDestroyWindow(d, w);
      XCloseDisplay(d);
    }
  }

  // The clipboard's text in UTF-8, asked of its owner into a property of
  // `w`; nothing when no one holds the clipboard, the owner has no such
  // text or sends it in parts (a text of megabytes), or does not answer.
  std::optional<std::string> read(Display* d, Window w) {
    const Atom clipboard = XInternAtom(d, "CLIPBOARD", False);
    const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    const Atom into = XInternAtom(d, "VELMOR_PASTE", False);
    const Atom in_parts = XInternAtom(d, "INCR", False);
    if (XGetSelectionOwner(d, clipboard) == None) return std::nullopt;
    XDeleteProperty(d, w, into);
    XConvertSelection(d, clipboard, utf8, into, w, CurrentTime);
    XFlush(d);
    const auto until = std::chrono::steady_clock::now() + kOwnerAnswers;
    XEvent e;
    for (bool answered = false; !answered;) {
      while (!answered && XPending(d) > 0) {
        XNextEvent(d, &e);
        answered = e.type == SelectionNotify && e.xselection.requestor == w && e.xselection.selection == clipboard;
      }
      if (answered) break;
      if (stopping() || std::chrono::steady_clock::now() >= until) return std::nullopt;
      pollfd p{ConnectionNumber(d), POLLIN, 0};
      poll(&p, 1, kSliceMs);
    }
    if (e.xselection.property == None) return std::nullopt;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // The length is counted in 32-bit units: up to 64 MiB.
    if (XGetWindowProperty(d, w, into, 0, 1L << 24, True, AnyPropertyType, &type, &format, &count, &after, &data) !=
        Success)
      return std::nullopt;
    std::optional<std::string> text;
    if (data && format == 8 && type != in_parts && after == 0) text.emplace(reinterpret_cast<const char*>(data), count);
    if (data) XFree(data);
    return text;
  }

  Display* gui_;
  void (*wake_)();
  Atom clipboard_;
  XID mask_ = 0;
  XID client_ = 0;
  std::mutex lock_;
  std::condition_variable changed_;
  std::deque<Done> asks_;
  bool stop_ = false;
  std::thread thread_;
};

std::shared_ptr<X11Clipboard> open_x11_clipboard(SDL_Window* window, void (*wake)()) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
  // A connection of its own: the window's is not to be used from here.
  Display* gui = XOpenDisplay(DisplayString(info.info.x11.display));
  if (!gui) return nullptr;
  return std::make_shared<X11Clipboard>(gui, info.info.x11.window, wake);
}

LateClipboard late_reader(const std::shared_ptr<X11Clipboard>& clipboard) {
  if (!clipboard) return {};
  return LateClipboard{[clipboard] { return clipboard->held_here(); },
                       [clipboard](Done done) { clipboard->ask(std::move(done)); }};
}

}  // namespace vd
