#include "app/recording_writer.h"

#include <algorithm>
#include <cstdio>

namespace derrick {

namespace {
// The runner reads no wait longer than an hour.
constexpr long kLongestWaitSeconds = 3600;
}  // namespace

std::string shortDecimal(double v) {
  char text[48];
  std::snprintf(text, sizeof text, "%.4f", v);
  std::string s = text;
  if (s.find('.') != std::string::npos) {
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
  }
  if (s == "-0") s = "0";
  return s;
}

RecordingWriter::RecordingWriter(int fps, Lines out)
    : fps_(std::max(1, fps)), out_(std::move(out)) {}

std::string RecordingWriter::point(WorldPoint p) {
  return shortDecimal(p.x) + " " + shortDecimal(p.y);
}

void RecordingWriter::frame(const PointerFrame& f) {
  ++frame_;
  if (f.backHeld && !backSince_) {
    settlePress();
    backSince_ = frame_;
  } else if (!f.backHeld && backSince_) {
    keyBack(*backSince_, frame_);
    backSince_.reset();
  }

  if (press_) {
    // Down one frame and up the next at the same point: a tap, as the runner plays it.
    if (f.wentUp && f.at && point(*f.at) == press_->at) {
      emit("tap at " + press_->at, press_->frame, 2);
      press_.reset();
      down_ = false;
      settleIdle();
      return;
    }
    settlePress();
  }

  if (f.wentDown) {
    if (f.at) {
      press_ = Press{frame_, point(*f.at)};
      down_ = true;
      at_ = press_->at;
    } else {
      note("a press here is left out: no camera showed the scene");
    }
  } else if (f.wentUp) {
    if (down_) {
      std::string p = f.at ? point(*f.at) : at_;
      emit(p == at_ ? "release" : "release at " + p, frame_, 1);
      down_ = false;
      at_ = p;
    }
  } else if (f.held && down_ && f.at) {
    std::string p = point(*f.at);
    if (p != at_) {
      emit("move to " + p, frame_, 1);
      at_ = p;
    }
  }
  settleIdle();
}

void RecordingWriter::settlePress() {
  if (!press_) return;
  emit("press at " + press_->at, press_->frame, 1);
  press_.reset();
}

// A second of nothing happening is written at once, so a kill loses at most that.
void RecordingWriter::settleIdle() {
  if (!press_ && !backSince_ && frame_ - script_ >= fps_) waitFrames(frame_ - script_);
}

void RecordingWriter::emit(const std::string& command, long firstFrame, long frames) {
  long gap = (firstFrame - 1) - script_;
  if (gap > 0) {
    waitFrames(gap);
  } else if (gap < 0) {
    // Only the back key and the pointer changing in one frame get here: the runner gives
    // each its own frames.
    out_("# the next line plays " + std::to_string(-gap) + (gap == -1 ? " frame" : " frames") +
         " later than it happened");
  }
  out_(command);
  script_ = std::max(script_, firstFrame - 1) + frames;
}

void RecordingWriter::waitFrames(long n) {
  while (n > 0) {
    long chunk = std::min(n, kLongestWaitSeconds * fps_);
    out_("wait " + shortDecimal(static_cast<double>(chunk) / fps_));
    script_ += chunk;
    n -= chunk;
  }
}

// Held from frame `from` and let go on frame `until`: the runner holds it that many frames,
// then lets it go in one more.
void RecordingWriter::keyBack(long from, long until) {
  long held = std::max(1L, until - from);
  emit(held == 1 ? std::string("key back")
                 : "key back " + shortDecimal(static_cast<double>(held) / fps_),
       from, held + 1);
}

void RecordingWriter::note(const std::string& text) {
  if (!press_ && !backSince_ && frame_ > script_) waitFrames(frame_ - script_);
  out_("# " + text);
}

void RecordingWriter::end() {
  settlePress();
  if (backSince_) {
    keyBack(*backSince_, frame_ + 1);
    backSince_.reset();
  }
  if (frame_ > script_) waitFrames(frame_ - script_);
}

}  // namespace derrick
