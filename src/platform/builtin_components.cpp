// The engine's own component types, by the names layouts use.
#include "platform/audio.h"
#include "platform/camera.h"
#include "platform/component_registry.h"
#include "platform/particles.h"
#include "platform/physics.h"
#include "platform/sprite.h"

namespace derrick {

DERRICK_COMPONENT(Sprite);
DERRICK_COMPONENT(Text);
DERRICK_COMPONENT(Camera);
DERRICK_COMPONENT(BoxCollider);
DERRICK_COMPONENT(Rigidbody);
DERRICK_COMPONENT(SoundSource);
DERRICK_COMPONENT(ParticleEffect);
DERRICK_COMPONENT(Animator);

}  // namespace derrick
