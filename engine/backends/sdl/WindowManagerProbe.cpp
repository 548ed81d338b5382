/*
 * Asks the X server for the property by which a window manager announces itself, and answers true
 * wherever that question does not apply, such as on another video system.
 */
#include "engine/backends/sdl/WindowManagerProbe.h"

#include <SDL.h>
#include <SDL_syswm.h>

#ifdef PELORA_HAVE_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace eng {

bool hasWindowManager(SDL_Window* window) {
#ifdef PELORA_HAVE_X11
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
    Display* display = info.info.x11.display;
    // A manager that follows the desktop standards names itself on the root window.
    Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    // The True above asks for the atom only if it already exists, so None means that no program on
    // this server has used the name yet.
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long items = 0, left = 0;
    unsigned char* data = nullptr;
    int rc = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type, &format,
                                &items, &left, &data);
    const bool found = rc == Success && type == XA_WINDOW && items == 1;
    if (data) XFree(data);
    return found;
#else
    (void)window;
    return true;
#endif
}

}  // namespace eng
