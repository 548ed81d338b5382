/*
 * Drives an edit box by the routes that input takes: taps, direct calls to TextInput, and SDL
 * events put through the translator. A tap or openKeyboard() starts editing, after which committed
 * text is stored in the box and a composition is only displayed. A recording delegate shows which
 * of these steps are reported and in what order. TextInput is a single shared object, so text
 * reaches the box only while it is being edited.
 */
#include "engine/widgets/EditBox.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/backends/sdl/SdlEventTranslator.h"
#include "engine/core/Scene.h"
#include "engine/input/TextInput.h"
#include "support/WidgetTestSupport.h"

using namespace eng;

namespace {

// Turns each callback into a string, so that one vector comparison checks the order of the events
// and the text they carry.
struct Recorder : EditBoxDelegate {
    std::vector<std::string> events;
    void editBoxEditingDidBegin(EditBox*) override { events.push_back("begin"); }
    void editBoxEditingDidEnd(EditBox* b) override { events.push_back("end " + b->getText()); }
    void editBoxTextChanged(EditBox*, const std::string& t) override { events.push_back("changed " + t); }
    void editBoxReturn(EditBox*) override { events.push_back("return"); }
};

}  // namespace

class EditBoxTest : public WidgetTest {
protected:
    // The tests rely on this place and limit: a tap at (200, 100) hits the box, one at (20, 20)
    // misses it, and ten characters fill it.
    EditBox* makeBox(Scene* scene) {
        EditBox* box = EditBox::create({150, 30}, Scale9Sprite::create("nine.png"));
        box->setPosition(200, 100);
        box->setMaxLength(10);
        box->setPlaceHolder("Tap Here");
        scene->addChild(box);
        return box;
    }
};

TEST_F(EditBoxTest, TypedTextGoesThroughTheLimitsAndBackspaceTakesWholeCharacters) {
    Scene* scene = Scene::create();
    runScene(scene);
    EditBox* box = makeBox(scene);
    EXPECT_EQ(box->getDisplayedText(), "Tap Here");
    tap({200, 100});
    ASSERT_TRUE(box->isEditing());
    TextInput& in = TextInput::getInstance();
    // The steps build on one another, so each expected text includes what the earlier ones left.
    // "Ana" and the emoji make four characters, so only six of the nine digits fit under the limit
    // of ten.
    struct Step {
        const char* what;
        std::string type;  // "\b" = backspace
        std::string text;
    } steps[] = {
        {"ascii", "Ana", "Ana"},
        {"accented",
         "\xC3\xAF"
         "s",
         "Ana\xC3\xAFs"},
        {"backspace on ascii", "\b", "Ana\xC3\xAF"},
        {"backspace on a two-byte letter", "\b", "Ana"},
        {"controls refused", "\t\x01", "Ana"},
        {"damaged refused", "\xC3", "Ana"},
        {"emoji counts one", "\xF0\x9F\x8E\xB1", "Ana\xF0\x9F\x8E\xB1"},
        {"limit of ten characters", "123456789",
         "Ana\xF0\x9F\x8E\xB1"
         "123456"},
        {"full", "x",
         "Ana\xF0\x9F\x8E\xB1"
         "123456"},
        {"backspace on the emoji after digits", "\b\b\b\b\b\b\b", "Ana"},
    };
    for (const Step& s : steps) {
        if (s.type == "\b") {
            in.deleteBackward();
        } else if (s.type.size() > 1 && s.type.find_first_not_of('\b') == std::string::npos) {
            // A string made up only of backspaces deletes once for each. The last step has seven:
            // six take the digits and the seventh takes the whole four-byte emoji.
            for (size_t i = 0; i < s.type.size(); ++i) in.deleteBackward();
        } else {
            in.insertText(s.type);
        }
        EXPECT_EQ(box->getText(), s.text) << s.what;
    }
}

TEST_F(EditBoxTest, DelegateHearsBeginChangesEndAndReturn) {
    Scene* scene = Scene::create();
    runScene(scene);
    EditBox* box = makeBox(scene);
    Recorder r;
    box->setDelegate(&r);
    box->openKeyboard();
    TextInput::getInstance().insertText("Jo");
    TextInput::getInstance().setComposition("\xE3\x81\x82");  // an input method still composing
    EXPECT_EQ(box->getDisplayedText(), "Jo\xE3\x81\x82");
    // The composition is displayed but is not part of the text, and the list of events below has
    // no entry for it.
    EXPECT_EQ(box->getText(), "Jo");
    TextInput::getInstance().insertText("\xE3\x81\x82");  // committed
    // Return ends the editing as well, and the delegate hears "end" before "return".
    TextInput::getInstance().keyboardReturn();
    EXPECT_FALSE(box->isEditing());
    EXPECT_FALSE(TextInput::getInstance().isActive());
    EXPECT_EQ(r.events, (std::vector<std::string>{"begin", "changed Jo", "changed Jo\xE3\x81\x82", "end Jo\xE3\x81\x82",
                                                  "return"}));
    // Typing after the end reaches nobody.
    TextInput::getInstance().insertText("x");
    EXPECT_EQ(box->getText(), "Jo\xE3\x81\x82");
    // A tap elsewhere ends editing too.
    r.events.clear();
    tap({200, 100});
    tap({20, 20});
    // Nothing was typed in this second round, so there is no "changed". Leaving by a tap gives
    // "end" without "return".
    EXPECT_EQ(r.events, (std::vector<std::string>{"begin", "end Jo\xE3\x81\x82"}));
}

TEST_F(EditBoxTest, InputMethodCompositionReachesTheBoxThroughTextInputAndTheSdlEvents) {
    Scene* scene = Scene::create();
    runScene(scene);
    EditBox* box = makeBox(scene);
    Recorder r;
    box->setDelegate(&r);
    SdlEventTranslator events;
    SDL_Event e{};
    e.type = SDL_TEXTEDITING;
    // The event holds its text in a fixed array, so the copy is bounded by the size of that array.
    std::snprintf(e.edit.text, sizeof e.edit.text, "%s", "\xE3\x81\x8B");
    // Nothing is attached yet: the composition reaches nobody.
    events.handle(e);
    EXPECT_EQ(box->getDisplayedText(), "Tap Here");

    box->openKeyboard();
    TextInput::getInstance().insertText("Jo");
    events.handle(e);
    EXPECT_EQ(box->getDisplayedText(), "Jo\xE3\x81\x8B");
    EXPECT_EQ(box->getText(), "Jo") << "a composition is not typed text yet";
    // The input method clears its composition before it commits.
    std::snprintf(e.edit.text, sizeof e.edit.text, "%s", "");
    // An empty editing event takes the composition off the display and leaves the typed "Jo"
    // alone.
    events.handle(e);
    EXPECT_EQ(box->getDisplayedText(), "Jo");
    SDL_Event commit{};
    commit.type = SDL_TEXTINPUT;
    std::snprintf(commit.text.text, sizeof commit.text.text, "%s", "\xE3\x81\x8B");
    events.handle(commit);
    EXPECT_EQ(box->getText(), "Jo\xE3\x81\x8B");
    // Only the two commits appear as changes; neither the composition nor its clearing is
    // reported.
    EXPECT_EQ(r.events, (std::vector<std::string>{"begin", "changed Jo", "changed Jo\xE3\x81\x8B"}));
    box->setDelegate(nullptr);  // the recorder dies before the scene ends the editing
}
