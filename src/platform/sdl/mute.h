// The M key's mute, kept in stored settings so the game starts as quiet as it was left.
#pragma once

namespace derrick {

class AudioDevice;
class Settings;

inline constexpr const char* kMutedKey = "Muted";

// Applies the stored choice to the device; returns it.
bool applyStoredMute(const Settings& settings, AudioDevice& audio);
// Flips it, stores it (written at once) and applies it; returns the new state.
bool toggleMute(Settings& settings, AudioDevice& audio);

}  // namespace derrick
