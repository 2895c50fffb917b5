// Where the game's files are: layouts, sprites, sounds. Resources are named by path without
// extension ("s7/road", "common/hand"), as scripts load them.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace derrick {

void setAssetsDir(std::filesystem::path dir);
const std::filesystem::path& assetsDir();
// Finds the assets beside the executable (installed), or in the source tree it was built
// from; empty when neither has them.
std::filesystem::path locateAssets(const std::filesystem::path& executable);

// Why a resource or prefab name cannot name a file of the assets folder (empty when it
// can): names are relative paths inside their folder, so an absolute path, a ".." part or
// a backslash could reach files outside it.
std::string unsafeResourceName(std::string_view name);

// The image file of a sprite resource (.svg, then .png), if it exists.
std::optional<std::filesystem::path> findImage(std::string_view resource);
// The audio file of a sound clip (.ogg, then .wav), if it exists.
std::optional<std::filesystem::path> findSound(std::string_view resource);

}  // namespace derrick
