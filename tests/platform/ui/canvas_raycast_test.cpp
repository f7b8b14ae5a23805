/*
 * Checks how a canvas picks its scale, where rects land on the screen and which objects a pointer
 * hits. The expected numbers for the fixture rest on a 1280x720 screen, where one canvas unit is
 * 2/3 of a pixel. Layout measures y upwards from the bottom-left while screen points and rects
 * measure it downwards, so vertical positions are flipped between the two. Hits are compared as
 * lists of names, which makes both the order and the absence of an object count.
 */
#include "platform/render/camera.h"
#include "platform/ui/canvas_group.h"
#include "ui_fixture.h"

namespace wexo::platform::ui::testing {
namespace {

// Keeps the order of RaycastAll, with the topmost object first.
std::vector<std::string> NamesAt(Vec2 p) {
    std::vector<std::string> out;
    for (auto& h : RaycastAll(p)) out.push_back(h.gameObject->name);
    return out;
}

TEST(CanvasScale, MatchesWidthAndHeightEqually) {
    struct Case {
        float w, h, scale;
    } cases[] = {
        {1920, 1080, 1}, {1280, 720, 2 / 3.0f}, {3840, 2160, 2},
        {2560, 1080, 1.1547005f},  // sqrt(4/3 * 1): wider screens grow a little, not by the width alone
        {1080, 1920, 1},           // portrait: sqrt(0.5625 * 1.7778)
    };
    // The factor 0.5 weighs both ratios equally, which gives the square root of their product. At
    // 1280x720 both are 2/3, so the result is 2/3 as well.
    for (auto& c : cases) EXPECT_NEAR(Canvas::ScaleFor({c.w, c.h}, {1920, 1080}, 0.5f), c.scale, 1e-4f) << c.w << "x" << c.h;
}

TEST(CanvasScale, AMinimumCanvasSizeShrinksTheScaleOnlyWhereTheLayoutWouldNotFit) {
    const Vec2 minimum{1640, 1080};
    struct Case {
        float w, h, scale;
    } cases[] = {
        {1920, 1080, 1}, {1280, 720, 2 / 3.0f},    // the reference shape: unchanged
        {2560, 1080, 1},                           // ultra-wide: the height decides
        {800, 600, 0.48112522f},                   // 4:3: the log-average canvas (1663 x 1247) fits
        {640, 800, 640 / 1640.0f},                 // portrait: the width decides
    };
    // The scale is the smallest of the averaged one, width / 1640 and height / 1080. For 2560x1080
    // the average 1.1547 would leave a canvas only 935 units high, so the height caps it at 1. For
    // 640x800 the average 0.497 would leave 1288 units of width, so 640 / 1640 applies.
    for (auto& c : cases)
        EXPECT_NEAR(Canvas::ScaleFor({c.w, c.h}, {1920, 1080}, 0.5f, minimum), c.scale, 1e-4f) << c.w << "x" << c.h;
}

TEST_F(UiTest, AWorldSpaceCanvasStandsOnItsObjectAsTheCameraSeesItAndTakesNoPointer) {
    auto* cam = GameObject::Create("Camera")->AddComponent<Camera>();
    cam->orthographicSize = 3.6f;  // 100 pixels a world unit at 720 pixels high
    auto* carrier = GameObject::Create("Carrier");
    carrier->localPosition = {2, 1};
    carrier->localScale = {-1, 1};  // mirrored carriers do not mirror the bar
    Canvas* world = nullptr;
    GameObject* bar = nullptr;
    {
        Engine::BuildScope build;
        world = CreateCanvas("WorldCanvas", carrier);
        world->renderMode = Canvas::RenderMode::WorldSpace;
        world->worldUnitsPerCanvasUnit = 0.01f;
        // 100 x 40 canvas units at 0.01 make 1 x 0.4 world units, which this camera shows as 100 x
        // 40 pixels.
        world->gameObject()->GetComponent<RectTransform>()->sizeDelta = {100, 40};
        world->gameObject()->GetComponent<RectTransform>()->pivot = {0.5f, 0};
        bar = CreateImage("Bar", world->gameObject())->gameObject();
        bar->GetComponent<RectTransform>()->Stretch();
    }
    Frame();
    std::vector<Canvas*> overlays = Canvas::CanvasesTopFirst();
    // A world canvas must stay out of the list of overlays.
    EXPECT_EQ(std::find(overlays.begin(), overlays.end(), world), overlays.end());
    Rect r = bar->GetComponent<RectTransform>()->screenRect();
    // Its pivot (bottom centre) on the carrier: 2 units right of and 1 up from the screen's centre.
    EXPECT_NEAR(r.x, 640 + 200 - 50, 0.5f);
    // Screen y grows downwards, so the bottom edge is y + h, and one unit up means 100 pixels less
    // than the centre's 360.
    EXPECT_NEAR(r.y + r.h, 360 - 100, 0.5f);
    EXPECT_NEAR(r.w, 100, 0.5f);
    EXPECT_NEAR(r.h, 40, 0.5f);
    EXPECT_TRUE(NamesAt(r.Center()).empty() || NamesAt(r.Center())[0] != "Bar") << "world interface takes no pointer";
}

TEST_F(UiTest, AnchorsAndPivotPlaceRectsOnScreen) {
    // At 1280x720 one canvas unit is 2/3 of a pixel.
    auto* topRight = CreateImage("TopRight", root());
    // The anchor corner serves as the pivot as well: 300 x 150 units become 200 x 100 pixels and
    // the offset 20 left and 40 down, so x is 1280 - 20 - 200 = 1060.
    topRight->rectTransform()->Place({1, 1}, {300, 150}, {-30, -60});
    auto* stretched = CreateImage("Stretched", root());
    stretched->rectTransform()->Stretch(120, 60, 120, 60);
    auto* child = CreateImage("Child", stretched->gameObject());
    // Placed against the stretched parent, not the screen: the parent's bottom edge is at 40 + 640
    // = 680, and the child's 60 pixels rise from there.
    child->rectTransform()->Place({0, 0}, {90, 90});
    auto* scaled = CreateImage("Scaled", root());
    scaled->rectTransform()->Place({0.5f, 0.5f}, {300, 300});
    scaled->rectTransform()->pivot = {0.5f, 0.5f};
    // 300 units are 200 pixels; the object's scale makes that 100 x 400 around the centre pivot,
    // so ScreenRectOf has to include it.
    scaled->gameObject()->localScale = {0.5f, 2};

    struct Case {
        GameObject* go;
        Rect expected;
    } cases[] = {
        {topRight->gameObject(), {1280 - 20 - 200, 40, 200, 100}},
        {stretched->gameObject(), {80, 40, 1120, 640}},
        {child->gameObject(), {80, 680 - 60, 60, 60}},
        {scaled->gameObject(), {640 - 50, 360 - 200, 100, 400}},
    };
    for (auto& c : cases) {
        auto r = ScreenRectOf(c.go);
        ASSERT_TRUE(r) << c.go->name;
        EXPECT_NEAR(r->x, c.expected.x, 0.01f) << c.go->name;
        EXPECT_NEAR(r->y, c.expected.y, 0.01f) << c.go->name;
        EXPECT_NEAR(r->w, c.expected.w, 0.01f) << c.go->name;
        EXPECT_NEAR(r->h, c.expected.h, 0.01f) << c.go->name;
    }
    // Nothing to measure for objects that are hidden or outside every canvas.
    stretched->gameObject()->SetActive(false);
    // The child itself is still active; its hidden parent is enough to leave it without a rect.
    EXPECT_FALSE(ScreenRectOf(child->gameObject()));
    EXPECT_FALSE(ScreenRectOf(GameObject::Create("Loose")));
}

TEST_F(UiTest, SetScreenPositionPutsThePivotUnderThePoint) {
    auto* parent = CreateImage("Parent", root());
    parent->rectTransform()->Place({0.5f, 0.5f}, {600, 600});
    // The parent's scale must be undone when the screen point is turned into a position; otherwise
    // the icon would land off the point.
    parent->gameObject()->localScale = {2, 2};
    auto* icon = CreateImage("Icon", parent->gameObject());
    icon->rectTransform()->Place({0, 0}, {50, 50});
    canvas->UpdateLayout();
    icon->rectTransform()->SetScreenPosition({100, 650});
    auto r = ScreenRectOf(icon->gameObject());
    ASSERT_TRUE(r);
    EXPECT_NEAR(r->x, 100, 0.01f);                 // pivot (0,0) is the bottom-left corner
    EXPECT_NEAR(r->y + r->h, 650, 0.01f);
}

TEST_F(UiTest, RaycastAllListsHitsTopFirst) {
    auto* board = Box("CraftBoard", root(), {100, 100}, {800, 400});
    Box("CraftAreaLeft", board->gameObject(), {0, 0}, {400, 400});
    Box("CraftAreaRight", board->gameObject(), {400, 0}, {400, 400});
    auto* label = CreateLabel("Caption", board->gameObject(), "x");  // labels are not targets by default
    label->rectTransform()->Stretch();
    Box("Later", root(), {850, 100}, {200, 200});  // a later sibling draws over the board's right edge
    Canvas* top = CreateCanvas("Popup", nullptr, 10);
    Box("Popup", top->gameObject(), {0, 0}, {150, 150});
    // Points in canvas units from the bottom-left; the screen is 2/3 of them, y down.
    auto screen = [](float x, float y) { return Vec2{x * 2 / 3.0f, 720 - y * 2 / 3.0f}; };
    EXPECT_EQ(NamesAt(screen(300, 300)), (std::vector<std::string>{"CraftAreaLeft", "CraftBoard"}));
    // Canvas x 880 lies in three boxes: the board's right area (500 to 900), the board, and Later
    // (850 to 1050). Later comes first as the later sibling, and then a child comes before its
    // parent.
    EXPECT_EQ(NamesAt(screen(880, 150)), (std::vector<std::string>{"Later", "CraftAreaRight", "CraftBoard"}));
    // The popup's canvas has the higher order, so its box precedes all hits of the canvas below.
    EXPECT_EQ(NamesAt(screen(120, 120)), (std::vector<std::string>{"Popup", "CraftAreaLeft", "CraftBoard"}));
    EXPECT_TRUE(NamesAt(screen(1500, 900)).empty());
}

TEST_F(UiTest, RaycastSkipsHiddenTransparentAndMaskedObjects) {
    auto* panel = Box("Panel", root(), {0, 0}, {600, 600});
    auto* inner = Box("Inner", panel->gameObject(), {0, 0}, {300, 300});
    auto* off = Box("NotTarget", root(), {0, 0}, {100, 100});
    // This box covers the test point and is a later sibling of Panel, so it would head the list
    // below if the flag were ignored.
    off->raycastTarget = false;
    Vec2 p{50, 700};  // canvas (75, 30)
    EXPECT_EQ(NamesAt(p), (std::vector<std::string>{"Inner", "Panel"}));

    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    // Set on Panel but checked for Inner too: a group answers for its whole subtree.
    group->blocksRaycasts = false;
    EXPECT_TRUE(NamesAt(p).empty());
    group->blocksRaycasts = true;

    inner->gameObject()->SetActive(false);
    EXPECT_EQ(NamesAt(p), (std::vector<std::string>{"Panel"}));
    inner->gameObject()->SetActive(true);

    // Content scrolled outside a mask cannot be hit there.
    auto* view = Box("View", root(), {700, 0}, {200, 200});
    view->gameObject()->AddComponent<RectMask2D>();
    Box("Row", view->gameObject(), {0, 150}, {200, 200});  // half inside, half above the view
    auto screen = [](float x, float y) { return Vec2{x * 2 / 3.0f, 720 - y * 2 / 3.0f}; };
    // The view spans canvas y 0 to 200 and the row 150 to 350. At 180 both are hit; at 300 the
    // point is inside the row but above the view, so the mask removes it.
    EXPECT_EQ(NamesAt(screen(800, 180)), (std::vector<std::string>{"Row", "View"}));
    EXPECT_TRUE(NamesAt(screen(800, 300)).empty());

    // Panel and Inner are both active again here, so only the disabled canvas can empty the list.
    canvas->SetEnabled(false);
    EXPECT_TRUE(NamesAt(p).empty());
}

}  // namespace
}  // namespace wexo::platform::ui::testing
