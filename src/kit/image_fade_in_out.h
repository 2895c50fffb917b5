// A picture (the frame sprite `img`, set in the layout) that fades in over one second at
// its start.
#pragma once

#include "kit/script.h"

namespace derrick {

class ImageFadeInOut : public Script {
 public:
  ObjectId img;

  void start() override;
  void configure(FieldReader& f) override;
  // The fade the other way, from full to nothing; its start does not use it.
  void fadeOut();
};

}  // namespace derrick
