// Measures a program from the outside on its own X display (bench/idle.sh,
// bench/play.sh): time from exec to its first frame, optionally clicks through
// to a game and times the click to the game's first frame, optionally drives
// the game with the X test extension, then measures over SECONDS: the
// program's CPU, the X server's CPU, the program's wake-ups (voluntary context
// switches of all its threads), the frames it put on screen and its peak
// resident memory.
//
//   idle_probe [OPTIONS] SECONDS COMMAND [ARGS...]
//     --xserver PID        count this X server's CPU too
//     --click X,Y          click there (window pixels) once the first frame
//                          shows; repeatable, 1.5 s apart; the last one is timed
//     --keys               play: Left and Right in turn, every 250 ms
//     --drag X,Y,R         play: press at X,Y and move the pointer round a
//                          circle of radius R there, 60 times a second
//     --drag-hz N          with --drag: move the pointer N times a second
//     --paddle Y           play: keep the pointer on row Y under the lowest
//                          moving thing above it (the ball), 20 looks a second
//     --hold               with --paddle: hold the button down while following
//     --launch key|button  with --paddle: launch a ball every second (Space, or
//                          a click)
//     --settle S           seconds between the game's start and the measurement (1)
//     --shot FILE          write the window's last picture there (PPM), to look at
//
// Prints one line:
//   first_frame_ms click_ms cpu_per_s xserver_cpu_per_s wakeups_per_s frames_per_s peak_rss_mb
//   driver_steps_per_s
// (click_ms is - without --click). A frame counts as shown once the program's
// window holds a pixel that is not black (the server's root is black: -br);
// frames are counted by the damage extension, one per repaint of the window
// (on a connection of their own, so the driver's looks never merge two).
// Exits non-zero, printing nothing, when the program ends early or never shows
// a frame: such a run is no measurement.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <dirent.h>
#include <signal.h>
#include <sys/ipc.h>
#include <sys/select.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

std::string readAll(const std::string& path) {
  std::ifstream in(path);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

double cpuSeconds(pid_t pid) {
  const std::string all = readAll("/proc/" + std::to_string(pid) + "/stat");
  const size_t close = all.rfind(')');  // the command name may hold spaces
  if (close == std::string::npos) return -1;
  std::istringstream rest(all.substr(close + 2));
  std::string field;
  unsigned long long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && rest >> field; ++i) {
    if (i == 14) utime = std::stoull(field);
    if (i == 15) stime = std::stoull(field);
  }
  return double(utime + stime) / sysconf(_SC_CLK_TCK);
}

long statusField(const std::string& path, const char* name) {
  std::ifstream in(path);
  std::string line;
  const size_t n = std::strlen(name);
  while (std::getline(in, line))
    if (line.compare(0, n, name) == 0) return std::atol(line.c_str() + n);
  return 0;
}

// Voluntary context switches of every thread: each is a sleep that ended.
long wakeups(pid_t pid) {
  const std::string dir = "/proc/" + std::to_string(pid) + "/task";
  long sum = 0;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d))
      if (e->d_name[0] != '.')
        sum += statusField(dir + "/" + e->d_name + "/status", "voluntary_ctxt_switches:");
    closedir(d);
  }
  return sum;
}

double peakRssMb(pid_t pid) {
  return statusField("/proc/" + std::to_string(pid) + "/status", "VmHWM:") / 1024.0;
}

Display* lookDisplay = nullptr;    // the main connection (looks, input)
std::atomic<bool> xFailed{false};  // an X error came on it since it was last cleared

int ignoreXErrors(Display* d, XErrorEvent*) {
  if (d == lookDisplay) xFailed = true;
  return 0;  // windows come and go while we look
}

// Counts the repaints of a window on an X connection and a thread of its own,
// each damage notice taken at once: while the main connection is busy (a
// window grab of the paddle's follower), two repaints would otherwise reach
// one notice and count once.
class RepaintCounter {
 public:
  ~RepaintCounter() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (d_) XCloseDisplay(d_);
  }

  bool start() {
    d_ = XOpenDisplay(nullptr);
    int error = 0;
    if (!d_ || !XDamageQueryExtension(d_, &event_, &error)) return false;
    thread_ = std::thread([this] { run(); });
    return true;
  }
  void follow(Window w) { window_ = w; }
  long frames() const { return frames_; }

 private:
  void run() {
    Window watched = 0;
    Damage damage = 0;
    while (!stop_) {
      if (const Window w = window_; w != watched) {
        if (damage) XDamageDestroy(d_, damage);
        damage = w ? XDamageCreate(d_, w, XDamageReportNonEmpty) : 0;
        watched = w;
      }
      XFlush(d_);
      while (XPending(d_)) {
        XEvent e;
        XNextEvent(d_, &e);
        if (e.type == event_ + XDamageNotify) {
          XDamageSubtract(d_, reinterpret_cast<XDamageNotifyEvent*>(&e)->damage, None, None);
          ++frames_;
        }
      }
      XFlush(d_);
      fd_set fds;
      FD_ZERO(&fds);
      FD_SET(ConnectionNumber(d_), &fds);
      timeval tv{0, 5000};  // a look at window_ now and then
      select(ConnectionNumber(d_) + 1, &fds, nullptr, nullptr, &tv);
    }
  }

  Display* d_ = nullptr;
  int event_ = 0;
  std::thread thread_;
  std::atomic<Window> window_{0};
  std::atomic<long> frames_{0};
  std::atomic<bool> stop_{false};
};

struct Point {
  int x = 0, y = 0, r = 0;
};

bool parsePoint(const char* s, Point& p, bool withRadius) {
  return withRadius ? std::sscanf(s, "%d,%d,%d", &p.x, &p.y, &p.r) == 3
                    : std::sscanf(s, "%d,%d", &p.x, &p.y) == 2;
}

class Probe {
 public:
  explicit Probe(Display* d) : d_(d) {
    int error = 0;
    damageOk_ = XDamageQueryExtension(d_, &damageEvent_, &error);
    XSelectInput(d_, DefaultRootWindow(d_), SubstructureNotifyMask);
  }

  bool damageOk() const { return damageOk_; }
  Window window() const { return window_; }
  long frames() const { return frames_; }

  // Waits up to seconds for X events; counts repaints. Returns on the first
  // repaint when returnOnFrame.
  bool pump(double seconds, bool returnOnFrame) {
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    bool framed = false;
    for (;;) {
      track();
      while (XPending(d_)) {
        XEvent e;
        XNextEvent(d_, &e);
        if (e.type == damageEvent_ + XDamageNotify) {
          XDamageSubtract(d_, reinterpret_cast<XDamageNotifyEvent*>(&e)->damage, None, None);
          ++frames_;
          framed = true;
        }
      }
      if (framed && returnOnFrame) return true;
      const double left = std::chrono::duration<double>(until - Clock::now()).count();
      if (left <= 0) return framed;
      fd_set fds;
      FD_ZERO(&fds);
      FD_SET(ConnectionNumber(d_), &fds);
      timeval tv{static_cast<time_t>(left), static_cast<suseconds_t>(std::fmod(left, 1.0) * 1e6)};
      select(ConnectionNumber(d_) + 1, &fds, nullptr, nullptr, &tv);
    }
  }

  // The window's pixels (0xRRGGBB), empty when it cannot be read. Through
  // shared memory where the server offers it: the server then copies the
  // window once, with no image sent down the connection (the paddle's looks
  // cost the server it measures far less).
  std::vector<unsigned> grab(int& w, int& h) {
    std::vector<unsigned> px;
    XWindowAttributes a;
    if (!window_ || !XGetWindowAttributes(d_, window_, &a) || a.map_state != IsViewable) return px;
    XImage* img = sharedImage(a);
    const bool shared = img != nullptr;
    if (!shared) img = XGetImage(d_, window_, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
    if (!img) return px;
    w = a.width;
    h = a.height;
    px.resize(size_t(w) * h);
    const bool fast = img->bits_per_pixel == 32;
    for (int y = 0; y < h; ++y) {
      const auto* row = reinterpret_cast<const unsigned*>(img->data + y * img->bytes_per_line);
      for (int x = 0; x < w; ++x)
        px[size_t(y) * w + x] = (fast ? row[x] : XGetPixel(img, x, y)) & 0xffffff;
    }
    if (!shared) XDestroyImage(img);
    return px;
  }

  // A cheap look: one row and one column through the middle.
  bool lit() {
    XWindowAttributes a;
    if (!window_ || !XGetWindowAttributes(d_, window_, &a) || a.map_state != IsViewable)
      return false;
    bool any = false;
    for (int pass = 0; pass < 2 && !any; ++pass) {
      XImage* img = pass == 0
                        ? XGetImage(d_, window_, 0, a.height / 2, a.width, 1, AllPlanes, ZPixmap)
                        : XGetImage(d_, window_, a.width / 2, 0, 1, a.height, AllPlanes, ZPixmap);
      if (!img) continue;
      for (int i = 0; i < (pass == 0 ? a.width : a.height) && !any; ++i)
        any = (XGetPixel(img, pass == 0 ? i : 0, pass == 0 ? 0 : i) & 0xffffff) != 0;
      XDestroyImage(img);
    }
    return any;
  }

  // Lets the shared image go (before the display closes; an exit does it too).
  void dropShared() {
    if (attached_) {
      XShmDetach(d_, &segment_);
      XSync(d_, False);
    }
    if (segment_.shmaddr) shmdt(segment_.shmaddr);
    if (shm_) {
      shm_->data = nullptr;
      XDestroyImage(shm_);
    }
    shm_ = nullptr;
    segment_ = {};
    attached_ = false;
  }

 private:
  // The window read into the shared image (made again when the window's size
  // changed); nullptr when the server cannot share memory.
  XImage* sharedImage(const XWindowAttributes& a) {
    if (shmRefused_) return nullptr;
    if (shm_ && (shm_->width != a.width || shm_->height != a.height)) dropShared();
    if (!shm_ && !makeShared(a)) {
      dropShared();
      shmRefused_ = true;
      return nullptr;
    }
    xFailed = false;
    if (!XShmGetImage(d_, window_, shm_, 0, 0, AllPlanes) || xFailed) return nullptr;
    return shm_;
  }

  bool makeShared(const XWindowAttributes& a) {
    if (!XShmQueryExtension(d_)) return false;
    shm_ = XShmCreateImage(d_, a.visual, a.depth, ZPixmap, nullptr, &segment_, a.width, a.height);
    if (!shm_) return false;
    segment_.shmid =
        shmget(IPC_PRIVATE, size_t(shm_->bytes_per_line) * shm_->height, IPC_CREAT | 0600);
    if (segment_.shmid < 0) return false;
    void* at = shmat(segment_.shmid, nullptr, 0);
    if (at == reinterpret_cast<void*>(-1)) {
      shmctl(segment_.shmid, IPC_RMID, nullptr);
      return false;
    }
    segment_.shmaddr = shm_->data = static_cast<char*>(at);
    segment_.readOnly = False;
    xFailed = false;
    XShmAttach(d_, &segment_);
    XSync(d_, False);
    shmctl(segment_.shmid, IPC_RMID, nullptr);  // freed once both sides let go
    attached_ = !xFailed;
    return attached_;
  }

  // Follows the largest mapped top-level window and watches its repaints.
  void track() {
    Window root, parent, *kids = nullptr;
    unsigned n = 0;
    if (!XQueryTree(d_, DefaultRootWindow(d_), &root, &parent, &kids, &n)) return;
    Window best = 0;
    long bestArea = 64 * 64;
    for (unsigned i = 0; i < n; ++i) {
      XWindowAttributes a;
      if (XGetWindowAttributes(d_, kids[i], &a) && a.map_state == IsViewable &&
          long(a.width) * a.height > bestArea) {
        best = kids[i];
        bestArea = long(a.width) * a.height;
      }
    }
    if (kids) XFree(kids);
    if (best && best != window_) {
      if (damage_) XDamageDestroy(d_, damage_);
      window_ = best;
      damage_ = damageOk_ ? XDamageCreate(d_, window_, XDamageReportNonEmpty) : 0;
      ++frames_;  // the window's first paint may have come before the watch
    }
  }

  Display* d_;
  bool damageOk_ = false;
  int damageEvent_ = 0;
  Window window_ = 0;
  Damage damage_ = 0;
  long frames_ = 0;
  XImage* shm_ = nullptr;
  XShmSegmentInfo segment_{};
  bool attached_ = false;
  bool shmRefused_ = false;
};

// Share of a coarse grid of pixels that differ between two grabs.
double changed(const std::vector<unsigned>& a, const std::vector<unsigned>& b, int w, int h) {
  if (a.size() != b.size() || a.empty()) return 1;
  int diff = 0, all = 0;
  for (int y = h / 48; y < h; y += h / 24 + 1)
    for (int x = w / 48; x < w; x += w / 24 + 1, ++all)
      diff += a[size_t(y) * w + x] != b[size_t(y) * w + x];
  return all ? double(diff) / all : 0;
}

}  // namespace

int main(int argc, char** argv) {
  pid_t xserver = 0;
  std::vector<Point> clicks;
  bool keys = false, hold = false;
  Point drag{-1, -1, 0};
  double dragHz = 60;
  int paddleY = -1;
  std::string launch;
  double settle = 1;
  std::string shot;
  int i = 1;
  for (; i < argc && argv[i][0] == '-' && argv[i][1] == '-'; ++i) {
    const std::string a = argv[i];
    const char* v = i + 1 < argc ? argv[i + 1] : "";
    Point p;
    if (a == "--xserver")
      xserver = std::atoi(v), ++i;
    else if (a == "--click" && parsePoint(v, p, false))
      clicks.push_back(p), ++i;
    else if (a == "--keys")
      keys = true;
    else if (a == "--drag" && parsePoint(v, drag, true))
      ++i;
    else if (a == "--drag-hz" && std::atof(v) > 0)
      dragHz = std::atof(v), ++i;
    else if (a == "--paddle")
      paddleY = std::atoi(v), ++i;
    else if (a == "--hold")
      hold = true;
    else if (a == "--launch")
      launch = v, ++i;
    else if (a == "--settle")
      settle = std::atof(v), ++i;
    else if (a == "--shot")
      shot = v, ++i;
    else {
      std::fprintf(stderr, "idle_probe: bad option %s\n", a.c_str());
      return 2;
    }
  }
  if (argc - i < 2) {
    std::fprintf(stderr, "usage: idle_probe [OPTIONS] SECONDS COMMAND [ARGS...]\n");
    return 2;
  }
  const double seconds = std::atof(argv[i]);
  char** command = argv + i + 1;
  XInitThreads();  // the repaint counter's connection lives on a thread of its own
  Display* d = XOpenDisplay(nullptr);
  lookDisplay = d;
  if (!d) {
    std::fprintf(stderr, "idle_probe: no X display\n");
    return 2;
  }
  XSetErrorHandler(ignoreXErrors);
  Probe probe(d);
  int ev, er, maj, min;
  if (!probe.damageOk() || !XTestQueryExtension(d, &ev, &er, &maj, &min)) {
    std::fprintf(stderr, "idle_probe: the X server lacks the damage or test extension\n");
    return 2;
  }
  const auto start = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    close(ConnectionNumber(d));
    execvp(command[0], command);
    _exit(127);
  }
  auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
  auto fail = [&](const char* why) {
    std::fprintf(stderr, "idle_probe: %s: %s\n", command[0], why);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return 1;
  };
  auto alive = [&] { return waitpid(pid, nullptr, WNOHANG) != pid; };

  double firstFrameMs = -1;
  while (elapsed() < 20 && firstFrameMs < 0) {
    if (!alive()) return fail("ended before its first frame");
    if (probe.pump(0.05, true) && probe.lit()) firstFrameMs = elapsed() * 1000;
  }
  if (firstFrameMs < 0) return fail("showed no frame in 20 s");
  RepaintCounter counter;
  const bool counted = counter.start();
  auto repaints = [&] { return counted ? counter.frames() : probe.frames(); };

  auto move = [&](int x, int y) {
    XWindowAttributes a;
    XGetWindowAttributes(d, probe.window(), &a);
    XTestFakeMotionEvent(d, DefaultScreen(d), a.x + x, a.y + y, CurrentTime);
  };
  auto button = [&](bool down) { XTestFakeButtonEvent(d, 1, down, CurrentTime); };
  auto key = [&](KeySym k, bool down) {
    XTestFakeKeyEvent(d, XKeysymToKeycode(d, k), down, CurrentTime);
  };

  // Click through to the game; the last click is timed to the first frame
  // that shows a new screen (most of the window changed).
  double clickMs = -1;
  for (size_t c = 0; c < clicks.size(); ++c) {
    probe.pump(c == 0 ? 1.5 : 1.5, false);  // let the screen settle
    if (!alive()) return fail("ended in its menus");
    int w = 0, h = 0;
    const std::vector<unsigned> before = probe.grab(w, h);
    move(clicks[c].x, clicks[c].y);
    XSync(d, False);
    probe.pump(0.1, false);
    button(true);
    button(false);
    XSync(d, False);
    const auto clicked = Clock::now();
    if (c + 1 < clicks.size()) continue;
    while (std::chrono::duration<double>(Clock::now() - clicked).count() < 5) {
      if (!probe.pump(0.5, true)) continue;
      int w2 = 0, h2 = 0;
      const std::vector<unsigned> now = probe.grab(w2, h2);
      if (w2 == w && h2 == h && changed(before, now, w, h) >= 0.4) {
        clickMs = std::chrono::duration<double>(Clock::now() - clicked).count() * 1000;
        break;
      }
    }
    if (clickMs < 0) return fail("the last click showed no new screen");
  }

  // Play: the driver runs through the settling time and the measurement,
  // from a second into the game (its pieces and ball in place).
  counter.follow(probe.window());
  probe.pump(std::min(1.0, settle), false);
  XWindowAttributes a{};
  XGetWindowAttributes(d, probe.window(), &a);
  if (paddleY >= 0) {
    move(a.width / 2, paddleY);
    if (hold) button(true);
  }
  if (drag.x >= 0) {
    move(drag.x, drag.y);
    button(true);
  }
  if (keys) move(a.width / 2, a.height / 2);  // the keyboard follows the pointer
  XSync(d, False);

  std::vector<unsigned> last;
  int lw = 0, lh = 0, targetX = a.width / 2;
  long step = 0;
  double next = 0;  // when the driver's next step is due, in seconds of play
  const auto playStart = Clock::now();
  auto played = [&] { return std::chrono::duration<double>(Clock::now() - playStart).count(); };
  double cpu0 = 0, x0 = 0, t0 = 0;
  long wake0 = 0, frames0 = 0, steps0 = 0;
  bool measuring = false;
  while (played() < settle + seconds) {
    if (!alive()) return fail("ended while played");
    counter.follow(probe.window());
    if (!measuring && played() >= settle) {
      measuring = true;
      cpu0 = cpuSeconds(pid);
      x0 = xserver ? cpuSeconds(xserver) : 0;
      wake0 = wakeups(pid);
      frames0 = repaints();
      steps0 = step;
      t0 = played();
    }
    const double tick = paddleY >= 0 ? 0.05 : drag.x >= 0 ? 1 / dragHz : keys ? 0.25 : 0.5;
    // Steps keep a beat of their own, due at whole ticks from the start: the
    // looks and round trips between them do not stretch the driver's period
    // (a pump of one tick and then the step's work came 57 times a second,
    // not 60). After a stall of more than a tick the beat starts again.
    next += tick;
    probe.pump(std::max(0.0, next - played()), false);
    if (played() > next + tick) next = played();
    ++step;
    if (keys) {
      const KeySym k = (step / 2) % 2 ? XK_Left : XK_Right;
      key(k, true);
      key(k, false);
    }
    if (drag.x >= 0) {
      const double phase = step * 2 * M_PI / (1.5 * dragHz);  // one round in 1.5 s
      move(drag.x + int(drag.r * std::cos(phase)), drag.y - drag.r + int(drag.r * std::sin(phase)));
    }
    if (paddleY >= 0) {
      int w = 0, h = 0;
      std::vector<unsigned> now = probe.grab(w, h);
      if (w == lw && h == lh && !now.empty()) {
        // The lowest moving thing above the paddle's band: where it goes, the paddle goes.
        int lowest = -1;
        long sumX = 0, count = 0;
        for (int y = std::min(h, paddleY - h / 12) - 1; y >= h / 10 && lowest < 0; y -= 2)
          for (int x = 0; x < w; x += 2)
            if (now[size_t(y) * w + x] != last[size_t(y) * w + x]) lowest = y;
        if (lowest >= 0)
          for (int y = lowest; y >= std::max(0, lowest - h / 30); y -= 2)
            for (int x = 0; x < w; x += 2)
              if (now[size_t(y) * w + x] != last[size_t(y) * w + x]) sumX += x, ++count;
        if (count) targetX = int(sumX / count);
      }
      last.swap(now);
      lw = w;
      lh = h;
      move(targetX, paddleY);
      // A launch held for one look: a press and release at once may go unseen.
      if (launch == "key" && step % 20 == 0) key(XK_space, true);
      if (launch == "key" && step % 20 == 1) key(XK_space, false);
      if (launch == "button" && !hold && step % 20 == 0) button(true);
      if (launch == "button" && !hold && step % 20 == 1) button(false);
    }
    XFlush(d);
  }
  const double span = played() - t0;
  const double cpu = (cpuSeconds(pid) - cpu0) / span;
  const double xcpu = xserver ? (cpuSeconds(xserver) - x0) / span : 0;
  const double wakes = double(wakeups(pid) - wake0) / span;
  const double fps = double(repaints() - frames0) / span;
  const double steps = double(step - steps0) / span;
  const double rss = peakRssMb(pid);
  if (!shot.empty()) {
    int w = 0, h = 0;
    const std::vector<unsigned> px = probe.grab(w, h);
    if (FILE* f = std::fopen(shot.c_str(), "wb")) {
      std::fprintf(f, "P6\n%d %d\n255\n", w, h);
      for (unsigned p : px) {
        const unsigned char rgb[3] = {(unsigned char)(p >> 16), (unsigned char)(p >> 8),
                                      (unsigned char)p};
        std::fwrite(rgb, 1, 3, f);
      }
      std::fclose(f);
    }
  }
  if (drag.x >= 0 || (paddleY >= 0 && hold)) button(false);
  XSync(d, False);
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  probe.dropShared();
  XCloseDisplay(d);
  char click[32] = "-";
  if (clickMs >= 0) std::snprintf(click, sizeof click, "%.0f", clickMs);
  std::printf("%.0f %s %.4f %.4f %.2f %.1f %.1f %.1f\n", firstFrameMs, click, cpu, xcpu, wakes, fps,
              rss, steps);
  return 0;
}
