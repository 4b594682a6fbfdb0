// window-map-timer: starts a program and reports, in milliseconds, the delay
// from its exec until the X server maps the first window that the program
// itself created. It watches from outside, as another X client, by events:
// CreateNotify on the root window names each new top-level window, a
// StructureNotify selection on that window then reports its MapNotify (also
// after a window manager has reparented it into a frame).
//
// A window is the program's when its resource id carries a client id that no
// window had before the start (and not ours), unless its _NET_WM_PID names
// another process. The frame windows of the window manager carry the window
// manager's id, so they never count.
//
// Usage: window-map-timer [--timeout SECONDS] [--verbose] [--] PROGRAM [ARG...]
// Prints the delay on standard output, stops the program (SIGTERM) and exits 0;
// exits 1 when no window is mapped in time or the program ends first.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

namespace {

double Now() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Windows may vanish between an event and our request about them.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

// The bits of a resource id that the server keeps for the client's own count;
// the rest name the client. Only the connection setup tells them.
unsigned long ResourceIdMask() {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  unsigned long mask = 0;
  if (xcb_connection_has_error(connection) == 0) mask = xcb_get_setup(connection)->resource_id_mask;
  xcb_disconnect(connection);
  return mask;
}

void CollectClients(Display* display, Window window, unsigned long clientBits, std::set<unsigned long>& clients) {
  clients.insert(window & clientBits);
  Window root, parent, *children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display, window, &root, &parent, &children, &count) == 0) return;
  for (unsigned i = 0; i < count; ++i) CollectClients(display, children[i], clientBits, clients);
  if (children != nullptr) XFree(children);
}

// The _NET_WM_PID of the window, or 0 when it has none.
long WindowPid(Display* display, Window window) {
  static const Atom netWmPid = XInternAtom(display, "_NET_WM_PID", False);
  Atom type;
  int format;
  unsigned long items, after;
  unsigned char* data = nullptr;
  long pid = 0;
  if (XGetWindowProperty(display, window, netWmPid, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                         &data) == Success &&
      data != nullptr && format == 32 && items == 1)
    pid = *reinterpret_cast<long*>(data);
  if (data != nullptr) XFree(data);
  return pid;
}

Window TopLevelAncestor(Display* display, Window window, Window rootWindow) {
  for (;;) {
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count) == 0) return window;
    if (children != nullptr) XFree(children);
    if (parent == rootWindow || parent == 0) return window;
    window = parent;
  }
}

bool IsOnScreen(Display* display, Window window) {
  XWindowAttributes attributes;
  return XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state == IsViewable;
}

struct Options {
  double timeoutMs = 30000;
  bool verbose = false;
  char** command = nullptr;
};

bool ParseOptions(int argc, char** argv, Options& options) {
  int i = 1;
  for (; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--") {
      ++i;
      break;
    }
    if (arg == "--verbose") {
      options.verbose = true;
    } else if (arg == "--timeout" && i + 1 < argc) {
      options.timeoutMs = std::atof(argv[++i]) * 1e3;
    } else if (arg.rfind("--", 0) == 0) {
      return false;
    } else {
      break;
    }
  }
  if (i >= argc) return false;
  options.command = argv + i;
  return true;
}

// Forks and execs the command; exec's moment comes back through a pipe that
// the successful exec closes.
pid_t Start(char** command, int xFd, double& execAt) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    close(xFd);
    close(fds[0]);
    const double at = Now();
    if (write(fds[1], &at, sizeof at) != sizeof at) _exit(127);
    execvp(command[0], command);
    std::fprintf(stderr, "window-map-timer: cannot run %s: %s\n", command[0], std::strerror(errno));
    _exit(127);
  }
  close(fds[1]);
  if (pid > 0 && read(fds[0], &execAt, sizeof execAt) != sizeof execAt) execAt = Now();
  close(fds[0]);
  return pid;
}

void Stop(pid_t pid) {
  kill(pid, SIGTERM);
  for (int i = 0; i < 100; ++i) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return;
    usleep(20000);
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) {
    std::fprintf(stderr, "usage: window-map-timer [--timeout SECONDS] [--verbose] [--] PROGRAM [ARG...]\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  const unsigned long idMask = ResourceIdMask();
  if (display == nullptr || idMask == 0) {
    std::fprintf(stderr, "window-map-timer: cannot open the display\n");
    return 2;
  }
  XSetErrorHandler(IgnoreErrors);
  const unsigned long clientBits = ~idMask;
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);

  // Every client that has a window now, and ourselves, is not the program.
  std::set<unsigned long> oldClients;
  CollectClients(display, root, clientBits, oldClients);
  const Window probe = XCreateSimpleWindow(display, root, -10, -10, 1, 1, 0, 0, 0);
  oldClients.insert(probe & clientBits);
  XDestroyWindow(display, probe);
  XSync(display, False);

  double execAt = 0;
  const pid_t pid = Start(options.command, ConnectionNumber(display), execAt);
  if (pid < 0) {
    std::perror("window-map-timer: fork");
    return 2;
  }
  auto isProgramWindow = [&](Window w) {
    if (oldClients.count(w & clientBits) != 0) return false;
    const long owner = WindowPid(display, w);
    return owner == 0 || owner == pid;
  };

  double mappedAt = -1, viewableAt = -1;
  Window mapped = 0, topLevel = 0;
  const char* how = "";
  while (viewableAt < 0) {
    while (XPending(display) > 0 && viewableAt < 0) {
      XEvent event;
      XNextEvent(display, &event);
      const double at = Now();
      if (event.type == CreateNotify && mapped == 0 && isProgramWindow(event.xcreatewindow.window)) {
        const Window w = event.xcreatewindow.window;
        XSelectInput(display, w, StructureNotifyMask);
        // Mapped inside a frame before the selection took hold: count it from
        // this moment. (Still a child of the root, its MapNotify comes anyway.)
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, w, &attributes) != 0 && attributes.map_state != IsUnmapped &&
            TopLevelAncestor(display, w, root) != w) {
          mapped = w;
          mappedAt = Now();
          how = " (mapped before it could be watched: an upper bound)";
        }
      } else if (event.type == MapNotify && mapped == 0 && event.xmap.window == event.xmap.event &&
                 isProgramWindow(event.xmap.window)) {
        mapped = event.xmap.window;
        mappedAt = at;
      } else if (event.type == MapNotify && mapped == 0 && event.xmap.event == root &&
                 isProgramWindow(event.xmap.window)) {
        mapped = event.xmap.window;  // a top-level window left unmanaged
        mappedAt = at;
      } else if (event.type == MapNotify && topLevel != 0 && event.xmap.window == topLevel) {
        viewableAt = at;
      }
      if (mapped != 0 && topLevel == 0) {
        // Viewable once the frame around it (if any) is mapped too.
        topLevel = TopLevelAncestor(display, mapped, root);
        if (IsOnScreen(display, mapped)) viewableAt = mappedAt;
      }
    }
    if (viewableAt >= 0) break;
    if (Now() - execAt > options.timeoutMs) break;
    int status;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      std::fprintf(stderr, "window-map-timer: %s ended before a window of its own was viewable\n",
                   options.command[0]);
      return 1;
    }
    pollfd fd{ConnectionNumber(display), POLLIN, 0};
    poll(&fd, 1, 50);  // the short wake-up only notices a program that dies
  }

  Stop(pid);
  if (mapped == 0 || viewableAt < 0) {
    std::fprintf(stderr, "window-map-timer: no window of %s was %s within %.0f ms\n", options.command[0],
                 mapped == 0 ? "mapped" : "viewable", options.timeoutMs);
    return 1;
  }
  if (options.verbose)
    std::fprintf(stderr, "window 0x%lx mapped %.1f ms after exec%s; viewable (its top-level window 0x%lx mapped) at %.1f ms\n",
                 mapped, mappedAt - execAt, how, topLevel, viewableAt - execAt);
  std::printf("%.1f\n", mappedAt - execAt);
  XCloseDisplay(display);
  return 0;
}
