// In a web page, a sound clip is decoded by the browser's own decoder, off the page's
// thread, to the mixer's rate and channels: the game asks for a file, sees each frame
// whether it is done, and takes the samples once it is. Off a page (the desktop, the
// browser build under node) nothing is asked of a browser.
#pragma once

#include <cstddef>
#include <string>

namespace derrick::page {

// A ticket for the file decoded to 16-bit samples, `channels` of them interleaved,
// `rate` frames a second; 0 where there is no page.
int startSoundDecode(const std::string& file, int rate, int channels);

enum class SoundState { decoding, ready, failed };
SoundState soundState(int ticket);

// Bytes of the decoded samples (once ready).
size_t soundBytes(int ticket);

// The samples into `into` (soundBytes() of room); the ticket is then spent.
bool takeSound(int ticket, void* into);

// The ticket is not wanted any more.
void dropSound(int ticket);

}  // namespace derrick::page
