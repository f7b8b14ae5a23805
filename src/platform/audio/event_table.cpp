/*
 * Turns the JSON text of the event table into EventDesc records and defines how bus paths are
 * normalised and nested. ParseEventTable rejects the whole text only when its outer shape is
 * wrong; a bad entry is skipped with a line in problems and the rest still load. Bus names pass
 * through CanonicalBus on the way in, so later lookups and ParentBus work on one spelling.
 */
#include "platform/audio/event_table.h"

#include <cmath>

#include <nlohmann/json.hpp>

namespace wexo::platform::audio {

std::string CanonicalBus(std::string_view bus) {
    std::string b(bus);
    while (b.size() > 5 && b.back() == '/') b.pop_back();
    if (b == "bus:/" || b == "bus:") return kMasterBus;
    return b;
}

// The empty result for the master bus, and for text that is no bus path, is what ends a walk up
// the tree.
std::string ParentBus(std::string_view bus) {
    std::string b = CanonicalBus(bus);
    if (b == kMasterBus || b.rfind("bus:/", 0) != 0) return {};
    auto slash = b.rfind('/');
    // Index 4 is the slash of "bus:/" itself, so no parent name is left to cut out. In
    // "bus:/Master/SfxBus" the last slash is at 11, which leaves "bus:/Master".
    if (slash <= 4) return kMasterBus;  // "bus:/Other" hangs under master too
    return b.substr(0, slash);
}

EventTable ParseEventTable(std::string_view jsonText) {
    using Json = nlohmann::ordered_json;
    EventTable table;
    // The false turns exceptions off: broken JSON comes back as a discarded value, tested next.
    // ordered_json keeps the entries in file order.
    Json root = Json::parse(jsonText, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        table.error = "not a JSON object";
        return table;
    }
    auto events = root.find("events");
    if (events == root.end() || !events->is_object()) {
        table.error = "no \"events\" object";
        return table;
    }
    for (const auto& item : events->items()) {
        // Named references, not structured bindings: the lambdas below capture them, which the
        // browser build's compiler does not allow for bindings.
        const std::string& path = item.key();
        const auto& def = item.value();
        auto skip = [&](const std::string& why) { table.problems.push_back(path + ": " + why + "; skipped"); };
        if (path.rfind("event:/", 0) != 0) { skip("event paths start with event:/"); continue; }
        if (!def.is_object()) { skip("not an object"); continue; }
        EventDesc e;
        e.path = path;
        auto sound = def.find("sound");
        if (sound == def.end() || !sound->is_string() || sound->get<std::string>().empty()) {
            skip("no \"sound\"");
            continue;
        }
        e.sound = sound->get<std::string>();
        if (auto bus = def.find("bus"); bus != def.end()) {
            if (!bus->is_string() || bus->get<std::string>().rfind("bus:/", 0) != 0) { skip("bus paths start with bus:/"); continue; }
            e.bus = CanonicalBus(bus->get<std::string>());
        }
        bool bad = false;
        // A missing key keeps the default in EventDesc. The lambda cannot continue the outer loop,
        // so it sets bad; the checks on bad also keep an entry to one problem line.
        auto number = [&](const char* key, float& out, float lo, float hi) {
            auto it = def.find(key);
            if (it == def.end()) return;
            if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < lo || it->get<double>() > hi) {
                skip(std::string(key) + " must be a number from " + std::to_string(lo) + " to " + std::to_string(hi));
                bad = true;
                return;
            }
            out = it->get<float>();
        };
        number("volume", e.volume, 0.0f, 1.0f);
        if (!bad) number("fadeOut", e.fadeOut, 0.0f, 60.0f);
        if (!bad) number("maxDistance", e.maxDistance, 0.0f, 1e6f);
        if (bad) continue;
        if (auto loop = def.find("loop"); loop != def.end()) {
            if (!loop->is_boolean()) { skip("loop must be true or false"); continue; }
            e.loop = loop->get<bool>();
        }
        // Taken before the push_back, so the size is the position the event is about to get.
        table.index.emplace(path, table.events.size());
        table.events.push_back(std::move(e));
    }
    // Set even if entries were skipped or none remained; ok speaks only for the table as a whole.
    table.ok = true;
    return table;
}

}  // namespace wexo::platform::audio
