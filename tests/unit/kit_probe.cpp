// The message probe of the kit tests, known to layouts by type name.
#include "kit_fixture.h"
#include "platform/layout.h"

namespace derrick::kittest {
DERRICK_COMPONENT(Probe);
}
