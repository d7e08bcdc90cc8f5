#pragma once

namespace Velmora::Platform {

// The moments at which the player may be leaving the app, told to every started behaviour
// (Behaviour::OnAppLeave) so that nothing done in this visit is lost. Any of them may come
// more than once; a phone may end the app while it is in the background without a word.
enum class AppLeave {
    Quit,        // the run ends in order: the window closed, the platform ends the app, the run is over
    Background,  // the platform sends the app to the background (on a phone, often its end)
    FocusLost,   // the window lost the keyboard and pointer focus (heard once per loss)
};

}  // namespace Velmora::Platform
