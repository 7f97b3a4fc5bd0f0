// map-timer: starts a program and prints the milliseconds from the start until X maps a
// top-level window with the given name, then the program's peak RSS in kB once it has idled
// a second. Without a window manager top-level windows are children of the root, so their
// MapNotify arrives on the root's substructure.
//
//   map-timer NAME PROGRAM [ARGS...]

#include <X11/Xlib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace {

bool HasName(Display* display, Window window, const char* name) {
    char* title = nullptr;
    const bool match = XFetchName(display, window, &title) != 0 && title != nullptr &&
                       std::strcmp(title, name) == 0;
    if (title != nullptr) XFree(title);
    return match;
}

long PeakRssKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("usage: map-timer NAME PROGRAM [ARGS...]\n", stderr);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fputs("map-timer: cannot open the display\n", stderr);
        return 2;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    for (;;) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify && HasName(display, event.xmap.window, argv[1])) break;
    }
    const auto mapped = std::chrono::steady_clock::now();
    sleep(1);
    const long rss = PeakRssKb(pid);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    const auto ms = std::chrono::duration<double, std::milli>(mapped - start).count();
    std::printf("%.1f %ld\n", ms, rss);
    XCloseDisplay(display);
    return 0;
}
