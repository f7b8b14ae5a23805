// The dialogue player: what one press plays, typing that never shows half a tag, presses while typing,
// portraits that fade per physics step, music, system messages and the edges (empty, unknown, invalid).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogue/dialogue_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/services/log.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"

namespace wexo::dialogue {
namespace {

using platform::GameObject;
using Json = nlohmann::ordered_json;

// A 2 by 2 opaque white picture: 4 pixels of 4 bytes make the 16. The tests compare sprite
// pointers, so sprites with equal pixels are still told apart.
platform::SpritePtr TestSprite(const std::string& name) {
    platform::Image img;
    img.width = img.height = 2;
    img.rgba.assign(16, 255);
    return platform::Sprite::Create(platform::Texture::FromImage(img), name);
}

// A text line makes the player wait for a press by itself, so requirePlayerInput keeps its default
// here.
DialogueComponent Text(std::string line, DialogueComponent::NamePlateAlignment side = DialogueComponent::NamePlateAlignment::Left,
                       std::string speaker = "Hoo") {
    DialogueComponent c;
    c.type = DialogueComponentType::Text;
    c.textContent = std::move(line);
    c.speakerName = std::move(speaker);
    c.namePlateAlignment = side;
    return c;
}
// With waits set, playback stops after the message until the next press. Otherwise it runs
// straight on to the next component.
DialogueComponent Message(std::string tags, std::string message, bool waits = false) {
    DialogueComponent c;
    c.type = DialogueComponentType::SystemMessage;
    c.tags = std::move(tags);
    c.message = std::move(message);
    c.requirePlayerInput = waits;
    return c;
}
// The slot is stored unchecked, which lets a test pass 5 or -1 to see how the player treats a slot
// that does not exist.
DialogueComponent Picture(int slot, platform::SpritePtr sprite) {
    DialogueComponent c;
    c.type = DialogueComponentType::Image;
    c.imageNumber = slot;
    c.image = std::move(sprite);
    return c;
}
DialogueComponent Sound(std::string path) {
    DialogueComponent c;
    c.type = DialogueComponentType::SFX;
    c.soundEffect = std::move(path);
    return c;
}
DialogueComponent Song(std::string path) {
    DialogueComponent c;
    c.type = DialogueComponentType::Music;
    c.song = std::move(path);
    return c;
}

std::shared_ptr<const Dialogue> Make(std::string name, std::vector<DialogueComponent> content) {
    auto d = std::make_shared<Dialogue>();
    d->name = std::move(name);
    d->content = std::move(content);
    return d;
}

// Builds by hand the object tree that DialogueManager works on, and drives it with engine ticks
// and direct presses. The engine owns the objects, so dm and label are plain pointers that are
// valid only until TearDown destroys everything.
class DialogueManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SetLogQuiet(true);
        platform::ClearLogHistory();
        engine.scenes.LoadPersistentScene("DialogueTest", [](platform::Scene&) {});
        // The scope lasts to the end of SetUp and no frame runs before then, so every reference in
        // dm is set before the first tick.
        platform::Engine::BuildScope build;
        auto* root = GameObject::Create("DialogueRoot");
        dm = root->AddComponent<DialogueManager>();
        dm->dialogueText = GameObject::Create("DialogueText", root);
        label = dm->dialogueText->AddComponent<platform::ui::Label>();
        // The label sits on a child of the plate, which is why the tests look for it with
        // GetComponentInChildren. The plate starts inactive, so only the manager can have shown
        // it.
        auto plate = [&](const char* name) {
            auto* go = GameObject::Create(name, root);
            GameObject::Create("Text", go)->AddComponent<platform::ui::Label>();
            go->SetActive(false);
            return go;
        };
        dm->nameplateLeft = plate("NameplateLeft");
        dm->nameplateCenter = plate("NameplateCenter");
        dm->nameplateRight = plate("NameplateRight");
        auto* cont = GameObject::Create("ContinueButton", root);
        dm->continueButton = cont->AddComponent<platform::ui::Button>();
        cont->SetActive(false);
        dm->screenBlocker = GameObject::Create("ScreenBlocker", root);
        dm->screenBlocker->SetActive(false);
        for (const char* name : {"PortraitLeft", "PortraitRight"}) {
            auto* image = GameObject::Create(name, root)->AddComponent<platform::ui::Image>();
            // With alpha 0 both portraits count as hidden, so a new picture is switched in at
            // once. The fade test makes slot 0 visible to reach the other path.
            image->color = platform::Color::White().WithAlpha(0);
            dm->images.push_back(image);
        }
    }
    void TearDown() override {
        engine.DestroyAll();
        // The event is static and outlives the fixture, while the listener added by Listen
        // captures this. Left in place, it would call into a test object that no longer exists.
        DialogueManager::onSystemMessage.Clear();
    }
    void Frame(int n = 1) {
        // At this frame length typing adds one letter per frame, and the expected texts in the
        // tests count on it.
        for (int i = 0; i < n; ++i) engine.Tick(1.0f / 60);
    }
    void Press() { dm->DisplayNextComponent(); }
    bool Running() const {
        return dm->isDialogueRunning && dm->continueButton->gameObject()->activeSelf() && dm->screenBlocker->activeSelf();
    }
    // Not simply the opposite of Running: a state with the flag off but the blocker still up fails
    // both checks.
    bool Idle() const {
        return !dm->isDialogueRunning && !dm->continueButton->gameObject()->activeSelf() &&
               !dm->screenBlocker->activeSelf() && !dm->currentDialogue;
    }
    std::vector<std::string> heard;
    // Call it before StartDialogue, because messages ahead of the first line are sent inside that
    // call.
    void Listen() {
        DialogueManager::ListenToSystemMessages([this](std::string tags, std::string message) {
            heard.push_back(tags + ":" + message);
        });
    }

    platform::Engine engine;
    DialogueManager* dm = nullptr;
    platform::ui::Label* label = nullptr;
};

TEST_F(DialogueManagerTest, MessagesSoundsAndPicturesBeforeTheFirstLineAllRunInTheStartingCall) {
    Listen();
    auto hoo = TestSprite("Hoo");
    dm->StartDialogue(Make("Intro", {Message("Animation", "OpenDialogueBox"), Sound("event:/Sound Effects/Dialogue/Hoot"),
                                     Picture(1, hoo), Text("Hello!", DialogueComponent::NamePlateAlignment::Right)}));
    EXPECT_TRUE(Running());
    EXPECT_EQ(heard, std::vector<std::string>{"Animation:OpenDialogueBox"});
    EXPECT_EQ(dm->sfxPlayer.lastOneShot(), "event:/Sound Effects/Dialogue/Hoot");
    EXPECT_EQ(dm->images[1]->sprite, hoo) << "a hidden portrait switches at once and fades in";
    EXPECT_EQ(label->text, "H") << "the first letter is typed in the same call";
    EXPECT_TRUE(dm->nameplateRight->activeSelf());
    EXPECT_EQ(dm->nameplateRight->GetComponentInChildren<platform::ui::Label>()->text, "Hoo");
    // The queue is already empty while the last line is on screen. The dialogue still runs, and
    // the next press ends it.
    EXPECT_TRUE(dm->dialogueComponentQueue.empty());
}

TEST_F(DialogueManagerTest, AMessageThatWaitsStopsUntilThePressWithNoNewText) {
    Listen();
    dm->StartDialogue(Make("Wait", {Text("One"), Message("Animation", "PointToFightButton", true), Text("Two")}));
    // "One" needs two more frames after its first letter. Five make sure that typing is over, so
    // the press moves on and is not spent on completing the line.
    Frame(5);
    ASSERT_EQ(label->text, "One");
    Press();
    EXPECT_EQ(heard, std::vector<std::string>{"Animation:PointToFightButton"});
    EXPECT_EQ(label->text, "One") << "no new line yet";
    EXPECT_FALSE(dm->IsTyping());
    EXPECT_TRUE(Running());
    Press();
    EXPECT_EQ(label->text, "T");
}

TEST_F(DialogueManagerTest, APressWhileTypingCompletesTheLineAndTheNextPressMovesOn) {
    dm->StartDialogue(Make("Two", {Text("Hello there"), Text("Bye")}));
    Frame(2);
    // "H" came with StartDialogue, and two frames added "e" and "l".
    EXPECT_EQ(label->text, "Hel");
    Press();
    EXPECT_EQ(label->text, "Hello there");
    EXPECT_FALSE(dm->IsTyping());
    Frame(3);
    EXPECT_EQ(label->text, "Hello there") << "the stopped routine types nothing more";
    Press();
    EXPECT_EQ(label->text, "B");
    Frame(5);
    Press();
    EXPECT_TRUE(Idle()) << "the last press ends the dialogue";
    EXPECT_EQ(label->text, "Bye") << "the text stays after the end";
}

// What the label shows after each frame of typing a line.
TEST_F(DialogueManagerTest, TypingShowsATagTogetherWithTheLetterAfterIt) {
    struct Case {
        const char* line;
        // The first entry is the text right after StartDialogue, then one entry per change. A
        // closing tag waits for the next letter, so "big" is followed by "big</b> " with the
        // space. At the end of the line it has no letter to wait for and forms a step of its own.
        std::vector<std::string> steps;
    } cases[] = {
        {"a <b>big</b> go", {"a", "a ", "a <b>b", "a <b>bi", "a <b>big", "a <b>big</b> ", "a <b>big</b> g", "a <b>big</b> go"}},
        {"<b>Hi</b>", {"<b>H", "<b>Hi", "<b>Hi</b>"}},
        {"<color=#ff944d>Fire</color>!", {"<color=#ff944d>F", "<color=#ff944d>Fi", "<color=#ff944d>Fir",
                                          "<color=#ff944d>Fire", "<color=#ff944d>Fire</color>!"}},
        {"2 < 3", {"2", "2 ", "2 <", "2 < ", "2 < 3"}},  // a lone "<" is a letter
        {"Brrr\xC3\xA9!", {"B", "Br", "Brr", "Brrr", "Brrr\xC3\xA9", "Brrr\xC3\xA9!"}},  // whole characters only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The dialogue of the row before is still waiting for a press here, and starting the new
        // one replaces it.
        dm->StartDialogue(Make("Typing", {Text(c.line)}));
        std::vector<std::string> seen{label->text};
        while (dm->IsTyping() && seen.size() < 40) {
            Frame();
            // Only a changed text is added, so a frame without a new letter leaves no repeat in
            // the list.
            if (seen.back() != label->text) seen.push_back(label->text);
        }
        EXPECT_EQ(seen, c.steps);
    }
}

TEST_F(DialogueManagerTest, OnlyTheChosenNameplateShowsTheSpeaker) {
    using A = DialogueComponent::NamePlateAlignment;
    struct Case {
        A side;
        GameObject* shown;
    } cases[] = {{A::Left, dm->nameplateLeft}, {A::Center, dm->nameplateCenter}, {A::Right, dm->nameplateRight},
                 {A::None, nullptr}, {static_cast<A>(7), nullptr}};
    for (const Case& c : cases) {
        dm->nameplateLeft->SetActive(true);  // left over from an earlier line
        dm->StartDialogue(Make("Plates", {Text("Hi", c.side, "Wexo")}));
        for (GameObject* plate : {dm->nameplateLeft, dm->nameplateCenter, dm->nameplateRight})
            EXPECT_EQ(plate->activeSelf(), plate == c.shown) << plate->name << " for alignment " << static_cast<int>(c.side);
        if (c.shown) {
            EXPECT_EQ(c.shown->GetComponentInChildren<platform::ui::Label>()->text, "Wexo");
        }
    }
}

TEST_F(DialogueManagerTest, PortraitsFadeOutAndInOverPhysicsStepsEachSlotOnItsOwn) {
    auto a = TestSprite("A"), b = TestSprite("B"), c = TestSprite("C");
    dm->images[0]->sprite = a;
    // An uneven colour at full alpha, so that a fade touching more than alpha would be noticed.
    dm->images[0]->color = platform::Color::Rgb(200, 100, 50, 255);
    // Runs frames (1/60 s) until n more physics steps (0.02 s) have passed.
    const auto steps = [&](int n) {
        // The small margin absorbs rounding in the summed time. A frame is shorter than a physics
        // step, so each frame adds at most one step and the loop cannot run past the nth.
        const double until = engine.time.fixedTime + n * 0.02 - 1e-6;
        while (engine.time.fixedTime < until) Frame();
    };
    dm->StartDialogue(Make("Faces", {Picture(0, b), Picture(1, c), Text("Hi")}));
    EXPECT_EQ(dm->images[0]->sprite, a) << "a visible portrait fades out first";
    EXPECT_FLOAT_EQ(dm->images[0]->color.a, 0.95f) << "the first step at once";
    EXPECT_EQ(dm->images[1]->sprite, c) << "a hidden one switches at once";
    steps(10);
    // Each step takes 0.05 off alpha: 0.95 less 10 steps is 0.45.
    EXPECT_NEAR(dm->images[0]->color.a, 0.45f, 0.01f);
    EXPECT_EQ(dm->images[0]->color.r, platform::Color::Rgb(200, 100, 50).r) << "the colour is kept";
    steps(9);
    // 19 steps after 0.95 alpha has reached 0, but the old picture stays in place until the next
    // step switches it.
    EXPECT_EQ(dm->images[0]->sprite, a);
    steps(1);
    EXPECT_EQ(dm->images[0]->sprite, b) << "switched after 20 steps";
    steps(20);
    EXPECT_FLOAT_EQ(dm->images[0]->color.a, 1);
    EXPECT_FLOAT_EQ(dm->images[1]->color.a, 1) << "the other slot finished its own fade";

    // A new picture for a slot mid-fade goes on from where the fade is; one for no slot is skipped.
    dm->StartDialogue(Make("Again", {Picture(0, a), Picture(5, c), Picture(-1, c), Text("Hi")}));
    steps(5);
    // The start takes alpha from 1 to 0.95 and five steps take it to 0.70. The next StartDialogue
    // makes its own first step from there, to 0.65.
    EXPECT_NEAR(dm->images[0]->color.a, 0.70f, 0.01f);
    dm->StartDialogue(Make("Again", {Picture(0, c), Text("Hi")}));
    EXPECT_NEAR(dm->images[0]->color.a, 0.65f, 0.01f);
    // 13 steps bring 0.65 down to 0, and the 14th switches the picture.
    steps(14);
    EXPECT_EQ(dm->images[0]->sprite, c) << "the replaced picture never showed";
}

TEST_F(DialogueManagerTest, MusicStartsAndASongOfNothingStopsIt) {
    dm->StartDialogue(Make("Tune", {Song("event:/Music/Tutorial"), Text("La"), Song(""), Text("Hush")}));
    EXPECT_TRUE(dm->musicPlayer.isPlaying());
    EXPECT_EQ(dm->musicPlayer.clip, "event:/Music/Tutorial");
    Press();  // completes "La"
    // This one press runs the empty song, which does not wait, and goes on to type the first
    // letter of "Hush".
    Press();
    EXPECT_FALSE(dm->musicPlayer.isPlaying());
    EXPECT_EQ(label->text, "H");
}

TEST_F(DialogueManagerTest, AnEmptyDialogueEndsAtOnceAndANewOneDropsWhatTheOldHadLeft) {
    Listen();
    dm->StartDialogue(Make("Empty", {}));
    // With nothing to wait for, the dialogue starts and ends inside the same call.
    EXPECT_TRUE(Idle());

    dm->StartDialogue(Make("Old", {Text("old one"), Message("Old", "left over"), Text("old two")}));
    dm->StartDialogue(Make("New", {Text("new")}));
    EXPECT_EQ(dm->currentDialogue->name, "New");
    EXPECT_EQ(label->text, "n") << "the new line shows at once, even though the old one was still typing";
    // The first press completes "new" and the second ends the dialogue. Anything left over from
    // "Old" would keep it running after that.
    Press();
    Press();
    EXPECT_TRUE(Idle());
    EXPECT_TRUE(heard.empty()) << "the old dialogue's message never ran";
}

TEST_F(DialogueManagerTest, UnknownNamesAndInvalidComponentsAreLoggedAndChangeNothing) {
    // StartDialogue with a name looks through this list, while the other tests pass the dialogue
    // itself.
    dm->dialogues = {Make("Known", {Text("Known line")})};
    dm->StartDialogue("Known");
    ASSERT_TRUE(Running());
    dm->StartDialogue("NoSuchDialogue");
    EXPECT_EQ(dm->currentDialogue->name, "Known") << "the running dialogue goes on";
    EXPECT_NE(platform::LogHistory().find("NoSuchDialogue"), std::string::npos);

    DialogueComponent bad;
    // The file reader reports type 3 as unknown as well, so this is the kind of component it keeps
    // as invalid.
    bad.type = static_cast<DialogueComponentType>(3);
    dm->StartDialogue(Make("Bad", {bad, Text("after")}));
    EXPECT_EQ(label->text, "a") << "the invalid component is skipped";
    EXPECT_NE(platform::LogHistory().find("Given dialogueComponent without type, this is INVALID!"), std::string::npos);

    // A dialogue text object without any label shows nothing, and the dialogue still waits for a press.
    platform::Destroy(label);
    Frame();
    dm->StartDialogue(Make("Mute", {Text("unseen"), Text("also unseen")}));
    EXPECT_FALSE(dm->IsTyping());
    EXPECT_TRUE(Running());
}

TEST_F(DialogueManagerTest, ItsContinueButtonAdvancesAndDisablingItDropsTheListeners) {
    Frame();  // Start binds the continue button
    dm->StartDialogue(Make("Click", {Text("a"), Text("b")}));
    // Lets the one-letter line finish typing, so that the press moves on to "b" instead of
    // completing "a".
    Frame();
    // Presses the button itself, not the Press helper, so the binding made in Start is tested too.
    dm->continueButton->Press();
    EXPECT_EQ(label->text, "b");

    Listen();
    // Shows that a listener was there, so its absence below is the work of SetEnabled. Disabling
    // drops listeners that the manager did not add itself.
    ASSERT_TRUE(DialogueManager::onSystemMessage.HasSubscribers());
    dm->SetEnabled(false);
    EXPECT_FALSE(DialogueManager::onSystemMessage.HasSubscribers());
}

}  // namespace
}  // namespace wexo::dialogue
