// In a web page, SVG art is drawn by the browser's own SVG decoder, one picture at a time
// between the page's other work, and comes back a frame or more later: the game hands over
// a document and its size, asks each frame whether it is drawn, and takes the pixels once
// it is. Off a page (the desktop, the browser build under node) nothing is handed over.
#pragma once

#include <string_view>

namespace derrick::page {

// A ticket for the document (whose root tag gives its size, as svgBand makes it) drawn at
// width x height; 0 where there is no page.
int startArt(std::string_view document, int width, int height);

enum class ArtState { drawing, drawn, failed };
ArtState artState(int ticket);

// The drawn pixels as straight RGBA, width * 4 bytes a row, into `pixels`; the ticket is
// then spent. False when it was not drawn.
bool takeArt(int ticket, void* pixels);

// The ticket is not wanted any more (the scene it was for has gone).
void dropArt(int ticket);

}  // namespace derrick::page
