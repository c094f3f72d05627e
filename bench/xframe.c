/* xframe: times from the outside of a program how long it takes until the X
 * server has drawn what the program shows, for the benchmarks of bench/.
 *
 * It watches the whole screen with the DAMAGE extension (every rectangle the
 * server draws, on any window) and runs a list of steps. Each step that
 * starts something (a launch, a key, a wheel step, a click, a drag) is timed
 * from the moment it is sent until the drawing it causes has finished:
 *
 *   first   the first rectangle drawn, of any size
 *   frame   the first rectangle of at least MINPX pixels (a picture, not a
 *           status field or a cursor)
 *   done    the last rectangle of at least MINPX pixels before QUIET ms pass
 *           without another (the finished frame)
 *
 * Each timed step prints one line per repetition:
 *   step LABEL rep N first F frame B done D px P
 * (times in ms, -1 when nothing came before TIMEOUT ms; P the pixels drawn).
 *
 *   xframe [-m MINPX] [-q QUIET_MS] [-t TIMEOUT_MS] STEP...
 * STEP:
 *   reps:N               repeat each following timed step N times (default 1)
 *   label:NAME           name the following timed steps' lines
 *   minpx:N quiet:MS     change -m / -q for the following steps
 *   launch:COMMAND       run COMMAND with /bin/sh; time to its first frame
 *   key:NAME[+NAME...]   press and release a key with modifiers held, e.g.
 *                        key:Right  key:ctrl+z  key:shift+Right  key:Delete
 *   wheel:up|down,X,Y[,ctrl]  one wheel step at root position X,Y
 *   click:X,Y            left click at root position X,Y
 *   drag:X1,Y1,X2,Y2     left-button drag; timed from the release
 *   settle               wait until nothing is drawn for QUIET ms (not timed)
 *   sleep:MS             wait (not timed)
 *   kill                 end the last launched program (SIGTERM) and reap it
 *   wait                 wait for the last launched program to exit
 * Needs: libX11, libXdamage, libXtst, libXfixes.
 */
#define _POSIX_C_SOURCE 200809L
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>

#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

struct watch {
    Display* display;
    int damage_base;
    long minpx;
    double quiet_ms;
    double timeout_ms;
};

struct result {
    double first, frame, done;
    long pixels;
};

static double clock_ms(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec * 1000.0 + (double)t.tv_nsec / 1e6;
}

/* Reads damage until the drawing that began after `start` is over: QUIET ms
 * after the last big rectangle, or TIMEOUT ms after `start` while none came.
 * With `big_only` 0 any rectangle keeps the wait going (settling). */
static struct result follow(const struct watch* w, double start, int big_only)
{
    struct result r = {-1, -1, -1, 0};
    /* Settling ends after QUIET ms even when nothing is drawn at all. */
    double last = big_only ? -1 : 0;
    const int fd = ConnectionNumber(w->display);
    for (;;) {
        while (XPending(w->display) > 0) {
            XEvent event;
            XNextEvent(w->display, &event);
            if (event.type != w->damage_base + XDamageNotify)
                continue;
            const XDamageNotifyEvent* d = (const XDamageNotifyEvent*)&event;
            const double at = clock_ms() - start;
            const long px = (long)d->area.width * (long)d->area.height;
            r.pixels += px;
            if (r.first < 0)
                r.first = at;
            if (px >= w->minpx || !big_only) {
                if (r.frame < 0)
                    r.frame = at;
                r.done = at;
                last = at;
            }
        }
        const double now = clock_ms() - start;
        const double until = last < 0 ? w->timeout_ms : last + w->quiet_ms;
        if (now >= until)
            return r;
        struct pollfd p = {fd, POLLIN, 0};
        poll(&p, 1, (int)(until - now) + 1);
    }
}

static KeySym key_named(const char* name)
{
    if (!strcmp(name, "ctrl"))
        return XK_Control_L;
    if (!strcmp(name, "shift"))
        return XK_Shift_L;
    if (!strcmp(name, "alt"))
        return XK_Alt_L;
    return XStringToKeysym(name);
}

/* Holds every name but the last, taps the last, lets go in reverse order. */
static int send_keys(Display* display, const char* spec)
{
    char copy[256];
    snprintf(copy, sizeof copy, "%s", spec);
    KeyCode codes[8];
    int count = 0;
    for (char* part = strtok(copy, "+"); part && count < 8; part = strtok(NULL, "+")) {
        const KeySym sym = key_named(part);
        if (sym == NoSymbol || !(codes[count] = XKeysymToKeycode(display, sym))) {
            fprintf(stderr, "xframe: no key %s\n", part);
            return 0;
        }
        ++count;
    }
    for (int i = 0; i < count; ++i)
        XTestFakeKeyEvent(display, codes[i], True, CurrentTime);
    for (int i = count - 1; i >= 0; --i)
        XTestFakeKeyEvent(display, codes[i], False, CurrentTime);
    return count > 0;
}

static void move_to(Display* display, int x, int y)
{
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    XSync(display, False);
}

static void press(Display* display, unsigned button)
{
    XTestFakeButtonEvent(display, button, True, CurrentTime);
    XTestFakeButtonEvent(display, button, False, CurrentTime);
}

int main(int argc, char** argv)
{
    struct watch w = {NULL, 0, 100000, 400, 30000};
    int first_step = 1;
    for (; first_step + 1 < argc && argv[first_step][0] == '-'; first_step += 2) {
        const char* value = argv[first_step + 1];
        switch (argv[first_step][1]) {
        case 'm': w.minpx = atol(value); break;
        case 'q': w.quiet_ms = atof(value); break;
        case 't': w.timeout_ms = atof(value); break;
        default: fprintf(stderr, "xframe: unknown option %s\n", argv[first_step]); return 2;
        }
    }
    if (first_step >= argc) {
        fprintf(stderr, "usage: xframe [-m MINPX] [-q QUIET_MS] [-t TIMEOUT_MS] STEP...\n");
        return 2;
    }
    w.display = XOpenDisplay(NULL);
    if (!w.display) {
        fprintf(stderr, "xframe: cannot open the display\n");
        return 1;
    }
    int error_base, major, minor, xtest_event;
    if (!XDamageQueryExtension(w.display, &w.damage_base, &error_base) ||
        !XTestQueryExtension(w.display, &xtest_event, &error_base, &major, &minor)) {
        fprintf(stderr, "xframe: the server has no DAMAGE or XTEST\n");
        return 1;
    }
    /* Damage on the root window reports drawing on every window below it. */
    const Damage damage = XDamageCreate(w.display, DefaultRootWindow(w.display), XDamageReportRawRectangles);
    XSync(w.display, False);

    int reps = 1;
    const char* label = "step";
    pid_t child = 0;
    for (int i = first_step; i < argc; ++i) {
        const char* step = argv[i];
        int x = 0, y = 0, x2 = 0, y2 = 0;
        char direction[8] = "", modifier[8] = "";
        if (!strncmp(step, "reps:", 5)) { reps = atoi(step + 5); continue; }
        if (!strncmp(step, "label:", 6)) { label = step + 6; continue; }
        if (!strncmp(step, "minpx:", 6)) { w.minpx = atol(step + 6); continue; }
        if (!strncmp(step, "quiet:", 6)) { w.quiet_ms = atof(step + 6); continue; }
        if (!strcmp(step, "settle")) { follow(&w, clock_ms(), 0); continue; }
        if (!strncmp(step, "sleep:", 6)) {
            const long ms = atol(step + 6);
            const struct timespec t = {ms / 1000, (ms % 1000) * 1000000L};
            nanosleep(&t, NULL);
            continue;
        }
        if (!strcmp(step, "kill") || !strcmp(step, "wait")) {
            if (child > 0) {
                if (step[0] == 'k')
                    kill(child, SIGTERM);
                while (waitpid(child, NULL, 0) < 0 && errno == EINTR) {
                }
                child = 0;
            }
            continue;
        }
        for (int rep = 1; rep <= reps; ++rep) {
            /* What was still being drawn belongs to the step before. */
            if (rep > 1 || i > first_step)
                follow(&w, clock_ms(), 0);
            double start = clock_ms();
            if (!strncmp(step, "launch:", 7)) {
                if (child > 0) {
                    while (waitpid(child, NULL, 0) < 0 && errno == EINTR) {
                    }
                }
                start = clock_ms();
                child = fork();
                if (child == 0) {
                    execl("/bin/sh", "sh", "-c", step + 7, (char*)NULL);
                    _exit(127);
                }
            } else if (!strncmp(step, "key:", 4)) {
                if (!send_keys(w.display, step + 4))
                    return 2;
            } else if (sscanf(step, "wheel:%7[a-z],%d,%d,%7s", direction, &x, &y, modifier) >= 3) {
                move_to(w.display, x, y);
                const KeyCode ctrl = XKeysymToKeycode(w.display, XK_Control_L);
                const int with_ctrl = !strcmp(modifier, "ctrl");
                start = clock_ms();
                if (with_ctrl)
                    XTestFakeKeyEvent(w.display, ctrl, True, CurrentTime);
                press(w.display, strcmp(direction, "up") ? 5 : 4);
                if (with_ctrl)
                    XTestFakeKeyEvent(w.display, ctrl, False, CurrentTime);
            } else if (sscanf(step, "click:%d,%d", &x, &y) == 2) {
                move_to(w.display, x, y);
                start = clock_ms();
                press(w.display, 1);
            } else if (sscanf(step, "drag:%d,%d,%d,%d", &x, &y, &x2, &y2) == 4) {
                move_to(w.display, x, y);
                XTestFakeButtonEvent(w.display, 1, True, CurrentTime);
                for (int s = 1; s <= 16; ++s)
                    XTestFakeMotionEvent(w.display, -1, x + (x2 - x) * s / 16, y + (y2 - y) * s / 16, 15);
                XSync(w.display, False);
                follow(&w, clock_ms(), 0);
                start = clock_ms();
                XTestFakeButtonEvent(w.display, 1, False, CurrentTime);
            } else {
                fprintf(stderr, "xframe: unknown step %s\n", step);
                return 2;
            }
            XFlush(w.display);
            const struct result r = follow(&w, start, 1);
            printf("step %s rep %d first %.1f frame %.1f done %.1f px %ld\n", label, rep, r.first, r.frame, r.done,
                   r.pixels);
            fflush(stdout);
            if (!strncmp(step, "launch:", 7) && rep < reps && child > 0) {
                while (waitpid(child, NULL, 0) < 0 && errno == EINTR) {
                }
                child = 0;
            }
        }
    }
    if (child > 0) {
        while (waitpid(child, NULL, 0) < 0 && errno == EINTR) {
        }
    }
    XDamageDestroy(w.display, damage);
    XCloseDisplay(w.display);
    return 0;
}
