// Measures a program from the outside while it sits idle on an X display:
// time from exec to the first frame on screen, CPU over the whole run, CPU per
// second over the second half (steady idle) and peak resident memory.
//
//   idle_probe SECONDS COMMAND [ARGS...]
//
// Prints one line: first_frame_ms cpu_s steady_cpu_per_s peak_rss_mb.
// The X server should have a black root (Xvfb -br): a frame counts as shown once
// a mapped top-level window holds a pixel that is not black.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

double cpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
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

double peakRssMb(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  return -1;
}

// True when some mapped window under root shows a non-black pixel on a coarse grid.
bool frameShown(Display* d, Window w, int depth = 0) {
  XWindowAttributes a;
  if (!XGetWindowAttributes(d, w, &a) || a.map_state != IsViewable) return false;
  if (depth > 0 && a.width > 8 && a.height > 8) {
    XImage* img = XGetImage(d, w, 0, 0, a.width, a.height, AllPlanes, ZPixmap);
    if (img) {
      bool lit = false;
      for (int y = 2; y < a.height && !lit; y += a.height / 16 + 1)
        for (int x = 2; x < a.width && !lit; x += a.width / 16 + 1)
          lit = (XGetPixel(img, x, y) & 0xffffff) != 0;
      XDestroyImage(img);
      if (lit) return true;
    }
  }
  Window root, parent, *kids = nullptr;
  unsigned n = 0;
  if (!XQueryTree(d, w, &root, &parent, &kids, &n)) return false;
  bool found = false;
  for (unsigned i = 0; i < n && !found; ++i) found = frameShown(d, kids[i], depth + 1);
  if (kids) XFree(kids);
  return found;
}

int ignoreXErrors(Display*, XErrorEvent*) {
  return 0;  // windows come and go while we look
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: idle_probe SECONDS COMMAND [ARGS...]\n");
    return 2;
  }
  const double seconds = std::atof(argv[1]);
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "idle_probe: no X display\n");
    return 2;
  }
  XSetErrorHandler(ignoreXErrors);
  const auto start = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    execvp(argv[2], argv + 2);
    _exit(127);
  }
  auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
  double firstFrameMs = -1;
  while (elapsed() < seconds) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) {
      std::fprintf(stderr, "idle_probe: %s ended early\n", argv[2]);
      return 1;
    }
    if (firstFrameMs < 0 && frameShown(d, DefaultRootWindow(d))) firstFrameMs = elapsed() * 1000;
    if (firstFrameMs >= 0) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // The probe stays out of the way during the measured half.
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds / 2 - elapsed()));
  const double cpuHalf = cpuSeconds(pid);
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds - elapsed()));
  const double cpu = cpuSeconds(pid);
  const double rss = peakRssMb(pid);
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  XCloseDisplay(d);
  std::printf("%.0f %.3f %.4f %.1f\n", firstFrameMs, cpu, (cpu - cpuHalf) / (seconds / 2), rss);
  return 0;
}
