#include "platform/sequence.h"

#include <typeinfo>

#include "platform/clock.h"
#include "platform/faults.h"
#include "platform/object_missing.h"

namespace derrick {

void Sequence::promise_type::unhandled_exception() {
  failed = true;
  try {
    throw;
  } catch (const ObjectMissing&) {
    // A missing object ends the sequence, as it ends any operation.
  } catch (const std::exception& e) {
    reportFault("a timed sequence threw " + componentTypeName(typeid(e)) + ": " + e.what());
  } catch (...) {
    reportFault("a timed sequence threw something that is not a std::exception");
  }
}

bool Sequence::due(double now, uint64_t frame) const {
  if (done()) return false;
  const promise_type& p = handle_.promise();
  // A tiny tolerance so that six waits of 1/60 s add up to 0.1 s as a player would expect.
  return frame >= p.notBefore && now + 1e-7 >= p.resumeAt;
}

void Sequence::resume() {
  if (!done()) handle_.resume();
}

void Wait::await_suspend(Sequence::Handle h) const noexcept {
  const Clock& c = clock();
  h.promise().resumeAt = c.time + seconds;
  h.promise().notBefore = c.frame + 1;
}

}  // namespace derrick
