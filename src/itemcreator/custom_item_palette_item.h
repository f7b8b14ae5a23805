#pragma once
// One placed icon of the art tab: its row in the palette (an item slot choosing the icon, and buttons to
// select, move up or down the stack, copy and delete), its picture on the canvas, and the floating control
// panel above the picture while it is selected (turn and resize while held, mirror, done). Edits its own
// copy of the arrangement entry; the weapon's arrangement changes only when the weapon is saved.
#include <string>

#include "itemcreator/custom_weapon.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace wexo::platform {
class GameObject;
}

namespace wexo::itemcreator {

class ItemCreatorCompendiumSlot;
class CustomItemSpriteBehaviour;

class CustomItemPaletteItem : public platform::Behaviour {
public:
    enum class ControlMode { Disabled = 0, Enabled = 1, Selected = 2 };

    // How a held button turns and resizes, per unit of button direction.
    static constexpr float kStartRotationRate = 40;      // degrees per second
    static constexpr float kRotationRateIncrease = 120;  // degrees per second, per second
    static constexpr float kRotationRateLimit = 180;
    static constexpr float kStartScaleRate = 0.2f;       // per second
    static constexpr float kScaleRateIncrease = 0.8f;
    static constexpr float kScaleRateLimit = 2;
    static constexpr float kMinScale = 0.05f;

    ItemCreatorCompendiumSlot* spriteSlot = nullptr;
    // Both live under the canvas, not under the row, so they may go before it.
    platform::Ref<CustomItemSpriteBehaviour> spriteOnCanvas;
    platform::Ref<platform::GameObject> itemControlPanel;
    CustomSpriteData customSpriteData;
    float canvasHalfWidth = 0;   // canvas units from the centre to the edge
    float iconSide = 64;         // canvas units of an icon's longer side at Scale 1
    platform::GameObject* canvas = nullptr;
    bool expensiveStuffIsDirty = true;

    void Init(platform::GameObject* canvasTransform, platform::GameObject* canvasForegroundTransform,
              const CustomSpriteData* spriteData);
    void DeleteItem();
    void ChangeControlMode(ControlMode mode);
    void SelectItem();
    void DeselectItem();
    void MoveItemUp();
    void MoveItemDown();
    void CopyItem();
    void SetSpriteData(const CustomSpriteData& newSpriteData);
    void SetSprite(const std::string& craftItemId);
    void PressRotateButton(float rotationDirection);
    void ReleaseRotateButton() { rotating_ = false; }
    void PressScaleButton(float scaleDirection);
    void ReleaseScaleButton() { scaling_ = false; }
    void FlipSprite();
    void UpdateSpriteOnCanvas();
    // Drags the picture to a pointer position: the first call of a drag remembers the grip point, then the
    // picture follows it, never past the canvas edge.
    void MoveSpriteToScreenPosition(platform::Vec2 screenPoint);
    void ResetSpriteOffsetInitialized() { offsetInitialized_ = false; }
    // The held buttons' turning and resizing for a frame of `t` seconds (Update runs it).
    void AdvanceHeldButtons(float t);

    ControlMode controlMode() const { return mode_; }
    bool rotating() const { return rotating_; }
    bool scaling() const { return scaling_; }

    void Update() override;
    void OnDestroy() override;

private:
    bool offsetInitialized_ = false;
    platform::Vec2 dragOffset_;
    bool rotating_ = false;
    float rotationRate_ = 0, rotationRateIncrease_ = 0, rotationRateLimit_ = 0;
    bool scaling_ = false;
    float scaleRate_ = 0, scaleRateIncrease_ = 0, scaleRateLimit_ = 0;
    ControlMode mode_ = ControlMode::Enabled;
    std::string shownSpriteId_;
};

}  // namespace wexo::itemcreator
