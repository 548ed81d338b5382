/*
 * Drives the avatar chooser and the name editor with taps and typed input, then checks the
 * widget's own state, the user data and the calls recorded in hud. Both fixtures store a value
 * first, open the layer with that same value and make hud its delegate, so hud.events shows
 * whether a change was announced and that it came before the close. Closing a layer takes time,
 * which is why step(0.5) follows a close before another layer is opened. Where a value has to
 * outlast the running session, restartData() comes before the last read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/TextInput.h"
#include "engine/render/Sprite.h"
#include "engine/text/Utf8.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/TableViewCell.h"
#include "home/ChangeAvatarLayer.h"
#include "home/InputNameLayer.h"
#include "home/ProfileLayer.h"
#include "screens/home/CollectionsTestSupport.h"
#include "ui/DialogTableView.h"
#include "ui/PromptLayer.h"
#include "ui/StrokeLabel.h"

namespace {

class ChangeAvatarLayerTest : public CollectionsTest {
protected:
    // The index goes in twice, as the stored avatar and as the layer's starting choice, so a test
    // can tell a choice still pending from one that was saved.
    ChangeAvatarLayer* openChooser(int current) {
        data()->setAvatarIndex(current);
        ChangeAvatarLayer* a = ChangeAvatarLayer::create(current);
        a->setDelegate(&hud);
        return open(a);
    }
    // The cells on show that carry the chosen mark.
    static std::vector<unsigned> marked(ChangeAvatarLayer* a) {
        // Results are avatar numbers, which count from one, while table cells count from zero: a
        // mark in cell 2 is reported as 3. A cell out of view comes back null and is skipped, so
        // the list covers just the visible part of the table. Returning a list lets a leftover
        // second mark show up in the comparison.
        std::vector<unsigned> out;
        for (unsigned i = 0; i < ChangeAvatarLayer::kAvatarCount; ++i) {
            eng::TableViewCell* cell = a->getTable()->cellAtIndex(i);
            if (cell && cell->getChildByTag(ChangeAvatarLayer::kSelectedTag)) out.push_back(i + 1);
        }
        return out;
    }
};

TEST_F(ChangeAvatarLayerTest, ATouchOnAnAvatarChoosesItAndOkSavesItAtOnce) {
    ChangeAvatarLayer* a = openChooser(1);
    EXPECT_EQ(marked(a), std::vector<unsigned>{1});
    eng::TableViewCell* third = a->getTable()->cellAtIndex(2);
    ASSERT_NE(third, nullptr);
    ASSERT_TRUE(tapNode(third->getChildByTag(ChangeAvatarLayer::kAvatarTag)));
    EXPECT_EQ(a->getChosenIndex(), 3);
    EXPECT_EQ(marked(a), std::vector<unsigned>{3});
    EXPECT_EQ(sounds.back(), "click.wav");
    EXPECT_EQ(data()->getAvatarIndex(), 1) << "nothing stored before OK";

    ASSERT_TRUE(tapNode(a->getOkItem()));
    // This tap comes before any time has passed, while the layer is still closing. The event list
    // below proves that it adds neither a second "changed" nor a second "closed".
    ASSERT_TRUE(tapNode(a->getOkItem()));
    step(0.5);
    EXPECT_FALSE(onScreen(a));
    EXPECT_EQ(data()->getAvatarIndex(), 3);
    EXPECT_EQ(hud.events, (std::vector<std::string>{"changed", "closed"}));
    restartData();
    EXPECT_EQ(data()->getAvatarIndex(), 3);
}

TEST_F(ChangeAvatarLayerTest, TheAvatarAlreadySetChangesNothingAndTellsNobody) {
    ChangeAvatarLayer* a = openChooser(7);
    // The choice moves away and comes back to the stored 7. OK therefore has to compare the final
    // choice with the stored one; merely noting that something was picked would report a change
    // here.
    a->chooseAvatar(2);
    a->chooseAvatar(7);
    ASSERT_TRUE(tapNode(a->getOkItem()));
    step(0.5);
    EXPECT_EQ(data()->getAvatarIndex(), 7);
    EXPECT_EQ(hud.events, std::vector<std::string>{"closed"});
}

TEST_F(ChangeAvatarLayerTest, TheLastAvatarsAreReachedByScrolling) {
    ChangeAvatarLayer* a = openChooser(1);
    DialogTableView* t = a->getTable();
    EXPECT_EQ(t->cellAtIndex(10), nullptr) << "four and a half avatars on show";
    // The far end of the scroll range brings the last cells into view. Cell 10 was null before, so
    // it has to be looked up again after the offset changes.
    t->setContentOffset(t->getMinContainerOffset());
    eng::TableViewCell* last = t->cellAtIndex(10);
    ASSERT_NE(last, nullptr);
    ASSERT_TRUE(tapNode(last->getChildByTag(ChangeAvatarLayer::kAvatarTag)));
    EXPECT_EQ(a->getChosenIndex(), 11);
}

class InputNameLayerTest : public CollectionsTest {
protected:
    // The name is saved before the layer opens, so a later restartData() starts from this name and
    // not from one left by an earlier case.
    InputNameLayer* openEditor(const std::string& stored) {
        data()->setUserName(stored);
        DataManager::sharedDataManager()->saveDatas();
        InputNameLayer* in = InputNameLayer::create(stored);
        in->setDelegate(&hud);
        return open(in, 1002);
    }
    // Typing goes through one shared TextInput, which hands it to its current delegate. The keys
    // reach the editor only while its box holds that role.
    static eng::TextInput& keys() { return eng::TextInput::getInstance(); }
    static void clearBox() {
        // Twenty presses are more than the names cleared this way need, the longest being "Old".
        // The extra presses fall on an empty box and must do no harm.
        for (int i = 0; i < 20; ++i) keys().deleteBackward();
    }
    std::vector<PromptLayer*> prompts() { return childrenOf<PromptLayer>(); }
};

TEST_F(InputNameLayerTest, TheKeyboardComesUpWithTheCurrentNameOrThePlaceHolder) {
    InputNameLayer* empty = openEditor("");
    EXPECT_TRUE(empty->getEdit()->isEditing());
    EXPECT_EQ(keys().getDelegate(), empty->getEdit());
    EXPECT_EQ(empty->getEdit()->getDisplayedText(), "Tap Here");
    EXPECT_EQ(empty->getEdit()->getMaxLength(), 10);
    // The first editor has to be gone before the second opens, because both use the same shared
    // keyboard.
    empty->closeLayer();
    step(0.5);

    InputNameLayer* named = openEditor("Maria");
    EXPECT_EQ(named->getEdit()->getText(), "Maria");
}

TEST_F(InputNameLayerTest, TypedTextCountsCharactersAndNeverSplitsOne) {
    // Each entry of typed is a separate insertText() call. At the limit a piece is cut between
    // characters: after nine letters, "日本" adds 日 as the tenth and loses 本. A control character is
    // dropped alone, so "a\tb" leaves "ab", whereas the lone lead byte \xC3 is refused without
    // spoiling the "ë" that follows.
    struct Case {
        const char* what;
        std::vector<std::string> typed;
        std::string text;
    } cases[] = {
        {"ten letters", {"abcdefghij", "k"}, "abcdefghij"},
        {"ten two-byte letters", {"éééééééééé", "é"}, "éééééééééé"},
        {"a wide character at the limit", {"abcdefghi", "日本"}, "abcdefghi日"},
        {"control characters are refused", {"a\tb", "\x07", "c"}, "abc"},
        {"a broken sequence is refused whole", {"Zo", "\xC3", "ë"}, "Zoë"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InputNameLayer* in = openEditor("");
        for (const std::string& t : c.typed) keys().insertText(t);
        EXPECT_EQ(in->getEdit()->getText(), c.text);
        EXPECT_TRUE(eng::utf8::isValid(in->getEdit()->getText()));
        // Counting code points agrees with the limit here because each accepted letter is a single
        // code point. It would not hold for decomposed letters or joined emoji, which have their
        // own test without this check.
        EXPECT_LE(eng::utf8::length(in->getEdit()->getText()), 10u);
        in->closeLayer();
        step(0.5);
    }
}

TEST_F(InputNameLayerTest, TheInputMethodComposesBeforeItTypesAndBackspaceTakesAWholeCharacter) {
    InputNameLayer* in = openEditor("");
    keys().insertText("Zoë");
    // Text being composed is displayed after the typed text but is no part of getText(), so a save
    // at this point would not include it.
    keys().setComposition("に");
    EXPECT_EQ(in->getEdit()->getText(), "Zoë") << "still being composed";
    EXPECT_EQ(in->getEdit()->getDisplayedText(), "Zoëに");
    // The composition is emptied before the final character is inserted; otherwise に would still
    // be displayed beside 日.
    keys().setComposition("");
    keys().insertText("日");
    EXPECT_EQ(in->getEdit()->getText(), "Zoë日");
    // The first press removes 日, three bytes in UTF-8, and the second removes ë, two bytes, so
    // "Zoë日" becomes "Zoë" and then "Zo".
    keys().deleteBackward();
    keys().deleteBackward();
    EXPECT_EQ(in->getEdit()->getText(), "Zo");
    keys().insertText("é");
    ASSERT_TRUE(tapNode(in->getOkItem()));
    // Read with no step() after the tap: OK stores the name at once, not when the closing ends.
    EXPECT_EQ(data()->getUserName(), "Zoé");
}

TEST_F(InputNameLayerTest, ABlankNameIsRefusedWithAPromptAndTheOldNameStays) {
    // Three spaces are refused just like an empty box, so testing the text for emptiness alone is
    // not enough.
    for (const char* blank : {"", "   "}) {
        SCOPED_TRACE(std::string("\"") + blank + "\"");
        hud.events.clear();
        InputNameLayer* in = openEditor("Old");
        clearBox();
        keys().insertText(blank);
        ASSERT_TRUE(tapNode(in->getOkItem()));
        std::vector<PromptLayer*> shown = prompts();
        ASSERT_EQ(shown.size(), 1u);
        // One level above the editor puts the prompt directly over the layer that raised it.
        EXPECT_EQ(shown[0]->getZOrder(), in->getZOrder() + 1);
        std::vector<std::string> texts = textsUnder(shown[0]);
        EXPECT_NE(std::find(texts.begin(), texts.end(), "User name can not be empty!"), texts.end());
        // The place holder is a single space while the prompt is up. "Tap Here" returns once the
        // prompt has closed, so the later check needs the step before it.
        EXPECT_EQ(in->getEdit()->getPlaceHolder(), " ");
        EXPECT_TRUE(onScreen(in)) << "the editor stays for another try";
        EXPECT_EQ(data()->getUserName(), "Old");
        EXPECT_TRUE(hud.events.empty());

        // The prompt must be gone before the next case, which again expects to find exactly one.
        shown[0]->closeLayer();
        step(0.5);
        EXPECT_EQ(in->getEdit()->getPlaceHolder(), "Tap Here");
        in->closeLayer();
        step(0.5);
        EXPECT_EQ(data()->getUserName(), "Old");
    }
}

TEST_F(InputNameLayerTest, TheCloseButtonOnlyEverFillsInAMissingName) {
    // What the close button does depends on the stored name first and the typed one second. With
    // "Old" stored, "New" is dropped and only the close is reported. With nothing stored, "New" is
    // saved and "changed" precedes "closed". With both empty the prompt appears, no event is sent
    // and the editor stays open.
    struct Case {
        const char* what;
        std::string stored;
        std::string typed;
        std::string after;
        bool prompt;
        std::vector<std::string> events;
    } cases[] = {
        {"a stored name is kept", "Old", "New", "Old", false, {"closed"}},
        {"a first name is taken", "", "New", "New", false, {"changed", "closed"}},
        {"nothing at all asks for a name", "", "", "", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hud.events.clear();
        InputNameLayer* in = openEditor(c.stored);
        clearBox();
        keys().insertText(c.typed);
        ASSERT_TRUE(tapNode(in->getCloseItem()));
        step(0.5);
        EXPECT_EQ(data()->getUserName(), c.after);
        EXPECT_EQ(prompts().size(), c.prompt ? 1u : 0u);
        EXPECT_EQ(hud.events, c.events);
        // prompts() returns a list of its own, so closing layers inside the loop does not disturb
        // the iteration.
        for (PromptLayer* p : prompts()) p->closeLayer();
        // Only the prompt case leaves the editor open, so only there does the test close it; in
        // the other cases the button has already done so.
        if (c.prompt) in->closeLayer();
        step(0.5);
        restartData();
        EXPECT_EQ(data()->getUserName(), c.after);
    }
}

TEST_F(InputNameLayerTest, ANameWithSignsAndARightToLeftMarkRoundTripsAndShowsAsTyped) {
    // These names hold characters that a format string, a quoted store or a markup parser would
    // alter. Each fits within ten letters, so the limit removes nothing and exact equality can be
    // asked for. The right-to-left mark is invisible but is not a control character, so the filter
    // that refuses tabs must let it through.
    const std::string names[] = {"%s%d%n", "\"quo'te\"", "<b>&amp;", "\u200Fعلي", "100%"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        InputNameLayer* in = openEditor("");
        keys().insertText(name);
        ASSERT_EQ(in->getEdit()->getText(), name);
        ASSERT_TRUE(tapNode(in->getOkItem()));
        step(0.5);
        restartData();
        EXPECT_EQ(data()->getUserName(), name);
        // Opened after the restart, so the label shows the name as it was read back, not text left
        // over from the editor.
        ProfileLayer* p = open(ProfileLayer::create(data()->getMyAchieve()->getMyAchieveDict(), 1));
        ASSERT_NE(p->getNameLabel(), nullptr);
        EXPECT_EQ(p->getNameLabel()->getString(), name);
        p->closeLayer();
        step(0.5);
    }
}

TEST_F(InputNameLayerTest, OkWhileTheEditorClosesStoresNothingMore) {
    InputNameLayer* in = openEditor("Old");
    clearBox();
    keys().insertText("New");
    ASSERT_TRUE(tapNode(in->getOkItem()));
    ASSERT_TRUE(in->isClosing());
    // From here the box holds another text and both handlers are called directly, without a touch.
    // Unless they ignore calls during closing, "Other" would be stored or a further event
    // recorded.
    in->getEdit()->setText("Other");
    in->okButton();
    in->closeButton();
    step(0.5);
    EXPECT_EQ(data()->getUserName(), "New");
    EXPECT_EQ(hud.events, (std::vector<std::string>{"changed", "closed"}));
}

// A name longer than the typing limit, or in any script, comes back from the editor exactly
// as it went in when the player only looks and presses OK.
TEST_F(InputNameLayerTest, OkOnAnUntouchedNameLeavesItExactlyAsStored) {
    // "BingoPlayer" has eleven letters, one more than can be typed, so the limit must apply to
    // typing and not to the text the box opens with. The other names mix scripts or use two code
    // points for each letter, which a cut or a normalisation on the way would change.
    const std::string names[] = {"BingoPlayer", "Иван Ωμέγα", "Zoë 李雷Ωж",
                                 "e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        hud.events.clear();
        InputNameLayer* in = openEditor(name);
        EXPECT_EQ(in->getEdit()->getText(), name) << "shown whole";
        ASSERT_TRUE(tapNode(in->getOkItem()));
        step(0.5);
        restartData();
        EXPECT_EQ(data()->getUserName(), name);
        // An unchanged name is not announced, so "changed" must be absent.
        EXPECT_EQ(hud.events, std::vector<std::string>{"closed"});
    }
}

// The limit is ten letters as the player sees them, whatever number of code points each
// takes; a mark or a joined emoji on the tenth letter is part of it.
TEST_F(InputNameLayerTest, TheLimitCountsLettersAsTheyAreSeen) {
    const std::string e = "e\u0301";  // é decomposed
    std::string tenE;
    // The result is ten letters in twenty code points, so a limit that counted code points would
    // stop halfway.
    for (int i = 0; i < 10; ++i) tenE += e;
    // The cases sit right at the tenth letter. A mark typed after "abcdefghij" is still accepted
    // because it joins the j. Eight letters and two flags, each a pair of code points, make
    // exactly ten. The a with two marks counts once, so "a" to "i" are nine letters and only the j
    // of "jk" fits.
    struct Case {
        const char* what;
        std::vector<std::string> typed;
        std::string text;
    } cases[] = {
        {"ten decomposed letters", {tenE, e}, tenE},
        {"a mark typed on the tenth letter", {"abcdefghij", "\u0301"}, "abcdefghij\u0301"},
        {"two marks on one letter", {"a\u0308\u0301bcdefghi", "jk"}, "a\u0308\u0301bcdefghij"},
        {"a family emoji is one letter", {"abcdefghi", "👩\u200D👩\u200D👧", "x"}, "abcdefghi👩\u200D👩\u200D👧"},
        {"a skin tone belongs to its emoji", {"abcdefghi👍", "🏽", "x"}, "abcdefghi👍🏽"},
        {"a flag is one letter", {"abcdefgh", "🇫🇷🇩🇪"}, "abcdefgh🇫🇷🇩🇪"},
        {"CJK letters", {"李雷韩梅梅张三李四王", "五"}, "李雷韩梅梅张三李四王"},
        {"Hangul typed as jamo", {"abcdefghi", "\u1112\u1161\u11AB", "x"}, "abcdefghi\u1112\u1161\u11AB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        InputNameLayer* in = openEditor("");
        // The pieces arrive one call at a time, so a mark or skin tone has to be judged together
        // with the text already in the box, not by itself.
        for (const std::string& t : c.typed) keys().insertText(t);
        EXPECT_EQ(in->getEdit()->getText(), c.text);
        in->closeLayer();
        step(0.5);
    }
}

TEST_F(InputNameLayerTest, BackspaceTakesALetterWithItsMarks) {
    InputNameLayer* in = openEditor("");
    keys().insertText("Zoe\u0308👩\u200D💻");
    // The joined emoji is three code points and goes in one press; the next press takes the e
    // along with its mark.
    keys().deleteBackward();
    EXPECT_EQ(in->getEdit()->getText(), "Zoe\u0308");
    keys().deleteBackward();
    EXPECT_EQ(in->getEdit()->getText(), "Zo");
}

TEST_F(InputNameLayerTest, AfterTheEmptyNamePromptTypingGoesOnInTheBox) {
    InputNameLayer* in = openEditor("Old");
    clearBox();
    ASSERT_TRUE(tapNode(in->getOkItem()));
    std::vector<PromptLayer*> shown = prompts();
    ASSERT_EQ(shown.size(), 1u);
    shown[0]->closeLayer();
    step(0.5);
    // The box becomes the keyboard's delegate again when the prompt closes; without that, "Ann"
    // would not reach it.
    EXPECT_EQ(keys().getDelegate(), in->getEdit()) << "no second tap on the box is needed";
    keys().insertText("Ann");
    EXPECT_EQ(in->getEdit()->getText(), "Ann");
    ASSERT_TRUE(tapNode(in->getOkItem()));
    step(0.5);
    EXPECT_EQ(data()->getUserName(), "Ann");
}

}  // namespace
