#pragma once
// A one-line text entry: click to edit, type, move the caret (arrows, home, end; shift selects), backspace
// and delete, select all / copy / cut / paste with the platform clipboard. Return submits and ends editing;
// escape puts the text back as it was; clicking elsewhere ends editing. The editing operations are public
// so that tests and other controls can drive them directly.
#include <string>

#include "platform/core/multicast.h"
#include "platform/ui/label.h"
#include "platform/ui/selectable.h"

namespace wexo::platform::ui {

class TextEntry : public Selectable,
                  public IPointerClickHandler,
                  public IDragHandler,
                  public IBeginDragHandler,
                  public IUiDrawable {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric };
    Ref<Label> textComponent;
    Ref<Graphic> placeholder;
    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;  // 0: no limit (counted in characters)
    bool readOnly = false;
    // A password entry: every character shows as a dot, and nothing can be copied out of it.
    bool maskCharacters = false;
    Color caretColor = Color::Rgb(66, 52, 40);
    Color selectionColor = Color::Rgb(120, 170, 255, 140);
    Multicast<const std::string&> onValueChanged;
    Multicast<const std::string&> onEndEdit;
    Multicast<const std::string&> onSubmit;

    const std::string& text() const { return text_; }
    void SetText(const std::string& value);            // notifies onValueChanged when it changes
    void SetTextWithoutNotify(const std::string& value);
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    // Caret and selection, as byte offsets at character boundaries.
    size_t caretPosition() const { return caret_; }
    size_t selectionAnchor() const { return anchor_; }
    bool hasSelection() const { return caret_ != anchor_; }
    std::string selectedText() const;
    void SetCaret(size_t position, bool extendSelection = false);
    void SelectAll();

    // Editing.
    void Insert(const std::string& utf8);  // replaces the selection; filtered by content type and limit
    void Backspace();
    void Delete();
    void MoveLeft(bool select);
    void MoveRight(bool select);
    void MoveHome(bool select) { SetCaret(0, select); }
    void MoveEnd(bool select) { SetCaret(text_.size(), select); }
    void Copy() const;
    void Cut();
    void Paste();
    void Submit();

    // The caret position nearest to a screen point.
    size_t PositionAtScreenPoint(Vec2 screen) const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerClick(PointerEventData&) override {}
    void OnBeginDrag(PointerEventData&) override {}
    void OnDrag(PointerEventData& e) override;
    void OnDeselect() override;
    void DrawUi(const DrawContext&) override {}
    // The selection and the caret, over the text.
    void DrawUiAfterChildren(const DrawContext& ctx) override;

protected:
    bool SelectOnPress() const override { return true; }

private:
    std::string Filter(const std::string& in) const;
    void ReplaceSelection(const std::string& with);
    void Changed();
    void RefreshLabel();
    float CaretX(size_t pos) const;  // canvas units from the label's left edge
    std::string Shown(size_t upTo) const;  // what the label shows of text_[0, upTo)
    std::string text_, original_;
    size_t caret_ = 0, anchor_ = 0;
    bool focused_ = false;
    float blink_ = 0;
    float scroll_ = 0;  // how far the text is shifted left to keep the caret in view
};


}  // namespace wexo::platform::ui
