// The scenario runner: record checks, failures that name their step, and bad scripts.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "shell/scenario_runner.h"

using namespace wexo::platform;
using wexo::shell::ScenarioDriver;
using wexo::shell::ScenarioRunner;
using Json = nlohmann::ordered_json;

namespace {

struct RunResult {
    bool passed;
    std::string failure;
};

RunResult RunScript(const std::string& steps, const Json& record) {
    ScenarioDriver d;
    d.record = [record]() -> std::optional<Json> { return record; };
    ScenarioRunner runner(d);
    std::string error;
    EXPECT_TRUE(runner.LoadJson(Json::parse("{\"steps\": " + steps + "}"), error)) << error;
    for (int i = 0; i < 100 && !runner.finished(); ++i) runner.BeforeFrame(1 / 60.f);
    return {runner.passed(), runner.failure()};
}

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
    for (auto& c : cases) EXPECT_EQ(RunScript(std::string("[") + c.step + "]", record).passed, c.passes) << c.step;
}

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
    ScenarioDriver d;
    ScenarioRunner runner(d);
    std::string error;
    ASSERT_TRUE(runner.LoadJson(Json::parse(R"({"steps": [{"do": "expect", "record": "starsEarned", "equals": 0}]})"), error));
    runner.BeforeFrame(1 / 60.f);
    EXPECT_FALSE(runner.passed());
    EXPECT_NE(runner.failure().find("no active progress record"), std::string::npos);
}

TEST(ScenarioRunner, RejectsScriptsThatAreNotScenarios) {
    for (const char* text : {R"([])", R"({"steps": 3})", R"({"steps": [{"do": "dance"}]})", R"({"scene": 1, "steps": []})"}) {
        ScenarioRunner runner(ScenarioDriver{});
        std::string error;
        EXPECT_FALSE(runner.LoadJson(Json::parse(text), error)) << text;
        EXPECT_FALSE(error.empty());
    }
}

TEST(ScenarioRunner, WaitSceneTimesOut) {
    ScenarioDriver d;
    d.sceneReady = [](const std::string&) { return false; };
    ScenarioRunner runner(d);
    std::string error;
    ASSERT_TRUE(runner.LoadJson(Json::parse(R"({"steps": [{"do": "waitScene", "name": "Nowhere", "timeout": 0.5}]})"), error));
    int frames = 0;
    while (!runner.finished() && frames < 1000) {
        runner.BeforeFrame(1 / 60.f);
        ++frames;
    }
    EXPECT_FALSE(runner.passed());
    EXPECT_NEAR(frames, 30, 2);
}

}  // namespace

TEST(ScenarioRunner, RememberedValuesFillLaterSteps) {
    Json record = Json::parse(R"({"customWeapons": {"5b2f7c1e-guid": {"Name": "Sunblade"}}, "skinEquipped": "Classic Wexo"})");
    auto passes = [&](const char* steps) { return RunScript(steps, record).passed; };
    EXPECT_TRUE(passes(R"([{"do": "remember", "as": "w", "recordKey": "customWeapons", "index": 0},
                           {"do": "expect", "record": "customWeapons.${w}.Name", "equals": "Sunblade"}])"));
    EXPECT_TRUE(passes(R"([{"do": "remember", "as": "skin", "record": "skinEquipped"},
                           {"do": "expect", "record": "skinEquipped", "equals": "${skin}"}])"));
    EXPECT_FALSE(passes(R"([{"do": "remember", "as": "w", "recordKey": "customWeapons", "index": 1}])"));
    EXPECT_FALSE(passes(R"([{"do": "remember", "as": "w", "record": "noSuchField"}])"));
    EXPECT_FALSE(passes(R"([{"do": "expect", "record": "customWeapons.${never}.Name", "equals": "Sunblade"}])"));
}
