// Preloaded (LD_PRELOAD) into a workstation's SMB client and its programs in the share tests: the
// process's wall clock runs LOR_TEST_UHR_VERSATZ_S seconds off, as on a workstation whose clock
// is set wrong. The monotonic clocks, and the times a file system stamps by itself, stay true.
#include <cstdlib>
#include <dlfcn.h>
#include <sys/time.h>
#include <time.h>

namespace {

time_t versatz()
{
    static const time_t sekunden = [] {
        const char* wert = std::getenv("LOR_TEST_UHR_VERSATZ_S");
        return wert ? static_cast<time_t>(std::strtol(wert, nullptr, 10)) : time_t(0);
    }();
    return sekunden;
}

using ClockGettime = int (*)(clockid_t, struct timespec*);

ClockGettime echteUhr()
{
    static const auto echt = reinterpret_cast<ClockGettime>(::dlsym(RTLD_NEXT, "clock_gettime"));
    return echt;
}

} // namespace

extern "C" {

int clock_gettime(clockid_t uhr, struct timespec* zeit)
{
    const int r = echteUhr()(uhr, zeit);
    if (r == 0 && (uhr == CLOCK_REALTIME || uhr == CLOCK_REALTIME_COARSE))
        zeit->tv_sec += versatz();
    return r;
}

int gettimeofday(struct timeval* zeit, void* /*zone*/)
{
    struct timespec t {};
    const int r = clock_gettime(CLOCK_REALTIME, &t);
    if (r == 0 && zeit) {
        zeit->tv_sec = t.tv_sec;
        zeit->tv_usec = t.tv_nsec / 1000;
    }
    return r;
}

time_t time(time_t* zeit)
{
    struct timespec t {};
    clock_gettime(CLOCK_REALTIME, &t);
    if (zeit)
        *zeit = t.tv_sec;
    return t.tv_sec;
}

} // extern "C"
