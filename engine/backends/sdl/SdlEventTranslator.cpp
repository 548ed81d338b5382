/*
 * Each SDL event enters through handle(), which sorts it by type, turns its coordinates, ids and
 * key codes into the engine's, and hands the result to the InputFeed or to one of the owner's
 * callbacks. Two tables last between events: fingers_ gives SDL's finger ids small touch numbers,
 * and pads_ holds the opened controllers with the direction each left stick holds. Two flags let a
 * mouse release or a return to the foreground through only when its beginning was seen.
 * setWindowSize() has to be called whenever the window changes, because the scale it stores goes
 * into every pointer position.
 */
#include "engine/backends/sdl/SdlEventTranslator.h"

#include <SDL.h>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/input/InputFeed.h"
#include "engine/input/TextInput.h"

namespace eng {
namespace {
InputFeed& feed() { return InputFeed::getInstance(); }
}  // namespace

// The handles in pads_ are plain pointers, so nothing else here would close them.
SdlEventTranslator::~SdlEventTranslator() { closePads(); }

// Emptying the list makes a second call harmless: the owner can call this before SDL shuts down,
// and the destructor then finds nothing left to close. The feed is told nothing.
void SdlEventTranslator::closePads() {
    for (Pad& pad : pads_) SDL_GameControllerClose(pad.controller);
    pads_.clear();
}

// The range tests need SDL's codes and the engine's KeyCode values to run in the same sequence
// inside each group: SDLK_c is 2 past SDLK_a, so it gives KeyCode::A + 2.
KeyCode SdlEventTranslator::keyCodeFor(int sdlKey) {
    if (sdlKey >= SDLK_a && sdlKey <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sdlKey - SDLK_a));
    if (sdlKey >= SDLK_0 && sdlKey <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Num0) + (sdlKey - SDLK_0));
    // SDL orders the keypad 1 to 9 and then 0, so keypad 0 falls outside this range and has its
    // own case below. Keypad 5 gives Num1 + 4, the same code as the 5 of the top row.
    if (sdlKey >= SDLK_KP_1 && sdlKey <= SDLK_KP_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Num1) + (sdlKey - SDLK_KP_1));
    if (sdlKey >= SDLK_F1 && sdlKey <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sdlKey - SDLK_F1));
    switch (sdlKey) {
        case SDLK_KP_0: return KeyCode::Num0;
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_AC_BACK: return KeyCode::Back;
        case SDLK_MENU: return KeyCode::Menu;
        case SDLK_RETURN:
        case SDLK_RETURN2:
        case SDLK_KP_ENTER: return KeyCode::Enter;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_LEFT: return KeyCode::Left;
        case SDLK_RIGHT: return KeyCode::Right;
        case SDLK_UP: return KeyCode::Up;
        case SDLK_DOWN: return KeyCode::Down;
        // On a US keyboard plus is Shift with the = key, and SDL's key code does not change with
        // Shift, so the = key has to count as plus.
        case SDLK_PLUS:
        case SDLK_EQUALS:
        case SDLK_KP_PLUS: return KeyCode::Plus;
        case SDLK_MINUS:
        case SDLK_KP_MINUS: return KeyCode::Minus;
        default: return KeyCode::Unknown;
    }
}

// Writes to out only when it answers true; out may be null when just the answer matters.
bool SdlEventTranslator::padButtonFor(int sdlButton, PadButton* out) {
    PadButton b;
    switch (sdlButton) {
        case SDL_CONTROLLER_BUTTON_A: b = PadButton::A; break;
        case SDL_CONTROLLER_BUTTON_B: b = PadButton::B; break;
        case SDL_CONTROLLER_BUTTON_X: b = PadButton::X; break;
        case SDL_CONTROLLER_BUTTON_Y: b = PadButton::Y; break;
        case SDL_CONTROLLER_BUTTON_BACK: b = PadButton::Back; break;
        case SDL_CONTROLLER_BUTTON_GUIDE: b = PadButton::Guide; break;
        case SDL_CONTROLLER_BUTTON_START: b = PadButton::Start; break;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: b = PadButton::LeftStick; break;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: b = PadButton::RightStick; break;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: b = PadButton::LeftShoulder; break;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: b = PadButton::RightShoulder; break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: b = PadButton::DPadUp; break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: b = PadButton::DPadDown; break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: b = PadButton::DPadLeft; break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: b = PadButton::DPadRight; break;
        default: return false;
    }
    if (out) *out = b;
    return true;
}

// The pointer goes into the vector, so it holds only until a pad is added or removed.
SdlEventTranslator::Pad* SdlEventTranslator::padWithId(int id) {
    for (Pad& pad : pads_)
        if (pad.id == id) return &pad;
    return nullptr;
}

void SdlEventTranslator::padAdded(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    // SDL reports the pads present at start and each one plugged in later alike; one it
    // reports twice is opened once.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // A negative id is SDL's answer for an index that no longer names a device.
    if (id < 0 || padWithId(id)) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        log("SdlEventTranslator: cannot open the game controller %d: %s", deviceIndex, SDL_GetError());
        return;
    }
    const char* name = SDL_GameControllerName(controller);
    log("SdlEventTranslator: game controller %d plugged in (%s)", id, name ? name : "no name");
    // The pad joins the list before the feed hears of it, so openPadCount() already includes it by
    // then.
    pads_.push_back({id, controller});
    feed().input(InputEvent::padAdded(id));
}

void SdlEventTranslator::padRemoved(int id) {
    Pad* pad = padWithId(id);
    if (!pad) return;
    SDL_GameControllerClose(pad->controller);
    // pad points into the vector, so subtracting data() gives its index. After the erase it no
    // longer stands for this controller, which is why the lines below use id.
    pads_.erase(pads_.begin() + (pad - pads_.data()));
    log("SdlEventTranslator: game controller %d pulled out", id);
    feed().input(InputEvent::padRemoved(id));
}

// The stick is a d-pad: a direction is pressed when the stick goes past kStickPress and let
// go when it comes back inside kStickRelease, so a stick resting near the edge does not
// chatter.
void SdlEventTranslator::stickMoved(Pad& pad, bool horizontal, int value) {
    int& held = horizontal ? pad.stickX : pad.stickY;
    // Between the two limits no branch matches and the held direction stays. Moved to 17000 the
    // stick presses right, at 12000 it still holds it, and at 7900 it lets go. A jump straight to
    // -17000 turns 1 into -1 in one step.
    int now = held;
    if (value >= kStickPress) now = 1;
    else if (value <= -kStickPress) now = -1;
    else if (value > -kStickRelease && value < kStickRelease) now = 0;
    if (now == held) return;
    // SDL's y axis grows downwards.
    auto button = [horizontal](int dir) {
        if (horizontal) return dir > 0 ? PadButton::DPadRight : PadButton::DPadLeft;
        return dir > 0 ? PadButton::DPadDown : PadButton::DPadUp;
    };
    const int id = pad.id;
    // The old direction is released before the new one is pressed, so a swing from left to right
    // does not leave the stick holding both.
    if (held != 0) feed().input(InputEvent::padReleased(id, button(held)));
    held = now;
    if (now != 0) feed().input(InputEvent::padPressed(id, button(now)));
}

// The order of the tests decides who gets a key: first the window's own shortcuts, then an edit
// box in use, then the input handlers.
void SdlEventTranslator::handleKey(const SDL_Event& e) {
    const SDL_Keycode sym = e.key.keysym.sym;
    const bool down = e.type == SDL_KEYDOWN;
    if (sym == SDLK_F11) {
        // Repeats are skipped so that holding the key toggles once. The release is swallowed too,
        // so the input handlers see neither half.
        if (down && !e.key.repeat && onToggleFullscreen) onToggleFullscreen();
        return;
    }
    // Before the edit box's keys: it quits while a name is being typed too.
    if (sym == SDLK_q && (e.key.keysym.mod & KMOD_CTRL) && !(e.key.keysym.mod & (KMOD_ALT | KMOD_GUI))) {
        // Ctrl together with Alt does not get here: AltGr can arrive as that pair, and on a German
        // keyboard AltGr+Q types @.
        if (down && !e.key.repeat && onQuitKey) onQuitKey();
        return;
    }
    const KeyCode key = keyCodeFor(sym);
    if (TextInput::getInstance().isActive() && key != KeyCode::Escape) {
        // The keys of an edit box; letters arrive as text.
        if (!down) return;
        // Repeats are not filtered here, so holding Backspace goes on deleting.
        if (key == KeyCode::Backspace) feed().deleteBackward();
        if (key == KeyCode::Enter) feed().keyboardReturn();
        return;
    }
    if (key == KeyCode::Unknown) return;
    if (down) {
        feed().input(InputEvent::keyPressed(key, e.key.repeat != 0, (e.key.keysym.mod & KMOD_SHIFT) != 0));
    } else {
        feed().input(InputEvent::keyReleased(key));
    }
}

// Sizes below 1 are raised to 1 to keep the divisions defined. A window of 1136 x 640 with a
// drawable of 2272 x 1280 gives a factor of 2, so the mouse at (100, 50) is pixel (200, 100).
void SdlEventTranslator::setWindowSize(int windowW, int windowH, int pixelW, int pixelH) {
    windowW_ = windowW > 0 ? windowW : 1;
    windowH_ = windowH > 0 ? windowH : 1;
    toPixelX_ = static_cast<float>(pixelW) / static_cast<float>(windowW_);
    toPixelY_ = static_cast<float>(pixelH) / static_cast<float>(windowH_);
}

// The id is the slot's index + 1, which leaves 0 to the mouse; a free slot holds -1. Free slots
// are used before the list grows: with fingers 70 and 80 down as touches 1 and 2, lifting 70 lets
// the next finger become touch 1 while 80 stays 2. An unknown finger gives -1 unless create is
// set.
int SdlEventTranslator::touchIdForFinger(int64_t finger, bool create) {
    for (size_t i = 0; i < fingers_.size(); ++i) {
        if (fingers_[i] == finger) return static_cast<int>(i) + 1;
    }
    if (!create) return -1;
    for (size_t i = 0; i < fingers_.size(); ++i) {
        if (fingers_[i] == -1) {
            fingers_[i] = finger;
            return static_cast<int>(i) + 1;
        }
    }
    fingers_.push_back(finger);
    return static_cast<int>(fingers_.size());
}

// The slot is emptied, not erased, since erasing would renumber the fingers still down.
void SdlEventTranslator::releaseFinger(int64_t finger) {
    int id = touchIdForFinger(finger, false);
    if (id > 0) fingers_[static_cast<size_t>(id - 1)] = -1;
}

void SdlEventTranslator::handle(const SDL_Event& e) {
    Director* d = Director::getInstance();
    auto windowPoint = [&](float x, float y) { return d->convertToGL({x * toPixelX_, y * toPixelY_}); };
    if ((e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_FINGERDOWN || e.type == SDL_KEYDOWN) && onGesture) onGesture();
    switch (e.type) {
        case SDL_QUIT:
            if (onQuit) onQuit();
            break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL can also report a finger as a made-up mouse. Those events are dropped, or one
            // touch would arrive twice, as touch 0 and under its own id.
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                mouseDown_ = true;
                feed().touchBegan(0, windowPoint(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            }
            break;
        case SDL_MOUSEMOTION:
            if (mouseDown_ && e.motion.which != SDL_TOUCH_MOUSEID) {
                feed().touchMoved(0, windowPoint(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            }
            break;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which != SDL_TOUCH_MOUSEID) {
                // SDL marks the wheel's values as flipped under natural scrolling; the factor
                // turns them back, so 1.5 becomes -1.5.
                float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                feed().wheel(windowPoint(static_cast<float>(e.wheel.mouseX), static_cast<float>(e.wheel.mouseY)),
                             Vec2(e.wheel.preciseX, e.wheel.preciseY) * flip);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            // Losing the focus clears mouseDown_, so a button let go after that ends no touch
            // here.
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID && mouseDown_) {
                mouseDown_ = false;
                feed().touchEnded(0, windowPoint(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives finger positions as fractions of the window, so they first become window
            // coordinates: 0.5 across a width of 1136 is 568.
            Vec2 p =
                windowPoint(e.tfinger.x * static_cast<float>(windowW_), e.tfinger.y * static_cast<float>(windowH_));
            // Only a press may claim a slot; a motion or lift of a finger not known here gets -1
            // and is dropped.
            int id = touchIdForFinger(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) break;
            if (e.type == SDL_FINGERDOWN) {
                feed().touchBegan(id, p);
            } else if (e.type == SDL_FINGERMOTION) {
                feed().touchMoved(id, p);
            } else {
                feed().touchEnded(id, p);
                releaseFinger(e.tfinger.fingerId);
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: handleKey(e); break;
        // For an added device the event carries an index into SDL's device list, but for a
        // removal, a button or an axis it carries the instance id, which is what pads_ is searched
        // by.
        case SDL_CONTROLLERDEVICEADDED: padAdded(e.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: padRemoved(e.cdevice.which); break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            PadButton button;
            if (!padWithId(e.cbutton.which) || !padButtonFor(e.cbutton.button, &button)) break;
            feed().input(e.type == SDL_CONTROLLERBUTTONDOWN ? InputEvent::padPressed(e.cbutton.which, button)
                                                            : InputEvent::padReleased(e.cbutton.which, button));
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            Pad* pad = padWithId(e.caxis.which);
            if (!pad) break;
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stickMoved(*pad, true, e.caxis.value);
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) stickMoved(*pad, false, e.caxis.value);
            break;
        }
        case SDL_TEXTINPUT: feed().insertText(e.text.text); break;
        case SDL_TEXTEDITING: feed().setComposition(e.edit.text); break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                // SDL sends this one both when the user resizes the window and when the program
                // does, so it covers either case.
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    if (onResize) onResize(e.window.data1, e.window.data2);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    // One change can bring several of these events; the flag turns them into a
                    // single background() and a single foreground(). Touches are cancelled first,
                    // so none is still down when the feed goes to the background.
                    if (!minimized_) {
                        minimized_ = true;
                        feed().cancelTouches();
                        feed().background();
                    }
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    // The SHOWN event of a newly opened window finds the flag unset and reports
                    // nothing.
                    if (minimized_) {
                        minimized_ = false;
                        feed().foreground();
                    }
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    mouseDown_ = false;
                    feed().focusLost();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: feed().focusGained(); break;
                default: break;
            }
            break;
        // Only a lost device loses the textures; a targets reset loses what was drawn into
        // render targets, which are drawn again every frame.
        case SDL_RENDER_DEVICE_RESET:
            if (onRenderReset) onRenderReset();
            break;
        default: break;
    }
}

}  // namespace eng
