// In a web page, SVG art is read by the browser's own SVG decoder, one document at a time
// between the page's other work, and is ready a frame or more later: the game hands over a
// document and its size, asks each frame whether it is ready, and has the browser draw it
// straight into a texture once it is (the pixels never pass through the game's memory, nor
// the page's heap of scripts, which would have to be swept). Off a page (the desktop, the
// browser build under node) nothing is handed over.
#pragma once

#include <string_view>

namespace derrick::page {

// A ticket for the document (whose root tag gives its size, as svgBand makes it) drawn at
// width x height; 0 where there is no page.
int startArt(std::string_view document, int width, int height);

enum class ArtState { reading, ready, failed };
ArtState artState(int ticket);

// Draws the picture into the texture now bound to the page's GL context (RGBA, straight
// alpha), its top left corner at (x, y); the ticket is then spent. False when it was not
// ready.
bool uploadArt(int ticket, int x, int y);

// The picture's pixels as straight RGBA, width * 4 bytes a row, into `pixels` (the tests'
// way of seeing it); the ticket is then spent. False when it was not ready.
bool takeArt(int ticket, void* pixels);

// The ticket is not wanted any more (the scene it was for has gone).
void dropArt(int ticket);

}  // namespace derrick::page
