// The message probe of the kit tests, known to layouts by type name.
#include "kit_fixture.h"
#include "platform/component_registry.h"

namespace derrick::kittest {
DERRICK_COMPONENT(Probe);
}
