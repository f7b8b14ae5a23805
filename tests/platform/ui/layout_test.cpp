/*
 * Builds small trees of images under layout groups, runs the canvas layout and compares each
 * child's rectangle with hand-computed numbers. Positions are converted to the parent's top-left
 * corner with y down, so expected values can be added up from padding, sizes and spacing. The
 * layout is updated directly on the canvas and needs no frame or input.
 */
#include "ui_fixture.h"

namespace wexo::platform::ui::testing {
namespace {

// Rect of a child in its parent's top-left-based coordinates (canvas units, y down), as one checks a layout.
Rect FromTopLeft(RectTransform* child, RectTransform* parent) {
    // These rectangles are relative to each element's own pivot with y up, while the mapping
    // offsets place the pivots on screen with y down.
    Rect c = child->rect(), p = parent->rect();
    Vec2 pc = child->mapping().offset, pp = parent->mapping().offset;
    // Dividing by the parent's scale turns screen distances back into canvas units; the child is
    // taken to have the same scale.
    float s = parent->mapping().scale.x;
    float left = (pc.x - pp.x) / s + c.x - p.x;
    // The parent's top edge minus the child's top edge. With the parent's top at 0 and a 100-high
    // child whose centre pivot lies 80 below it, this gives 0 - (-80 - 50 + 100) = 30.
    float top = (p.y + p.h) - ((pp.y - pc.y) / s + c.y + c.h);
    return {left, top, c.w, c.h};
}

struct LayoutTest : UiTest {
    RectTransform* Container(Vec2 size) {
        auto* img = CreateImage("Container", root());
        img->rectTransform()->Place({0, 1}, size);
        return img->rectTransform();
    }
    RectTransform* Child(RectTransform* parent, const std::string& name, Vec2 size, float prefW = -1, float prefH = -1,
                         float flexW = -1) {
        auto* img = CreateImage(name, parent->gameObject());
        img->rectTransform()->Place({0.5f, 0.5f}, size);
        // Negative means not given. Without any hint no LayoutElement is added, so the group has
        // just the child's own size to go by.
        if (prefW >= 0 || prefH >= 0 || flexW >= 0) {
            auto* e = img->gameObject()->AddComponent<LayoutElement>();
            e->preferredWidth = prefW;
            e->preferredHeight = prefH;
            e->flexibleWidth = flexW;
        }
        return img->rectTransform();
    }
    void Expect(RectTransform* child, RectTransform* parent, Rect r) {
        // Updating here lets a test change a property and call Expect again without running the
        // layout itself.
        canvas->UpdateLayout();
        Rect got = FromTopLeft(child, parent);
        EXPECT_NEAR(got.x, r.x, 0.01f) << child->gameObject()->name;
        EXPECT_NEAR(got.y, r.y, 0.01f) << child->gameObject()->name;
        EXPECT_NEAR(got.w, r.w, 0.01f) << child->gameObject()->name;
        EXPECT_NEAR(got.h, r.h, 0.01f) << child->gameObject()->name;
    }
};

TEST_F(LayoutTest, VerticalGroupStacksWithPaddingSpacingAndControlledSizes) {
    auto* box = Container({400, 600});
    auto* g = box->gameObject()->AddComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom: children start at x = 10, y = 30 and are 400 - 10 -
    // 20 = 370 wide.
    g->padding = {10, 20, 30, 40};
    g->spacing = 5;
    g->childControlWidth = true;
    g->childControlHeight = true;
    // With expansion off the spare height stays unused, so A keeps 100 and B starts at 30 + 100 +
    // 5 = 135.
    g->childForceExpandHeight = false;
    auto* a = Child(box, "A", {50, 50}, -1, 100);
    auto* b = Child(box, "B", {50, 50}, -1, 60);
    Expect(a, box, {10, 30, 370, 100});
    Expect(b, box, {10, 135, 370, 60});
}

TEST_F(LayoutTest, HorizontalGroupSharesSurplusByFlexibleWeightAndAligns) {
    auto* box = Container({1000, 200});
    auto* g = box->gameObject()->AddComponent<HorizontalLayoutGroup>();
    g->spacing = 10;
    g->childControlWidth = true;
    // Heights are left to the children, so the middle alignment centres each one in 200: (200 -
    // 40) / 2 = 80 for A and (200 - 80) / 2 = 60 for B.
    g->childControlHeight = false;
    g->childForceExpandWidth = false;
    g->childForceExpandHeight = false;
    g->childAlignment = TextAnchor::MiddleCenter;
    auto* a = Child(box, "A", {0, 40}, 100, -1, 1);
    auto* b = Child(box, "B", {0, 80}, 200, -1, 3);
    // 1000 - 300 preferred - 10 spacing = 690 surplus: a gets 1/4, b 3/4.
    Expect(a, box, {0, 80, 100 + 172.5f, 40});
    // B begins after A's 272.5 plus the spacing of 10, and its 717.5 ends exactly at 1000.
    Expect(b, box, {282.5f, 60, 200 + 517.5f, 80});

    // Without flexible sizes the row keeps its preferred sizes and is centred.
    b->gameObject()->GetComponent<LayoutElement>()->flexibleWidth = 0;
    a->gameObject()->GetComponent<LayoutElement>()->flexibleWidth = 0;
    // The row now takes 100 + 10 + 200 = 310, so it starts at (1000 - 310) / 2 = 345.
    Expect(a, box, {345, 80, 100, 40});
    Expect(b, box, {455, 60, 200, 80});

    // Too little room: sizes shrink from preferred towards minimum.
    box->sizeDelta = {160, 200};
    a->gameObject()->GetComponent<LayoutElement>()->minWidth = 50;
    b->gameObject()->GetComponent<LayoutElement>()->minWidth = 50;
    // min total 110, preferred total 310: (160-110)/(310-110) = 0.25 of the way.
    Expect(a, box, {0, 80, 62.5f, 40});
    // A gets 50 + 0.25 * 50 = 62.5 and B gets 50 + 0.25 * 150 = 87.5; with the spacing they fill
    // the 160 exactly.
    Expect(b, box, {72.5f, 60, 87.5f, 80});
}

TEST_F(LayoutTest, UncontrolledChildrenKeepTheirSizeInsideExpandedCells) {
    auto* box = Container({600, 100});
    auto* g = box->gameObject()->AddComponent<HorizontalLayoutGroup>();
    g->childAlignment = TextAnchor::UpperLeft;  // force-expand on: each child gets a 300 cell
    auto* a = Child(box, "A", {100, 50});
    auto* b = Child(box, "B", {100, 50});
    Expect(a, box, {0, 0, 100, 50});
    Expect(b, box, {300, 0, 100, 50});
    g->childAlignment = TextAnchor::LowerRight;
    // B's cell spans 300 to 600, so its right-aligned 100 starts at 500, and its 50 height ends at
    // the bottom of the 100-high box.
    Expect(b, box, {500, 50, 100, 50});
}

TEST_F(LayoutTest, GridFillsRowsAndSizesItsContent) {
    auto* scroll = CreateScrollView("Inventory", root());
    scroll->gameObject()->GetComponent<RectTransform>()->Place({0, 1}, {520, 500});
    RectTransform* content = scroll->content.get();
    auto* grid = content->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {200, 200};
    grid->spacing = {20, 30};
    grid->padding = {10, 10, 10, 10};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 2;
    // The fitter makes the content as high as the grid asks for, which is what gives the scroll
    // view something to scroll.
    content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    std::vector<RectTransform*> cells;
    // The children's own 10 x 10 size must not matter: the grid gives each one its cell size.
    for (int i = 0; i < 7; ++i) cells.push_back(Child(content, "Cell" + std::to_string(i), {10, 10}));
    canvas->UpdateLayout();
    // Four rows: 10 + 4 * 200 + 3 * 30 + 10.
    EXPECT_NEAR(content->size().y, 910, 0.01f);
    Expect(cells[0], content, {10, 10, 200, 200});
    Expect(cells[1], content, {230, 10, 200, 200});
    // Seven cells in two columns make four rows, so the last cell is alone in the fourth. A row
    // step is 200 + 30 = 230.
    Expect(cells[6], content, {10, 10 + 3 * 230, 200, 200});
    cells[1]->gameObject()->SetActive(false);  // hidden cells leave no gap
    Expect(cells[2], content, {230, 10, 200, 200});
}

TEST_F(LayoutTest, FlexibleGridFitsAsManyColumnsAsTheWidthAllows) {
    auto* box = Container({650, 400});
    // No constraint is set, so the column count comes from the box's width.
    auto* grid = box->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {200, 100};
    grid->spacing = {25, 0};
    grid->childAlignment = TextAnchor::UpperCenter;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 4; ++i) cells.push_back(Child(box, "C" + std::to_string(i), {1, 1}));
    // 200+25+200+25+200 = 650: three columns, the fourth cell starts a new row.
    Expect(cells[2], box, {450, 0, 200, 100});
    // The single cell of the last row starts at the left of the columns: UpperCenter aligns the
    // block of columns, not each row by itself.
    Expect(cells[3], box, {0, 100, 200, 100});
}

TEST_F(LayoutTest, LabelsReportPreferredSizesToGroups) {
    auto* box = Container({300, 800});
    auto* g = box->gameObject()->AddComponent<VerticalLayoutGroup>();
    g->childControlWidth = true;
    g->childControlHeight = true;
    g->childForceExpandHeight = false;
    auto* shortLabel = CreateLabel("Short", box->gameObject(), "Hi", 30);
    auto* longLabel = CreateLabel("Long", box->gameObject(), "A sentence long enough to wrap onto several lines here", 30);
    canvas->UpdateLayout();
    float one = shortLabel->rectTransform()->size().y;
    float many = longLabel->rectTransform()->size().y;
    EXPECT_GT(one, 20);
    // The short label gives the height of one line, so the long one must take at least three, with
    // 1 unit of tolerance.
    EXPECT_GE(many, 3 * one - 1);  // wrapped at the group's width
    // Unwrapped, the sentence is wider than the 300 box, so its extra height comes from wrapping.
    EXPECT_GT(longLabel->PreferredWidth(), 300);
}

}  // namespace
}  // namespace wexo::platform::ui::testing
