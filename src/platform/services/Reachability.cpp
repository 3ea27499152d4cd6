#include "platform/services/Reachability.h"

// A browser shows no interfaces: there the front-end installs a probe of its own (the page's
// online flag), and without one the network counts as unreachable.
#ifndef __EMSCRIPTEN__
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#endif

namespace tb {

bool Reachability::hasUpInterface() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool found = false;
    for (ifaddrs* a = list; a && !found; a = a->ifa_next) {
        if (!a->ifa_addr) continue;
        const int family = a->ifa_addr->sa_family;
        const unsigned flags = a->ifa_flags;
        found = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) &&
                (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return found;
#endif
}

}  // namespace tb
