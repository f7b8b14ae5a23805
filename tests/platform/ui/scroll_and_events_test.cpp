/*
 * Checks how pointer events reach objects and how scroll views answer to positions set directly,
 * drags and the wheel. For events, recorder components write into one shared log, so the order is
 * visible across several objects as well as within one. For scrolling, a fixture prepares a view
 * with 800 units of travel, and the tests compare content offsets, normalized positions and clicks
 * after a number of frames. Springing and gliding happen over time, which is why some checks run
 * many frames first.
 */
#include "ui_fixture.h"

namespace wexo::platform::ui::testing {
namespace {

// Records the pointer events an object receives, in order.
struct Recorder : Behaviour,
                  IPointerEnterHandler,
                  IPointerExitHandler,
                  IPointerDownHandler,
                  IPointerUpHandler,
                  IPointerClickHandler,
                  IBeginDragHandler,
                  IDragHandler,
                  IEndDragHandler,
                  IDropHandler {
    // Owned by the test, which must set it before the first event arrives, since Add uses it
    // without a check.
    std::vector<std::string>* log = nullptr;
    void Add(const char* what) { log->push_back(gameObject()->name + ":" + what); }
    void OnPointerEnter(PointerEventData&) override { Add("enter"); }
    void OnPointerExit(PointerEventData&) override { Add("exit"); }
    void OnPointerDown(PointerEventData&) override { Add("down"); }
    void OnPointerUp(PointerEventData&) override { Add("up"); }
    void OnPointerClick(PointerEventData&) override { Add("click"); }
    void OnBeginDrag(PointerEventData&) override { Add("begin"); }
    void OnDrag(PointerEventData&) override {
        // The number of drag steps therefore does not affect the log, but an event in between
        // starts a new entry.
        if (log->empty() || log->back() != gameObject()->name + ":drag") Add("drag");  // one entry per run of steps
    }
    void OnEndDrag(PointerEventData&) override { Add("end"); }
    void OnDrop(PointerEventData&) override { Add("drop"); }
};

TEST_F(UiTest, DragAndDropReachTheDraggedObjectAndTheTargetUnderThePointer) {
    std::vector<std::string> log;
    auto* bubble = Box("Bubble", root(), {100, 100}, {100, 100});
    auto* slot = Box("Slot", root(), {600, 100}, {200, 200});
    auto* slotChild = Box("SlotIcon", slot->gameObject(), {50, 50}, {100, 100});  // no handlers: the slot takes it
    bubble->gameObject()->AddComponent<Recorder>()->log = &log;
    slot->gameObject()->AddComponent<Recorder>()->log = &log;
    Frame();
    // The recorder does not move the bubble, so the pointer leaves it and enters the slot, which
    // splits the drag into three entries. On release the order is up, then drop on the target,
    // then end on the dragged object.
    Drag(CenterOf(bubble->gameObject()), CenterOf(slotChild->gameObject()));
    EXPECT_EQ(log, (std::vector<std::string>{"Bubble:enter", "Bubble:down", "Bubble:begin", "Bubble:drag", "Bubble:exit",
                                             "Bubble:drag", "Slot:enter", "Bubble:drag", "Bubble:up", "Slot:drop",
                                             "Bubble:end"}));
    // A press that stays put is a click, not a drag.
    log.clear();
    // The pointer already rests over the slot from the drag, so no new enter is logged.
    Click(slot->gameObject());
    EXPECT_EQ(log, (std::vector<std::string>{"Slot:down", "Slot:up", "Slot:click"}));
}

TEST_F(UiTest, AMoveAndReleaseInOneFrameStillDrops) {
    std::vector<std::string> log;
    auto* a = Box("A", root(), {100, 100}, {100, 100});
    auto* b = Box("B", root(), {600, 100}, {100, 100});
    a->gameObject()->AddComponent<Recorder>()->log = &log;
    b->gameObject()->AddComponent<Recorder>()->log = &log;
    Frame();
    Input::SimulatePointerDown(CenterOf(a->gameObject()));
    Frame();
    // Move and release are queued before a single frame, so the drag has to begin, reach B and
    // drop within that frame.
    Input::SimulatePointerMove(CenterOf(b->gameObject()));
    Input::SimulatePointerUp(CenterOf(b->gameObject()));
    Frame();
    auto drop = std::find(log.begin(), log.end(), "B:drop");
    ASSERT_NE(drop, log.end());
    // The drop comes directly before the end, so a drop handler runs while the drag has not yet
    // been reported as over.
    EXPECT_EQ(*(drop + 1), "A:end");
}

TEST_F(UiTest, DestroyingAnObjectDuringItsDragIsSafe) {
    std::vector<std::string> log;
    auto* a = Box("A", root(), {100, 100}, {100, 100});
    a->gameObject()->AddComponent<Recorder>()->log = &log;
    Frame();
    Input::SimulatePointerDown(CenterOf(a->gameObject()));
    Frame();
    Input::SimulatePointerMove({600, 300});
    Frame();
    // The pointer is still down and the drag is under way when its object goes. An up or an end
    // delivered afterwards would become the last log entry.
    Destroy(a->gameObject());
    Input::SimulatePointerMove({700, 300});
    Frame();
    Input::SimulatePointerUp({700, 300});
    Frame();
    EXPECT_EQ(log.back(), "A:drag");
}

struct ScrollTest : UiTest {
    ScrollRect* view = nullptr;
    void SetUp() override {
        // The base set-up goes first because it provides the root that the view is created under.
        UiTest::SetUp();
        view = CreateScrollView("List", root());
        view->gameObject()->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {416, 416});  // 400 x 400 viewport
        // 1200 of content in a 400 viewport leaves 800 units of travel, the number behind the
        // offsets in the tests below.
        view->content->sizeDelta = {0, 1200};
        Frame();
    }
};

TEST_F(ScrollTest, NormalizedPositionsMapContentOffsets) {
    EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), 1);  // content top at the view's top
    // The offset is (1 - position) * 800: 0.5 gives 400 and 1.05 gives -40. Positions outside 0..1
    // are kept, which lets a test place the content beyond an edge.
    struct Case {
        float position, offset;
    } cases[] = {{0, 800}, {0.5f, 400}, {1, 0}, {1.05f, -40}, {-0.05f, 840}};
    for (auto& c : cases) {
        view->SetVerticalNormalizedPosition(c.position);
        EXPECT_NEAR(view->content->anchoredPosition.y, c.offset, 1e-3f) << c.position;
        EXPECT_NEAR(view->verticalNormalizedPosition(), c.position, 1e-5f) << c.position;
    }
    // Content shorter than the view: nothing to scroll.
    view->content->sizeDelta = {0, 300};
    view->content->anchoredPosition = {0, 0};
    EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), 0);
    view->horizontal = false;
    view->SetHorizontalNormalizedPosition(0.3f);
    EXPECT_FLOAT_EQ(view->content->anchoredPosition.x, 0);
}

TEST_F(ScrollTest, ElasticEdgesSpringBackAndClampedOnesStop) {
    // 0.2 * 800 = 160. The default movement type accepts this overshoot and springs back within
    // the 60 frames.
    view->SetVerticalNormalizedPosition(1.2f);  // pulled 160 above the top
    Frame(60);
    EXPECT_NEAR(view->verticalNormalizedPosition(), 1, 1e-3f);
    view->movementType = ScrollRect::MovementType::Clamped;
    // The wheel acts on the view under the pointer, so the pointer is moved there before the wheel
    // turns.
    Input::SimulatePointerMove(CenterOf(view->gameObject()));
    Frame();
    Input::SimulateWheel(3);  // towards the top: already there
    Frame(2);
    EXPECT_NEAR(view->verticalNormalizedPosition(), 1, 1e-3f);
    Input::SimulateWheel(-2);  // down by two notches of 60
    Frame(2);
    EXPECT_NEAR(view->content->anchoredPosition.y, 120, 1e-3f);
}

TEST_F(ScrollTest, DraggingScrollsWithInertiaAndStealsTheClickFromARow) {
    auto* row = CreateButton("Row", view->content->gameObject(), "Row");
    row->gameObject()->GetComponent<RectTransform>()->Place({0.5f, 1}, {300, 100}, {0, -150});
    int clicks = 0;
    row->onClick.Subscribe([&] { ++clicks; });
    Frame();
    Vec2 start = CenterOf(row->gameObject());
    // Screen y grows downwards, so subtracting 120 drags up. That moves the row along with the
    // content and turns the press into a scroll, not a click.
    Drag(start, start - Vec2{0, 120}, 4);  // upwards on screen: content moves up
    EXPECT_EQ(clicks, 0);
    float afterDrag = view->content->anchoredPosition.y;
    EXPECT_GT(afterDrag, 150);  // 120 pixels = 180 canvas units, less what the frames ate
    Frame(10);
    EXPECT_GT(view->content->anchoredPosition.y, afterDrag);  // still gliding
    // After ten seconds' worth of frames at 60 a second the speed must be exactly 0, with the
    // content resting inside its limits and not beyond an edge.
    Frame(600);
    EXPECT_FLOAT_EQ(view->velocity.y, 0);
    EXPECT_LE(view->verticalNormalizedPosition(), 1.0f);
    EXPECT_GE(view->verticalNormalizedPosition(), -1e-4f);
    // A short press is still a click.
    view->SetVerticalNormalizedPosition(1);
    // Back at the top, the frame brings the row to its first place before the click looks up its
    // centre.
    Frame();
    Click(row->gameObject());
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollTest, RubberBandGrowsSlowerThanThePull) {
    EXPECT_FLOAT_EQ(ScrollRect::RubberDelta(0, 400), 0);
    // The arguments are the pull and the view size. A pull of 100 gives less than 100, and even
    // 1000 stays below the 400 view, while a longer pull still gives a larger result.
    float small = ScrollRect::RubberDelta(100, 400), large = ScrollRect::RubberDelta(1000, 400);
    EXPECT_LT(small, 100);
    EXPECT_LT(large, 400);
    EXPECT_GT(large, small);
    // The function is symmetric around zero, so both edges resist alike, and a view of size 0
    // gives 0.
    EXPECT_FLOAT_EQ(ScrollRect::RubberDelta(-100, 400), -small);
    EXPECT_FLOAT_EQ(ScrollRect::RubberDelta(50, 0), 0);
}

}  // namespace
}  // namespace wexo::platform::ui::testing
