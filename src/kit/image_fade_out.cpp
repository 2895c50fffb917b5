/*
 * Fades the picture img in when the component starts: the true passed to fadePicture selects the
 * climbing alpha.
 */
#include "kit/image_fade_out.h"

#include "kit/image_fade.h"
#include "platform/component_registry.h"
#include "platform/layout_fields.h"

namespace derrick {

DERRICK_COMPONENT(ImageFadeOut);

void ImageFadeOut::configure(FieldReader& f) { f.readRef("img", img); }

void ImageFadeOut::start() { startSequence(fadePicture(img, true)); }

}  // namespace derrick
