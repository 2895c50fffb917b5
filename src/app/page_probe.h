// What a test of the web page may ask the running game, as a play script would see it:
// the scene that is up, the game time, an object's scale and where an object's point lies on the scene frame. Only the
// browser build has a page to ask from; elsewhere this does nothing.
#pragma once

namespace derrick {

class Engine;

// The engine the page's questions are about (it lives as long as the page).
void setPageProbe(Engine* engine);

}  // namespace derrick
