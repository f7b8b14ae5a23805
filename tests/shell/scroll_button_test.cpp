/*
 * Presses scroll buttons against a real scroll view and measures how far the view moves in each
 * frame. The fixture sets up a view resting at its middle and a static hook that supplies the
 * number of inventory entries, from which the size of a vertical step is derived. Make adds a
 * button whose settings come from its own fields or from a ScrollButtonInfo beside it. While a
 * button is held, each frame raises its current amount by a fifth of the full one, up to the
 * whole, and moves the view by it, so the tests count frames exactly.
 */
#include "shell/scroll_button.h"

#include "../platform/ui/ui_fixture.h"

namespace wexo::shell {
namespace {

using namespace wexo::platform;
using namespace wexo::platform::ui;

struct ScrollButtonTest : ui::testing::UiTest {
    ScrollRect* view = nullptr;
    ScrollButton* button = nullptr;
    int entries = 7;

    void SetUp() override {
        UiTest::SetUp();
        // The hook reads `entries` through the fixture at each call, and TearDown must clear it
        // because it is static and captures this fixture.
        ScrollButton::inventoryItemCount = [this] { return entries; };
        view = CreateScrollView("Inventory", root(), true, true);
        view->gameObject()->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {416, 416});
        view->content->Place({0, 1}, {4000, 4000});
        view->movementType = ScrollRect::MovementType::Unrestricted;  // measure the button alone
        view->inertia = false;
        Frame();
        view->SetNormalizedPosition({0.5f, 0.5f});
    }
    void TearDown() override {
        ScrollButton::inventoryItemCount = nullptr;
        UiTest::TearDown();
    }
    ScrollButton* Make(ScrollDirection dir, float amount, float scaling, bool withInfo = false) {
        Engine::BuildScope build;
        GameObject* go = CreateUiObject("ScrollUp", root());
        go->GetComponent<RectTransform>()->Place({0, 0}, {100, 100});
        go->AddComponent<ui::Image>();
        // In this case the button's own fields are left alone, so the expected movement can only
        // come from the info component.
        if (withInfo) {
            auto* info = go->AddComponent<ScrollButtonInfo>();
            info->scrollRect = view;
            info->direction = dir;
            info->scrollAmount = amount;
            info->scrollAmountScaling = scaling;
        }
        auto* b = go->AddComponent<ScrollButton>();
        if (!withInfo) {
            b->scrollRect = view;
            b->direction = dir;
            b->scrollAmount = amount;
            b->scrollAmountScaling = scaling;
        }
        return b;
    }
};

TEST_F(ScrollButtonTest, HoldingRampsUpByFifthsThenScrollsFullSteps) {
    // Seven entries: 3 rows of 230 plus 110 = 800, so a step of a moves a * scaling / 800.
    auto* b = Make(ScrollDirection::Up, 10, 4, true);  // settings from the info component
    Frame();
    b->MouseDown();
    float last = view->verticalNormalizedPosition();
    // The ramp rises by 10 / 5 = 2 a frame and then stays at 10. The first frame moves 2 * 4 / 800
    // = 0.01; all seven add up to 50 * 4 / 800 = 0.25, taking the view from 0.5 to 0.75, which is
    // still inside the range, so the hold is not ended early.
    const float expected[] = {2, 4, 6, 8, 10, 10, 10};
    for (float step : expected) {
        Frame();
        float now = view->verticalNormalizedPosition();
        EXPECT_NEAR(now - last, step * 4 / 800.0f, 1e-5f);
        EXPECT_FLOAT_EQ(b->currentScrollAmount, step);
        last = now;
    }
    b->MouseUp();
    Frame();
    EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), last);
    // A new press starts the ramp again.
    b->MouseDown();
    Frame();
    EXPECT_FLOAT_EQ(b->currentScrollAmount, 2);
}

TEST_F(ScrollButtonTest, StepsFollowTheInventoryRowsAndTheDirection) {
    struct Case {
        int entries;
        float divisor;
    } cases[] = {{0, 110}, {1, 110}, {7, 800}, {8, 1030}, {20, 2410}};
    for (auto& c : cases) EXPECT_FLOAT_EQ(ScrollButton::VerticalStep(1, 1, c.entries), 1 / c.divisor) << c.entries;

    struct Dir {
        ScrollDirection d;
        float dx, dy;
    } dirs[] = {{ScrollDirection::Up, 0, 1}, {ScrollDirection::Down, 0, -1}, {ScrollDirection::Left, 1, 0}, {ScrollDirection::Right, -1, 0}};
    for (auto& d : dirs) {
        // Each direction starts from the middle again, so that the earlier steps do not add up.
        view->SetNormalizedPosition({0.5f, 0.5f});
        auto* b = Make(d.d, 0.05f, 800);
        Frame();
        Vec2 before = view->normalizedPosition();
        b->MouseDown();
        Frame();
        b->MouseUp();
        Vec2 after = view->normalizedPosition();
        // Horizontal steps are unscaled: a fifth of 0.05; vertical: 0.01 * 800 / 800.
        EXPECT_NEAR(after.x - before.x, d.dx * 0.01f, 1e-5f);
        EXPECT_NEAR(after.y - before.y, d.dy * 0.01f, 1e-5f);
        Destroy(b->gameObject());
        Frame();
    }
}

TEST_F(ScrollButtonTest, HoldEndsOneFrameAfterLeavingTheRange) {
    auto* b = Make(ScrollDirection::Up, 80, 10);  // full step: 80 * 10 / 800 = 1
    Frame();
    view->SetVerticalNormalizedPosition(0.6f);
    b->MouseDown();
    Frame();  // +0.2 -> 0.8
    Frame();  // +0.4 -> 1.2: now outside
    EXPECT_NEAR(view->verticalNormalizedPosition(), 1.2f, 1e-4f);
    EXPECT_TRUE(b->mouseDown);
    // The end test looks at the position before this frame's movement, so it sees 1.2 only now.
    // The third step of the ramp, 48 * 10 / 800 = 0.6, is still applied and takes the view to 1.8.
    Frame();  // the end test fires, and this frame still moves
    EXPECT_FALSE(b->mouseDown);
    EXPECT_NEAR(view->verticalNormalizedPosition(), 1.8f, 1e-4f);
    Frame();
    EXPECT_NEAR(view->verticalNormalizedPosition(), 1.8f, 1e-4f);
}

TEST_F(ScrollButtonTest, PointerHoldOnTheButtonDrivesIt) {
    auto* b = Make(ScrollDirection::Down, 10, 1);
    Frame();
    Vec2 at = CenterOf(b->gameObject());
    Input::SimulatePointerMove(at);
    Input::SimulatePointerDown(at);
    Frame(3);
    EXPECT_TRUE(b->mouseDown);
    // Three held frames make three fifths of the full amount of 10, so the press already counts in
    // the first of them.
    EXPECT_FLOAT_EQ(b->currentScrollAmount, 6);
    Input::SimulatePointerUp(at);
    Frame();
    EXPECT_FALSE(b->mouseDown);
    // A button that is not interactable must ignore the press itself, so the pointer goes down
    // again at the same place.
    b->interactable = false;
    Input::SimulatePointerDown(at);
    Frame();
    EXPECT_FALSE(b->mouseDown);
}

}  // namespace
}  // namespace wexo::shell
