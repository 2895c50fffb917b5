/*
 * Fades the picture img by running fadePicture as a sequence; configure has to fill img before
 * start or fadeOut uses it.
 */
#include "kit/image_fade_in_out.h"

#include "kit/image_fade.h"
#include "platform/component_registry.h"
#include "platform/layout_fields.h"

namespace derrick {

DERRICK_COMPONENT(ImageFadeInOut);

void ImageFadeInOut::configure(FieldReader& f) { f.readRef("img", img); }

void ImageFadeInOut::start() { startSequence(fadePicture(img, true)); }

void ImageFadeInOut::fadeOut() { startSequence(fadePicture(img, false)); }

}  // namespace derrick
