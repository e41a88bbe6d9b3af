#include <xcb/xcb.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

// The start as the operator meets it: from the exec of a program to its first window mapped on the
// X display ($DISPLAY, e.g. an Xvfb of the benchmark script), and the program's resident memory then.
// The program is ended afterwards.
//
//   quorvane-mapped PROGRAM [ARGUMENTS]     prints "mapped_ms X rss_kb Y"
namespace {

double now()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

long residentKb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

int fail(const char *what)
{
    std::fprintf(stderr, "quorvane-mapped: %s\n", what);
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2)
        return fail("no program named");
    xcb_connection_t *display = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(display))
        return fail("no X display");
    xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(display)).data;
    // Every top-level window mapped is reported on the root's substructure.
    const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(display, screen->root, XCB_CW_EVENT_MASK, &events);
    xcb_flush(display);

    const double started = now();
    const pid_t child = fork();
    if (child < 0)
        return fail("cannot start the program");
    if (child == 0) {
        execv(argv[1], argv + 1);
        std::_Exit(127);
    }
    double mapped = -1;
    pollfd watched{xcb_get_file_descriptor(display), POLLIN, 0};
    while (mapped < 0) {
        if (poll(&watched, 1, 20000) <= 0)
            break;
        while (xcb_generic_event_t *event = xcb_poll_for_event(display)) {
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY &&
                !reinterpret_cast<xcb_map_notify_event_t *>(event)->override_redirect)
                mapped = now();
            std::free(event);
        }
        if (xcb_connection_has_error(display))
            break;
    }
    const long rss = residentKb(child);
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    xcb_disconnect(display);
    if (mapped < 0)
        return fail("no window was mapped");
    std::printf("mapped_ms %.1f rss_kb %ld\n", mapped - started, rss);
    return 0;
}
