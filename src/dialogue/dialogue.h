#pragma once
// A scripted dialogue: an ordered list of components (typed lines, portraits, sounds, music, system
// messages) stored as a data asset at "Dialogues/<id>", whose asset name is its id.
//
//   {"content": [
//     {"type": "SystemMessage", "tags": "Animation", "message": "OpenDialogueBox"},
//     {"type": "Image", "imageNumber": 1, "image": "Dialogue/Hoo"},
//     {"type": "Text", "speakerName": "Hoo", "namePlateAlignment": "Right", "textContent": "Hoo-hoo!"}
//   ]}
//
// `type` and `namePlateAlignment` take the enumeration's name or its number; pictures are asset paths,
// sounds and songs audio event paths.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/render/texture.h"

namespace wexo::dialogue {

// The numbers are those of the stored assets; there is no 0 or 3, and any other value is invalid.
enum class DialogueComponentType : int { Text = 1, Image = 2, SFX = 4, Music = 5, SystemMessage = 6 };

struct DialogueComponent {
    enum class NamePlateAlignment : int { Left = 0, Center = 1, Right = 2, None = 3 };

    DialogueComponentType type = DialogueComponentType::Text;
    // Non-text components: stop after this one and wait for the continue button (text always waits).
    bool requirePlayerInput = false;
    std::string speakerName;
    std::string textContent;
    NamePlateAlignment namePlateAlignment = NamePlateAlignment::Left;
    platform::SpritePtr image;  // null: the slot is emptied
    std::string imagePath;      // as authored
    int imageNumber = 0;
    std::string soundEffect;  // audio event path, played once
    std::string song;         // audio event path, looped; empty stops the music
    std::string tags;
    std::string message;
};

struct Dialogue {
    std::string name;  // the asset name, which is the dialogue's id
    std::vector<DialogueComponent> content;

    // Reads a dialogue; unknown types and alignments, wrong field types and missing pictures are logged
    // against `path` (a component with an unknown type stays in, invalid, and is skipped when played).
    static std::shared_ptr<Dialogue> FromJson(const nlohmann::ordered_json& j, std::string_view path);
    static void RegisterLoader();
    // "Dialogues/" + id, or null (logged) when there is none.
    static std::shared_ptr<const Dialogue> LoadFromResources(std::string_view id);
    // Every dialogue under "Dialogues/", by id.
    static std::vector<std::shared_ptr<const Dialogue>> LoadAll();
};

const char* DialogueComponentTypeName(DialogueComponentType type);  // nullptr for an invalid value

}  // namespace wexo::dialogue
