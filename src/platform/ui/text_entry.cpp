/*
 * Edits one line of UTF-8 text held in text_, with caret_ and anchor_ as byte offsets whose gap is
 * the selection. While focused, Update feeds typed text and keys into the editing methods;
 * insertions go through ReplaceSelection, which filters and limits them, and Changed then
 * refreshes the label and notifies listeners. RefreshLabel also scrolls the label inside its
 * parent to keep the caret in view. CaretX turns offsets into positions for scrolling, hit testing
 * and drawing alike. Gaining focus selects the object in the event system, and losing that
 * selection ends editing.
 */
#include "platform/ui/text_entry.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/render/renderer.h"
#include "platform/services/services.h"

namespace wexo::platform::ui {

void TextEntry::OnEnable() {
    Selectable::OnEnable();
    RefreshLabel();
}

void TextEntry::OnDisable() {
    if (focused_) DeactivateInputField();
    Selectable::OnDisable();
}

std::string TextEntry::selectedText() const {
    size_t a = std::min(caret_, anchor_), b = std::max(caret_, anchor_);
    return text_.substr(a, b - a);
}

void TextEntry::SetTextWithoutNotify(const std::string& value) {
    text_ = Filter(value);
    if (characterLimit > 0) {
        size_t i = 0, n = 0;
        while (i < text_.size() && n < static_cast<size_t>(characterLimit)) i = Utf8Next(text_, i), ++n;
        // i stops on a character boundary, so the cut does not split one: a limit of 2 on "héllo"
        // keeps 3 bytes, "hé".
        text_.resize(i);
    }
    // The old caret may now lie past the end or inside a character. Bytes of the form 10xxxxxx
    // continue a character, so the loop steps back to its first byte, and the anchor then follows.
    caret_ = anchor_ = std::min(caret_, text_.size());
    while (caret_ > 0 && caret_ < text_.size() && (static_cast<unsigned char>(text_[caret_]) & 0xC0) == 0x80) --caret_;
    anchor_ = caret_;
    RefreshLabel();
}

void TextEntry::SetText(const std::string& value) {
    std::string before = text_;
    SetTextWithoutNotify(value);
    if (text_ != before) onValueChanged.Invoke(text_);
}

void TextEntry::ActivateInputField() {
    if (focused_ || !IsInteractable()) return;
    focused_ = true;
    // Kept for escape, which restores the text as it was when focus began.
    original_ = text_;
    blink_ = 0;
    EventSystem::Get().SetSelected(gameObject());
    SelectAll();
}

void TextEntry::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the selection is, so that if SetSelected calls OnDeselect, the guard above
    // ends the nested call and onEndEdit fires once.
    focused_ = false;
    anchor_ = caret_;
    if (EventSystem::Get().currentSelected() == gameObject()) EventSystem::Get().SetSelected(nullptr);
    RefreshLabel();
    onEndEdit.Invoke(text_);
}

void TextEntry::OnDeselect() {
    Selectable::OnDeselect();
    DeactivateInputField();
}

void TextEntry::SetCaret(size_t pos, bool extend) {
    pos = std::min(pos, text_.size());
    caret_ = pos;
    if (!extend) anchor_ = pos;
    blink_ = 0;
}

void TextEntry::SelectAll() {
    anchor_ = 0;
    caret_ = text_.size();
}

std::string TextEntry::Filter(const std::string& in) const {
    std::string out;
    for (size_t i = 0; i < in.size();) {
        size_t n = Utf8Next(in, i);
        std::string ch = in.substr(i, n - i);
        i = n;
        unsigned char c = static_cast<unsigned char>(ch[0]);
        if (ch.size() == 1 && (c < 0x20 || c == 0x7F)) continue;  // one line: no newlines, tabs or controls
        switch (contentType) {
            case ContentType::Standard: out += ch; break;
            case ContentType::Alphanumeric:
                if (ch.size() == 1 && std::isalnum(c)) out += ch;
                break;
            case ContentType::IntegerNumber:
                if (ch.size() == 1 && (std::isdigit(c) || (c == '-' && out.empty()))) out += ch;
                break;
            case ContentType::DecimalNumber:
                // The rules look at what was kept so far: "1.2.3" becomes "1.23", and a minus
                // counts only as the first kept character.
                if (ch.size() == 1 && (std::isdigit(c) || (c == '-' && out.empty()) || (c == '.' && out.find('.') == std::string::npos)))
                    out += ch;
                break;
        }
    }
    return out;
}

void TextEntry::ReplaceSelection(const std::string& with) {
    size_t a = std::min(caret_, anchor_), b = std::max(caret_, anchor_);
    std::string before = text_.substr(0, a), after = text_.substr(b);
    // Filtering sees the whole result, so "-" and "." rules of number entries hold wherever one types.
    std::string candidate = Filter(before + with + after);
    // The inserted part is found by peeling the filtered sides off the filtered whole. If they no
    // longer fit, the insertion is refused: typing 3 before "-5" filters to "35", which does not
    // end in "-5".
    std::string keptBefore = Filter(before), keptAfter = Filter(after);
    std::string inserted;
    if (candidate.size() >= keptBefore.size() + keptAfter.size() && candidate.compare(0, keptBefore.size(), keptBefore) == 0 &&
        candidate.compare(candidate.size() - keptAfter.size(), keptAfter.size(), keptAfter) == 0)
        inserted = candidate.substr(keptBefore.size(), candidate.size() - keptBefore.size() - keptAfter.size());
    if (characterLimit > 0) {
        // Characters count, not bytes, and the text that stays comes first: with a limit of 5 and
        // "bc" selected in "abcd", 2 remain, so pasting "wxyz" inserts "wxy". The comparison keeps
        // the subtraction from going below zero.
        size_t room = Utf8Length(keptBefore) + Utf8Length(keptAfter) >= static_cast<size_t>(characterLimit)
                          ? 0
                          : characterLimit - Utf8Length(keptBefore) - Utf8Length(keptAfter);
        size_t i = 0, n = 0;
        while (i < inserted.size() && n < room) i = Utf8Next(inserted, i), ++n;
        inserted.resize(i);
    }
    // With a selection, an empty insertion still deletes it, so only the case without one stops
    // here.
    if (inserted.empty() && a == b) return;
    text_ = keptBefore + inserted + keptAfter;
    caret_ = anchor_ = keptBefore.size() + inserted.size();
    Changed();
}

void TextEntry::Changed() {
    blink_ = 0;
    RefreshLabel();
    onValueChanged.Invoke(text_);
}

void TextEntry::Insert(const std::string& utf8) {
    if (readOnly) return;
    ReplaceSelection(utf8);
}

void TextEntry::Backspace() {
    if (readOnly) return;
    if (hasSelection()) return ReplaceSelection("");
    if (caret_ == 0) return;
    size_t p = Utf8Prev(text_, caret_);
    text_.erase(p, caret_ - p);
    caret_ = anchor_ = p;
    Changed();
}

void TextEntry::Delete() {
    if (readOnly) return;
    if (hasSelection()) return ReplaceSelection("");
    if (caret_ >= text_.size()) return;
    size_t n = Utf8Next(text_, caret_);
    text_.erase(caret_, n - caret_);
    Changed();
}

void TextEntry::MoveLeft(bool select) {
    // Without shift, a selection collapses to its left end and the caret goes no further: caret 5
    // and anchor 2 give 2.
    if (hasSelection() && !select) return SetCaret(std::min(caret_, anchor_));
    SetCaret(Utf8Prev(text_, caret_), select);
}

void TextEntry::MoveRight(bool select) {
    if (hasSelection() && !select) return SetCaret(std::max(caret_, anchor_));
    SetCaret(Utf8Next(text_, caret_), select);
}

void TextEntry::Copy() const {
    if (hasSelection() && !maskCharacters) SetClipboardText(selectedText());
}

void TextEntry::Cut() {
    if (!hasSelection() || readOnly || maskCharacters) return;
    Copy();
    ReplaceSelection("");
}

void TextEntry::Paste() { Insert(GetClipboardText()); }

void TextEntry::Submit() {
    // Copied because onEndEdit runs first, and a listener may change text_ before onSubmit gets
    // it.
    std::string t = text_;
    DeactivateInputField();
    onSubmit.Invoke(t);
}

void TextEntry::Update() {
    Selectable::Update();
    if (!focused_) return;
    blink_ += Engine::Get().time.unscaledDeltaTime;
    bool shift = Input::shiftHeld();
    // While command is held, typed text is ignored, so shortcut letters are not inserted.
    // Otherwise it goes in before the keys below are handled, so return in the same frame submits
    // it too.
    if (Input::commandHeld()) {
        if (Input::GetKeyDown("a")) SelectAll();
        if (Input::GetKeyDown("c")) Copy();
        if (Input::GetKeyDown("x")) Cut();
        if (Input::GetKeyDown("v")) Paste();
    } else if (!Input::textTyped().empty()) {
        Insert(Input::textTyped());
    }
    if (Input::GetKeyDown("backspace")) Backspace();
    if (Input::GetKeyDown("delete")) Delete();
    if (Input::GetKeyDown("left")) MoveLeft(shift);
    if (Input::GetKeyDown("right")) MoveRight(shift);
    if (Input::GetKeyDown("home")) MoveHome(shift);
    if (Input::GetKeyDown("end")) MoveEnd(shift);
    if (Input::GetKeyDown("escape")) {
        SetText(original_);
        DeactivateInputField();
        return;
    }
    if (Input::GetKeyDown("return") || Input::GetKeyDown("keypad enter")) Submit();
}

void TextEntry::RefreshLabel() {
    if (Label* l = textComponent.get()) {
        l->text = Shown(text_.size());
        l->richText = false;
        l->wordWrap = false;
    }
    if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty());
    // Keep the caret in view: shift the text left when the caret would pass the right edge.
    Label* l = textComponent.get();
    RectTransform* lrt = l ? l->rectTransform() : nullptr;
    GameObject* area = lrt ? lrt->gameObject()->parent() : nullptr;
    RectTransform* art = area ? RectOf(area) : nullptr;
    if (!lrt || !art) return;
    float width = art->size().x;
    float cx = CaretX(caret_);
    // Leaves 4 units to the right of the caret: with width 200 and the caret at 250, scroll_
    // becomes 54.
    if (cx - scroll_ > width - 4) scroll_ = cx - width + 4;
    if (cx - scroll_ < 0) scroll_ = cx;
    // After deletions the text may end short of the right edge; scroll back to close the gap, but
    // not below 0.
    if (CaretX(text_.size()) - scroll_ < width - 4) scroll_ = std::max(0.0f, CaretX(text_.size()) - width + 4);
    lrt->anchoredPosition.x = -scroll_;
}

float TextEntry::CaretX(size_t pos) const {
    Label* l = textComponent.get();
    if (!l) return 0;
    RectTransform* rt = l->rectTransform();
    float ppu = rt ? std::fabs(rt->mapping().scale.y) : 1;
    TextMeasurer m = Label::MeasurerAt(ppu > 0 ? ppu : 1);
    // Measures the prefix as shown, so a masked entry counts dots rather than the real letters.
    return m.width(Shown(pos), l->bold, l->italic, l->EffectiveFontSize());
}

std::string TextEntry::Shown(size_t upTo) const {
    upTo = std::min(upTo, text_.size());
    if (!maskCharacters) return text_.substr(0, upTo);
    std::string dots;
    for (size_t i = 0; i < upTo; i = Utf8Next(text_, i)) dots += "\u2022";
    return dots;
}

size_t TextEntry::PositionAtScreenPoint(Vec2 screen) const {
    Label* l = textComponent.get();
    RectTransform* rt = l ? l->rectTransform() : nullptr;
    if (!rt) return text_.size();
    // The label itself is shifted by scroll_, so its local coordinates already include the scroll.
    float x = rt->ScreenToLocal(screen).x - rt->rect().x;
    size_t best = 0;
    float bestD = std::fabs(x);
    for (size_t i = Utf8Next(text_, 0); i <= text_.size(); i = Utf8Next(text_, i)) {
        float d = std::fabs(CaretX(i) - x);
        if (d < bestD) bestD = d, best = i;
        if (i == text_.size()) break;
    }
    return best;
}

void TextEntry::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!IsInteractable()) return;
    if (!focused_) {
        ActivateInputField();
    }
    // Activation selected everything; without shift this collapses that to the pressed point.
    // OnDrag then extends from there, as the anchor stays.
    SetCaret(PositionAtScreenPoint(e.position), Input::shiftHeld());
    RefreshLabel();
}

void TextEntry::OnDrag(PointerEventData& e) {
    if (!focused_) return;
    SetCaret(PositionAtScreenPoint(e.position), true);
    RefreshLabel();
}

void TextEntry::DrawUiAfterChildren(const DrawContext& ctx) {
    if (!focused_) return;
    Label* l = textComponent.get();
    RectTransform* rt = l ? l->rectTransform() : nullptr;
    if (!rt) return;
    Rect lr = rt->screenRect();
    float ppu = std::fabs(rt->mapping().scale.x);
    GameObject* area = rt->gameObject()->parent();
    RectTransform* art = area ? RectOf(area) : rt;
    Rect ar = art->screenRect();
    float lineH = l->EffectiveFontSize() * 1.25f * ppu;
    float top = lr.y + (lr.h - lineH) * 0.5f;
    // Two extra units on each side keep a caret at the edge from being cut off.
    ctx.renderer.PushClip({ar.x - 2, ar.y, ar.w + 4, ar.h});
    if (hasSelection()) {
        float a = CaretX(std::min(caret_, anchor_)), b = CaretX(std::max(caret_, anchor_));
        Color c = selectionColor;
        c.a *= ctx.alpha;
        ctx.renderer.FillRect({lr.x + a * ppu, top, (b - a) * ppu, lineH}, c);
    }
    // The caret blinks twice a second, and stays on while typing.
    if (std::fmod(blink_, 1.0f) < 0.55f) {
        // lr is in screen units and already scrolled; CaretX is in canvas units, hence the factor
        // ppu.
        float x = lr.x + CaretX(caret_) * ppu;
        Color c = caretColor;
        c.a *= ctx.alpha;
        ctx.renderer.FillRect({std::round(x), top, std::max(2.0f, 3 * ppu), lineH}, c);
    }
    ctx.renderer.PopClip();
}

}  // namespace wexo::platform::ui
