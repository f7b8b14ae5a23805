#pragma once
// A dropdown: shows the selected option (text and picture) and, when clicked, a list of every option that
// scrolls when it is long. Picking an option selects it and closes the list; clicking beside the list closes
// it without a change.
#include <string>
#include <vector>

#include "platform/core/multicast.h"
#include "platform/render/texture.h"
#include "platform/ui/selectable.h"

namespace wexo::platform::ui {

class Label;
class Image;

class Dropdown : public Selectable, public IPointerClickHandler {
public:
    struct OptionData {
        std::string text;
        SpritePtr image;
    };
    std::vector<OptionData> options;
    Ref<Label> captionText;
    Ref<Image> captionImage;
    float itemHeight = 64;        // canvas units
    int visibleItems = 5;         // the list's height in items before it scrolls
    Multicast<int> onValueChanged;
    // The list just opened (its object holds "Dropdown List/Scroll/Viewport/Content" with one toggle per option).
    Multicast<GameObject*> onListShown;

    int value() const { return value_; }  // -1 while nothing is selected
    void SetValue(int index);     // clamped to the options (-1: none); notifies when it changes
    void SetValueWithoutNotify(int index);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return list_.get() != nullptr; }
    // The open list's item objects ("Item 0: text", ...), for tests and scenario scripts.
    GameObject* listObject() const { return list_.get(); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { Hide(); }
    void OnPointerClick(PointerEventData&) override;

private:
    void Set(int index, bool notify);
    int value_ = 0;
    Ref<GameObject> list_;
};

}  // namespace wexo::platform::ui
