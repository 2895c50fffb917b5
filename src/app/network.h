// Network reachability: whether the machine has an interface that is up and not loopback.
#pragma once

namespace derrick {

bool networkReachable();

}  // namespace derrick
