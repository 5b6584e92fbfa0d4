// Preloaded into the tests that run under qemu-user: Qt's QProcess starts a child through
// forkfd, which asks with waitid(P_PIDFD) whether the kernel hands out process descriptors and,
// when it does, clones with CLONE_PIDFD. qemu-user passes the question on to the build
// machine's kernel, which says yes, but refuses the flag, and no child starts. Here the question
// gets the answer of an older kernel, and forkfd falls back to its plain fork.

#include <sys/syscall.h>

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <dlfcn.h>

namespace {

constexpr long kPPidfd = 3; // waitid's idtype for a process descriptor

using Syscall = long (*)(long, ...);

// The children the tests start must not load this library: the build machine's programs
// (pdfinfo) cannot, and this build's own get it again through the emulator's script.
__attribute__((constructor)) void forgetPreload() {
    unsetenv("LD_PRELOAD");
}

} // namespace

extern "C" long syscall(long number, ...) {
    va_list list;
    va_start(list, number);
    long a[6];
    for (long& argument : a)
        argument = va_arg(list, long);
    va_end(list);
    if (number == SYS_waitid && a[0] == kPPidfd) {
        errno = EINVAL;
        return -1;
    }
    static const auto next = reinterpret_cast<Syscall>(dlsym(RTLD_NEXT, "syscall"));
    return next(number, a[0], a[1], a[2], a[3], a[4], a[5]);
}
