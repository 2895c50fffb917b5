#include "app/network.h"

#ifdef __EMSCRIPTEN__
#include "platform/sdl/page.h"
#else
#include <ifaddrs.h>
#include <net/if.h>
#endif

namespace derrick {

#ifdef __EMSCRIPTEN__

// A page sees no interfaces; the browser knows whether it is online.
bool networkReachable() { return page::online(); }

#else

bool networkReachable() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool up = false;
  for (ifaddrs* i = list; i && !up; i = i->ifa_next)
    if (i->ifa_addr && (i->ifa_flags & IFF_UP) && (i->ifa_flags & IFF_RUNNING) &&
        !(i->ifa_flags & IFF_LOOPBACK))
      up = true;
  freeifaddrs(list);
  return up;
}

#endif

}  // namespace derrick
