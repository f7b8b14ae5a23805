/*
 * Turns dialogue assets into Dialogue objects that stay playable when parts of them are wrong: a
 * bad field is logged and falls back to a default or an invalid value instead of failing the load.
 * LoadFromResources registers the loader, checks the id and asks the AssetStore, whose loader
 * calls FromJson; that reads the entries in order through ReadComponent. LoadAll sends the listed
 * assets down the same path.
 */
#include "dialogue/dialogue.h"

#include <array>
#include <utility>

#include "platform/assets/asset_store.h"
#include "platform/services/log.h"

namespace wexo::dialogue {

using namespace wexo::platform;

namespace {

constexpr std::string_view kFolder = "Dialogues/";

// Used in both directions: ReadComponent looks up a value by name, DialogueComponentTypeName a
// name by value. A type left out here is logged as unknown even when given by number.
constexpr std::array<std::pair<const char*, DialogueComponentType>, 5> kTypes{{
    {"Text", DialogueComponentType::Text},
    {"Image", DialogueComponentType::Image},
    {"SFX", DialogueComponentType::SFX},
    {"Music", DialogueComponentType::Music},
    {"SystemMessage", DialogueComponentType::SystemMessage},
}};

using Alignment = DialogueComponent::NamePlateAlignment;
// The position is the enumeration's value, so the order must match NamePlateAlignment: "Right" at
// index 2 becomes 2.
constexpr std::array<const char*, 4> kAlignments{"Left", "Center", "Right", "None"};

// An enumeration field given by name or by number; the number is kept as stored, valid or not.
template <class Enum, class Lookup>
void ReadEnum(const Json& c, const char* key, Enum& out, Lookup byName, const std::string& where) {
    auto it = c.find(key);
    // A missing key keeps what the caller put in `out`: 0 for the type, Left for the alignment.
    if (it == c.end()) return;
    if (it->is_number_integer()) {
        out = static_cast<Enum>(it->get<int>());
    } else if (it->is_string()) {
        if (!byName(it->get<std::string>(), out)) {
            LogWarningF("{}: {} \"{}\" is unknown", where, key, it->get<std::string>());
            // No enumerator of either type is -1, so the player's switch falls to its default
            // branch.
            out = static_cast<Enum>(-1);
        }
    } else {
        LogWarningF("{}: {} is neither a name nor a number", where, key);
        out = static_cast<Enum>(-1);
    }
}

void ReadString(const Json& c, const char* key, std::string& out, const std::string& where) {
    auto it = c.find(key);
    // An explicit null counts as absent and gives no warning.
    if (it == c.end() || it->is_null()) return;
    if (it->is_string())
        out = it->get<std::string>();
    else
        LogWarningF("{}: {} is not text; left empty", where, key);
}

DialogueComponent ReadComponent(const Json& c, const std::string& where) {
    DialogueComponent out;
    if (!c.is_object()) {
        LogWarningF("{}: not an object; skipped when played", where);
        // The entry is kept as an invalid component, so the numbers in later log lines still match
        // the positions in the asset.
        out.type = static_cast<DialogueComponentType>(0);
        return out;
    }
    out.type = static_cast<DialogueComponentType>(0);  // a component must say what it is
    ReadEnum(c, "type", out.type,
             [](const std::string& name, DialogueComponentType& t) {
                 for (auto& [n, v] : kTypes)
                     if (name == n) return t = v, true;
                 return false;
             },
             where);
    // An unknown name was already logged by ReadEnum; only a missing type and an unknown number
    // remain to be reported.
    if (!c.contains("type"))
        LogWarningF("{}: has no type; skipped when played", where);
    else if (c["type"].is_number_integer() && !DialogueComponentTypeName(out.type))
        LogWarningF("{}: type {} is unknown", where, c["type"].get<int>());
    ReadEnum(c, "namePlateAlignment", out.namePlateAlignment,
             [](const std::string& name, Alignment& a) {
                 for (size_t i = 0; i < kAlignments.size(); ++i)
                     if (name == kAlignments[i]) return a = static_cast<Alignment>(i), true;
                 return false;
             },
             where);
    if (auto it = c.find("requirePlayerInput"); it != c.end()) {
        if (it->is_boolean())
            out.requirePlayerInput = it->get<bool>();
        else
            LogWarningF("{}: requirePlayerInput is not true or false", where);
    }
    // The range is not checked here, since the number of picture slots is known only to the
    // player, which ignores a number outside it.
    if (auto it = c.find("imageNumber"); it != c.end()) {
        if (it->is_number_integer())
            out.imageNumber = it->get<int>();
        else
            LogWarningF("{}: imageNumber is not a whole number", where);
    }
    ReadString(c, "speakerName", out.speakerName, where);
    ReadString(c, "textContent", out.textContent, where);
    ReadString(c, "image", out.imagePath, where);
    ReadString(c, "soundEffect", out.soundEffect, where);
    ReadString(c, "song", out.song, where);
    ReadString(c, "tags", out.tags, where);
    ReadString(c, "message", out.message, where);
    // Loaded together with the dialogue, so a fade need not wait for it. If the picture is missing
    // the path stays but `image` is null, which empties the slot when played.
    if (!out.imagePath.empty()) {
        out.image = AssetStore::Get().LoadSprite(out.imagePath);
        if (!out.image) LogWarningF("{}: no picture {}", where, out.imagePath);
    }
    return out;
}

}  // namespace

const char* DialogueComponentTypeName(DialogueComponentType type) {
    for (auto& [name, value] : kTypes)
        if (value == type) return name;
    return nullptr;
}

std::shared_ptr<Dialogue> Dialogue::FromJson(const Json& j, std::string_view path) {
    auto d = std::make_shared<Dialogue>();
    d->name = AssetNameOf(path);
    const Json* content = j.is_object() && j.contains("content") ? &j["content"] : nullptr;
    if (!content || !content->is_array()) {
        LogErrorF("Dialogue {} has no \"content\" list; it says nothing", path);
        // An empty dialogue rather than null: StartDialogue accepts it, finds nothing queued and
        // ends it at once.
        return d;
    }
    // Log messages count from 1, so content[0] is component 1.
    for (size_t i = 0; i < content->size(); ++i)
        d->content.push_back(ReadComponent((*content)[i], fmt::format("Dialogue {} component {}", path, i + 1)));
    return d;
}

void Dialogue::RegisterLoader() {
    // Registration happens once per run; LoadFromResources calls this itself, so callers need no
    // setup.
    static bool registered = false;
    if (registered) return;
    registered = true;
    AssetStore::Get().RegisterLoader<Dialogue>([](const Json& j, std::string_view path) { return FromJson(j, path); });
}

std::shared_ptr<const Dialogue> Dialogue::LoadFromResources(std::string_view id) {
    RegisterLoader();
    if (!IsPlainAssetName(id)) {
        LogWarningF("No dialogue may be named \"{}\"", id);
        return nullptr;
    }
    auto d = AssetStore::Get().Load<Dialogue>(std::string(kFolder) + std::string(id));
    if (!d) LogWarningF("Dialogue {} not found", id);
    return d;
}

std::vector<std::shared_ptr<const Dialogue>> Dialogue::LoadAll() {
    std::vector<std::shared_ptr<const Dialogue>> all;
    // The slash is cut off for the listing: "Dialogues/" has 10 characters, 9 are passed. Assets
    // that fail to load are left out, so the result contains no null.
    for (const auto& path : AssetStore::Get().List(kFolder.substr(0, kFolder.size() - 1)))
        if (auto d = LoadFromResources(AssetNameOf(path))) all.push_back(std::move(d));
    return all;
}

}  // namespace wexo::dialogue
