#include "app/network.h"

#include <ifaddrs.h>
#include <net/if.h>

namespace derrick {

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

}  // namespace derrick
