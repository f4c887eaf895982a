#pragma once

#include <SDL.h>

#include <string>

namespace platform {

/// Writes a surface of RGBA32 pixels as a PNG file, the same pixels losslessly. On the desktop
/// the file is made for speed: rows unfiltered, light compression, the picture's bands
/// compressed side by side on threads of their own. A screenshot is written while the player or
/// a test waits, and a few more kilobytes cost less than a thorough compression of a whole
/// frame. Returns false (and an error) on failure, leaving no file behind.
bool WritePng(const SDL_Surface& rgba, const std::string& path, std::string& error);

}  // namespace platform
