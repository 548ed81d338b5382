#include "engine/backends/sdl/SdlEventTranslator.h"

#include <SDL.h>

#include "engine/core/Director.h"
#include "engine/input/InputFeed.h"

namespace eng {
namespace {
InputFeed& feed() { return InputFeed::getInstance(); }
}  // namespace

void SdlEventTranslator::setWindowSize(int windowW, int windowH, int pixelW, int pixelH) {
    windowW_ = windowW > 0 ? windowW : 1;
    windowH_ = windowH > 0 ? windowH : 1;
    toPixelX_ = static_cast<float>(pixelW) / static_cast<float>(windowW_);
    toPixelY_ = static_cast<float>(pixelH) / static_cast<float>(windowH_);
}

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
                float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                feed().wheel(windowPoint(static_cast<float>(e.wheel.mouseX), static_cast<float>(e.wheel.mouseY)),
                                     Vec2(e.wheel.preciseX, e.wheel.preciseY) * flip);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID && mouseDown_) {
                mouseDown_ = false;
                feed().touchEnded(0, windowPoint(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            Vec2 p = windowPoint(e.tfinger.x * static_cast<float>(windowW_), e.tfinger.y * static_cast<float>(windowH_));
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
            switch (e.key.keysym.sym) {
                case SDLK_ESCAPE:
                case SDLK_AC_BACK:
                    if (!e.key.repeat) feed().back();
                    break;
                case SDLK_MENU:
                    if (!e.key.repeat) feed().menu();
                    break;
                case SDLK_F11:
                    if (!e.key.repeat && onToggleFullscreen) onToggleFullscreen();
                    break;
                case SDLK_BACKSPACE: feed().deleteBackward(); break;
                case SDLK_RETURN:
                case SDLK_KP_ENTER: feed().keyboardReturn(); break;
                default: break;
            }
            break;
        case SDL_TEXTINPUT: feed().insertText(e.text.text); break;
        case SDL_TEXTEDITING: feed().setComposition(e.edit.text); break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    if (onResize) onResize(e.window.data1, e.window.data2);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    if (!minimized_) {
                        minimized_ = true;
                        feed().cancelTouches();
                        feed().background();
                    }
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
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
