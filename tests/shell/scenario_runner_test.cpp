// The scenario runner: record checks, failures that name their step, and bad scripts.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <unistd.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/services/log.h"
#include "platform/services/services.h"
#include "progress/save_system.h"
#include "shell/scenario_runner.h"

using namespace wexo::platform;
using wexo::shell::ScenarioDriver;
using wexo::shell::ScenarioRunner;
using Json = nlohmann::ordered_json;

namespace {

// Takes the verdict and the message out of the runner, which ends with the function that ran it.
struct RunResult {
    bool passed;
    std::string failure;
};

// Runs a list of steps against a fixed record, with no engine and no scene, since the record hook
// is the one part of the driver that is filled in. The steps are given as JSON text and wrapped
// into a script here. The loop stops at 100 frames, so a script that hangs cannot hang the test.
RunResult RunScript(const std::string& steps, const Json& record) {
    ScenarioDriver d;
    d.record = [record]() -> std::optional<Json> { return record; };
    ScenarioRunner runner(d);
    std::string error;
    EXPECT_TRUE(runner.LoadJson(Json::parse("{\"steps\": " + steps + "}"), error)) << error;
    for (int i = 0; i < 100 && !runner.finished(); ++i) runner.BeforeFrame(1 / 60.f);
    return {runner.passed(), runner.failure()};
}

// Fixes how a record check reads its path and its condition. A dot leads into an object by key or
// into a list by position from 0, so "currentWeaponIds.1" is "Fire". "contains" looks at the
// values of a list but at the keys of an object. A missing key or position fails, even against 0,
// and so does a check without a condition.
TEST(ScenarioRunner, RecordChecks) {
    Json record = Json::parse(R"({"starsEarned": 3, "bestSpeedRun": 75.5, "inventoryItemIds": ["Plasma", "Steam"],
                                  "inventoryElementAmts": {"Fire": 1, "Water": 2}, "currentWeaponIds": ["", "Fire", ""]})");
    struct Case {
        const char* step;
        bool passes;
    } cases[] = {
        {R"({"do": "expect", "record": "starsEarned", "equals": 3})", true},
        {R"({"do": "expect", "record": "starsEarned", "equals": 4})", false},
        {R"({"do": "expect", "record": "bestSpeedRun", "equals": 75.5})", true},
        {R"({"do": "expect", "record": "inventoryElementAmts.Fire", "equals": 1})", true},
        {R"({"do": "expect", "record": "inventoryElementAmts.Air", "equals": 0})", false},
        {R"({"do": "expect", "record": "inventoryItemIds", "contains": "Plasma"})", true},
        {R"({"do": "expect", "record": "inventoryItemIds", "contains": "Forge"})", false},
        {R"({"do": "expect", "record": "inventoryElementAmts", "contains": "Water"})", true},
        {R"({"do": "expect", "record": "inventoryItemIds", "length": 2})", true},
        {R"({"do": "expect", "record": "currentWeaponIds.1", "equals": "Fire"})", true},
        {R"({"do": "expect", "record": "currentWeaponIds.7", "equals": "Fire"})", false},
        {R"({"do": "expect", "record": "starsEarned"})", false},
    };
    // Each row gets its own runner, because a failed step ends its script and would hide the rows
    // after it.
    for (auto& c : cases) EXPECT_EQ(RunScript(std::string("[") + c.step + "]", record).passed, c.passes) << c.step;
}

// Steps are counted from 1: the wait is step 1, so the wrong expectation is step 2. The third step
// would hold, but it must neither run nor turn the verdict back to passed.
TEST(ScenarioRunner, AFailureNamesItsStepAndStopsTheScript) {
    auto r = RunScript(R"([{"do": "wait", "frames": 2},
                     {"do": "expect", "record": "starsEarned", "equals": 9},
                     {"do": "expect", "record": "starsEarned", "equals": 0}])",
                 Json::parse(R"({"starsEarned": 0})"));
    EXPECT_FALSE(r.passed);
    EXPECT_NE(r.failure.find("step 2"), std::string::npos) << r.failure;
    EXPECT_NE(r.failure.find("starsEarned is 0, expected 9"), std::string::npos) << r.failure;
}

TEST(ScenarioRunner, WithoutARecordARecordCheckFailsClearly) {
    // The record hook is left unset, as in a game that has no record to offer yet.
    ScenarioDriver d;
    ScenarioRunner runner(d);
    std::string error;
    ASSERT_TRUE(runner.LoadJson(Json::parse(R"({"steps": [{"do": "expect", "record": "starsEarned", "equals": 0}]})"), error));
    runner.BeforeFrame(1 / 60.f);
    EXPECT_FALSE(runner.passed());
    EXPECT_NE(runner.failure().find("no active progress record"), std::string::npos);
}

// Each text breaks one rule of the format: the script is not an object, "steps" is not a list, a
// step is unknown, "scene" is not a string, "startRecord" is not an object. All are refused while
// loading, before a frame runs, with the reason left in error.
TEST(ScenarioRunner, RejectsScriptsThatAreNotScenarios) {
    for (const char* text : {R"([])", R"({"steps": 3})", R"({"steps": [{"do": "dance"}]})", R"({"scene": 1, "steps": []})",
                             R"({"startRecord": [1], "steps": []})"}) {
        // The braces matter: with round brackets after ScenarioDriver this line would declare a
        // function instead of a runner.
        ScenarioRunner runner(ScenarioDriver{});
        std::string error;
        EXPECT_FALSE(runner.LoadJson(Json::parse(text), error)) << text;
        EXPECT_FALSE(error.empty());
    }
}

TEST(ScenarioRunner, ObjectChecksCountChildrenAndNameThePicture) {
    // The engine is made before the objects and lives until the end of the test, so it is there
    // for as long as they are used.
    Engine engine;
    auto* hearts = GameObject::Create("Hearts");
    // Four visible hearts and a hidden fifth one let the rows tell a count of active children from
    // a count of all: 4 passes and 5 fails.
    for (int i = 0; i < 4; ++i) GameObject::Create("Heart", hearts);
    GameObject::Create("Heart", hearts)->SetActive(false);
    GameObject::Create("Hero")->tag = "Player";
    ScenarioDriver d;
    // Every object but the hero gets an empty picture name, which is what lets the last row fail
    // for an object without a picture.
    d.spriteOf = [](const GameObject* g) { return g->name == "Hero" ? std::string("PlayerSkins/Frost Wexo/DownNeutral") : ""; };
    struct Case {
        const char* step;
        bool passes;
    } cases[] = {
        {R"({"do": "expect", "object": "Hearts", "children": 4})", true},
        {R"({"do": "expect", "object": "Hearts", "children": 5})", false},  // the hidden one does not count
        {R"({"do": "expect", "object": "Hearts", "childrenAtLeast": 3})", true},
        {R"({"do": "expect", "object": "Hearts", "childrenAtLeast": 5})", false},
        {R"({"do": "expect", "object": "Hero", "tag": "Player"})", true},
        {R"({"do": "expect", "object": "Hero", "tag": "Enemy"})", false},
        {R"({"do": "expect", "object": "Hero", "sprite": "PlayerSkins/Frost Wexo/DownNeutral"})", true},
        {R"({"do": "expect", "object": "Hero", "spriteContains": "Frost Wexo/"})", true},
        {R"({"do": "expect", "object": "Hero", "spriteContains": "Classic Wexo/"})", false},
        {R"({"do": "expect", "object": "Hearts", "sprite": "PlayerSkins/Frost Wexo/DownNeutral"})", false},
    };
    for (const auto& c : cases) {
        ScenarioRunner runner(d);
        std::string error;
        ASSERT_TRUE(runner.LoadJson(Json::parse(std::string(R"({"steps": [)") + c.step + "]}"), error)) << error;
        runner.BeforeFrame(1 / 60.f);
        EXPECT_EQ(runner.passed(), c.passes) << c.step << " " << runner.failure();
    }
}

// Follows a start record the way the game would meet it: loaded with the script, written as a
// save, then read by the ordinary loader. It changes the process-wide data path, so the old path
// is put back at the end.
TEST(ScenarioRunner, AStartRecordBecomesTheSaveTheGameBootsFrom) {
    namespace fs = std::filesystem;
    SetLogQuiet(true);
    const fs::path previous = PersistentDataPath();
    // The process id in the name keeps two test runs at the same time apart.
    const fs::path dir = fs::temp_directory_path() / ("wexo-start-record-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    SetPersistentDataPath(dir);

    ScenarioRunner runner(ScenarioDriver{});
    std::string error;
    ASSERT_TRUE(runner.LoadJson(Json::parse(R"({"startRecord": {"starsEarned": 40, "equipmentIdsPurchased": ["Swift Boots"]},
                                               "steps": []})"),
                                error));
    // The given record holds two fields, so the writer has to fill in all others before saving.
    ASSERT_TRUE(wexo::shell::WriteStartRecord(runner.startRecord(), error)) << error;
    std::unique_ptr<wexo::progress::PlayerData> loaded;
    ASSERT_TRUE(wexo::progress::SaveSystem::LoadPlayer(loaded));
    EXPECT_EQ(loaded->starsEarned, 40);
    EXPECT_EQ(loaded->equipmentIdsPurchased, std::vector<std::string>{"Swift Boots"});
    EXPECT_EQ(loaded->skinEquipped, "Classic Wexo") << "fields not given keep a new player's values";

    // A misspelt field and a value of the wrong type are refused, not skipped, so a slip in a
    // script cannot quietly start the game from other values than intended.
    for (const char* bad : {R"({"starEarned": 4})", R"({"starsEarned": "many"})"}) {
        EXPECT_FALSE(wexo::shell::WriteStartRecord(Json::parse(bad), error)) << bad;
        EXPECT_NE(error.find("startRecord"), std::string::npos) << error;
    }
    // A default Json is null, the value for a script without a start record, and it counts as
    // success.
    EXPECT_TRUE(wexo::shell::WriteStartRecord(Json(), error)) << "no start record writes nothing";
    SetPersistentDataPath(previous);
    fs::remove_all(dir);
}

// The time-out here runs on the frame time passed in: 0.5 s at 1/60 s a frame is 30 frames. The
// margin of 2 allows for rounding and for the frame on which the step begins.
TEST(ScenarioRunner, WaitSceneTimesOut) {
    ScenarioDriver d;
    d.sceneReady = [](const std::string&) { return false; };
    ScenarioRunner runner(d);
    std::string error;
    ASSERT_TRUE(runner.LoadJson(Json::parse(R"({"steps": [{"do": "waitScene", "name": "Nowhere", "timeout": 0.5}]})"), error));
    int frames = 0;
    // The limit of 1000 frames ends the test with a failed comparison if the step never gives up.
    while (!runner.finished() && frames < 1000) {
        runner.BeforeFrame(1 / 60.f);
        ++frames;
    }
    EXPECT_FALSE(runner.passed());
    EXPECT_NEAR(frames, 30, 2);
}

// clickWhileActive: one click a few frames apart while the object is there, failing after `max`.
TEST(ScenarioRunner, ClickWhileActiveClicksUntilTheObjectGoesAndAtMostMaxTimes) {
    struct Case {
        int clicksToClose;  // the object hides itself after this many clicks (0: already hidden)
        int max;
        bool passes;
        int clicks;
    } cases[] = {{3, 5, true, 3}, {5, 5, true, 5}, {6, 5, false, 5}, {0, 5, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clicksToClose);
        Engine engine;
        GameObject* button = nullptr;
        engine.scenes.LoadPersistentScene("Runner", [&](Scene&) { button = GameObject::Create("ContinueButton"); });
        button->SetActive(c.clicksToClose > 0);
        int downs = 0, ups = 0;
        ScenarioDriver d;
        // The rectangle starts at 10, 10 and is 20 wide and high, so its middle, 10 + 20 / 2, is
        // the point 20, 20 that the press is checked against.
        d.screenRectOf = [](const GameObject*) { return std::optional<Rect>(Rect{10, 10, 20, 20}); };
        d.pointerMove = [](Vec2) {};
        d.pointerDown = [&](Vec2 p) {
            EXPECT_EQ(p, (Vec2{20, 20}));
            EXPECT_EQ(downs, ups) << "one click is released before the next press";
            ++downs;
        };
        d.pointerUp = [&](Vec2) {
            // The button hides on the release, not on the press, so a click counts once it is
            // complete. With 0 clicks to close this is never true, as the count is raised first.
            if (++ups == c.clicksToClose) button->SetActive(false);
        };
        ScenarioRunner runner(d);
        std::string error;
        ASSERT_TRUE(runner.LoadJson(Json::parse(R"({"steps": [{"do": "clickWhileActive", "object": "ContinueButton", "max": )" +
                                                std::to_string(c.max) + "}]}"),
                                    error));
        for (int i = 0; i < 200 && !runner.finished(); ++i) runner.BeforeFrame(1 / 60.f);
        EXPECT_EQ(runner.passed(), c.passes) << runner.failure();
        // Releases are compared rather than presses, so a press left without its release at the
        // end is not counted as a click.
        EXPECT_EQ(ups, c.clicks);
        if (!c.passes) {
            // The 5 can be written out because the one failing row has a limit of 5.
            EXPECT_NE(runner.failure().find("still active after 5 clicks"), std::string::npos) << runner.failure();
        }
    }
}

}  // namespace

// Two runs of the same kind of step: the first sees its condition come true on a later frame and
// goes on to the next step, the second waits for a value that does not come and has to fail by the
// clock.
TEST(ScenarioRunner, WaitForPassesWhenTheConditionComesTrueAndFailsAfterItsRealTimeout) {
    // The record changes on the fifth frame, as a network answer would arrive.
    auto stars = std::make_shared<int>(0);
    // The hook holds the shared number and reads it anew on each call, so a change made by the
    // test is visible to the runner in the same frame.
    ScenarioDriver d;
    d.record = [stars]() -> std::optional<Json> { return Json{{"starsEarned", *stars}}; };
    ScenarioRunner runner(d);
    std::string error;
    ASSERT_TRUE(runner.LoadJson(Json::parse(R"({"steps": [
        {"do": "waitFor", "record": "starsEarned", "equals": 3, "timeout": 30},
        {"do": "expect", "record": "starsEarned", "equals": 3}]})"), error)) << error;
    for (int frame = 0; frame < 100 && !runner.finished(); ++frame) {
        // Changed before the runner's turn, so frames 0 to 4 see 0 and must leave the script
        // unfinished, while frame 5 is the first to see 3.
        if (frame == 5) *stars = 3;
        runner.BeforeFrame(1 / 60.f);
        if (frame < 5) {
            EXPECT_FALSE(runner.finished());
        }
    }
    EXPECT_TRUE(runner.passed()) << runner.failure();

    // The clock starts before the second runner exists, so the measured time cannot come out
    // shorter than the wait itself.
    auto start = std::chrono::steady_clock::now();
    ScenarioRunner late(d);
    ASSERT_TRUE(late.LoadJson(Json::parse(R"({"steps": [{"do": "waitFor", "record": "starsEarned", "equals": 9, "timeout": 0.2}]})"),
                              error));
    for (int frame = 0; frame < 10000 && !late.finished(); ++frame) late.BeforeFrame(1 / 60.f);
    double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_FALSE(late.passed());
    // By frame time alone, 0.2 s would be over after 12 frames, which this loop can run through in
    // far less real time.
    EXPECT_GE(waited, 0.2) << "the time-out is real time, not frames";
    EXPECT_NE(late.failure().find("not so within 0.2 s: record starsEarned is 3, expected 9"), std::string::npos)
        << late.failure();
}

// A value is stored under a name and put in wherever a later step writes that name as ${name},
// both inside a path and as the expected value. "recordKey" with an index takes a key of an
// object, here the id of the first weapon, while "record" takes the value itself. An index beyond
// the single entry, a missing field and a name that was not remembered each fail the script.
TEST(ScenarioRunner, RememberedValuesFillLaterSteps) {
    Json record = Json::parse(R"({"customWeapons": {"5b2f7c1e-guid": {"Name": "Sunblade"}}, "skinEquipped": "Classic Wexo"})");
    // Reduces a run to its verdict, which is enough here because the steps themselves compare the
    // values.
    auto passes = [&](const char* steps) { return RunScript(steps, record).passed; };
    EXPECT_TRUE(passes(R"([{"do": "remember", "as": "w", "recordKey": "customWeapons", "index": 0},
                           {"do": "expect", "record": "customWeapons.${w}.Name", "equals": "Sunblade"}])"));
    EXPECT_TRUE(passes(R"([{"do": "remember", "as": "skin", "record": "skinEquipped"},
                           {"do": "expect", "record": "skinEquipped", "equals": "${skin}"}])"));
    EXPECT_FALSE(passes(R"([{"do": "remember", "as": "w", "recordKey": "customWeapons", "index": 1}])"));
    EXPECT_FALSE(passes(R"([{"do": "remember", "as": "w", "record": "noSuchField"}])"));
    EXPECT_FALSE(passes(R"([{"do": "expect", "record": "customWeapons.${never}.Name", "equals": "Sunblade"}])"));
}
