// The web page the game runs in, when it is built for the browser and runs in one; on the
// desktop (and in the browser build run by node on the command line) there is no page, and
// these do nothing.
//
// In a page the browser owns the frame loop: the game hands it one pass of its loop and
// returns, and the pass is called once a frame from then on.
#pragma once

#include <functional>

namespace derrick::page {

// True only in a browser's page.
bool inPage();

// Hands the loop to the browser. `pass` runs once a frame until it returns false; an
// exception from it stops the game with its message on the page.
void runFrameLoop(std::function<bool()> pass);

// The page's own code is told when the first frame is on the screen (the loading notice
// goes, the start-up time is taken).
void firstFrameShown();

// The settings folder is copied to the browser's storage, one copy at a time; a change
// made while one is under way is copied after it.
void persistSettings();

// Whether the browser believes it is online.
bool online();

// A page downloads the sounds after what the first frame needs, while the game already
// plays, and says when they have arrived: true once after that.
bool filesArrived();

}  // namespace derrick::page
