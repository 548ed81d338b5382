#pragma once

class DesktopShell;
struct RunWindow;

// Joins the desktop shell, the run's application and the game: the exit question, links,
// the house videos and the application's quit, background and render callbacks. In a
// window the player answers the shell; headless its scripts do.
void wireShell(DesktopShell& shell, RunWindow& run);
// After the run: nothing keeps pointing at the shell or the window's link opener.
void unwireShell();
