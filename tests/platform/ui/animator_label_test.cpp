#include "platform/ui/animator.h"
#include "ui_fixture.h"

namespace wexo::platform::ui::testing {
namespace {

TEST_F(UiTest, AnimatorFollowsBoolsAndUsesUpTriggers) {
    auto* img = CreateImage("Bubble", root());
    img->rectTransform()->anchoredPosition = {100, 0};
    auto* a = img->gameObject()->AddComponent<Animator>();
    a->AddState("Idle").Add(Tween::PositionTo({0, 0}, 0.1f)).Add(Tween::ScaleTo({1, 1}, 0.1f));
    a->AddState("Floating").Loop(Tween::Position({0, 0}, {0, 20}, 0.5f).WithEase(Tween::Ease::Linear));
    a->AddState("Pop").Add(Tween::Scale({1, 1}, {1.5f, 1.5f}, 0.2f).WithEase(Tween::Ease::Linear)).Then("Idle");
    a->AddTransition("*", "Floating", Condition::IfBool("isFloating", true));
    a->AddTransition("Floating", "Idle", Condition::IfBool("isFloating", false));
    a->AddTransition("*", "Pop", Condition::OnTrigger("pop"));
    Frame();
    EXPECT_EQ(a->currentState(), "Idle");

    a->SetBool("isFloating", true);
    Frame(15);  // a quarter second into a half-second swing: half way up
    EXPECT_EQ(a->currentState(), "Floating");
    EXPECT_NEAR(img->rectTransform()->anchoredPosition.y, 10, 1.0f);
    EXPECT_FLOAT_EQ(img->rectTransform()->anchoredPosition.x, 100);  // offsets keep the resting place
    Frame(30);  // and back down
    EXPECT_NEAR(img->rectTransform()->anchoredPosition.y, 10, 1.0f);

    a->SetBool("isFloating", false);
    Frame(12);
    EXPECT_EQ(a->currentState(), "Idle");
    EXPECT_NEAR(img->rectTransform()->anchoredPosition.y, 0, 1e-3f);

    a->SetTrigger("pop");
    Frame(6);
    EXPECT_EQ(a->currentState(), "Pop");
    EXPECT_NEAR(img->gameObject()->localScale.x, 1.25f, 0.03f);
    Frame(20);  // the pop ends and hands over to Idle, which settles the scale back
    EXPECT_EQ(a->currentState(), "Idle");
    EXPECT_NEAR(img->gameObject()->localScale.x, 1, 1e-3f);
    Frame(10);
    EXPECT_EQ(a->currentState(), "Idle");  // the trigger was used up: no second pop
}

TEST_F(UiTest, AutoSizedLabelPicksTheLargestSizeThatFits) {
    auto* l = CreateLabel("Fit", root(), "A rather long caption for a small box", 72);
    l->rectTransform()->Place({0.5f, 0.5f}, {300, 120});
    l->autoSize = true;
    l->fontSizeMin = 10;
    l->fontSizeMax = 72;
    canvas->UpdateLayout();
    float size = l->EffectiveFontSize();
    EXPECT_LT(size, 72);
    EXPECT_GE(size, 10);
    TextBlock fits = l->LayoutInRect();
    EXPECT_LE(fits.height, 120.5f);
    // One size larger would not fit.
    l->autoSize = false;
    l->fontSize = size + 1;
    EXPECT_GT(l->LayoutInRect().height, 120);
    // Very long text bottoms out at the minimum instead of vanishing.
    l->autoSize = true;
    l->text = std::string(600, 'x');
    EXPECT_FLOAT_EQ(l->EffectiveFontSize(), 10);
}

TEST_F(UiTest, InlineStarIsDrawnAndUnknownSpritesAreLoggedOnce) {
    ClearLogHistory();
    InlineSprites::Reset();
    auto* bg = CreateImage("Bg", root(), nullptr, Color::White());
    bg->rectTransform()->Stretch();
    auto* l = CreateLabel("Stars", root(), "<sprite=\"Star\" index=0><sprite=\"Nope\" index=0><sprite=\"Nope\" index=0>", 120);
    l->rectTransform()->Place({0, 1}, {900, 200});
    Frame(2);
    platform::Image shot = renderer->ReadPixels();
    int gold = 0;
    for (int y = 0; y < 140; ++y)
        for (int x = 0; x < 200; ++x) {
            Color c = shot.At(x, y);
            if (c.r > 0.9f && c.g > 0.6f && c.g < 0.9f && c.b < 0.4f) ++gold;
        }
    EXPECT_GT(gold, 300);  // the star (from the assets or drawn in code) is there
    size_t first = LogHistory().find("no inline sprite named \"Nope\"");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(LogHistory().find("no inline sprite named \"Nope\"", first + 1), std::string::npos);
}

}  // namespace
}  // namespace wexo::platform::ui::testing
