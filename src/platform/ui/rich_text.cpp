/*
 * Turns tagged text into styled runs, arranges those runs in lines, and steps through UTF-8
 * strings by character. ParseRichText reads the string once from left to right, keeps the open
 * styles in counters and stacks, and emits text, sprite and line-break runs. LayoutRichText
 * regroups these into words, spaces and breaks, measures them through the caller's functions and
 * then fills the lines one after another. AlignLines shifts the pieces of a finished block, so it
 * comes after layout. No mutable state survives between calls.
 */
#include "platform/ui/rich_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>

namespace wexo::platform::ui {

namespace {

// Works byte by byte, so the result is as long as the input and an offset found in the lowered
// copy also fits the original; ParseRichText relies on this when it cuts values out of a tag. The
// cast keeps bytes above 127 from reaching tolower as negative values, which is undefined.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

std::string_view Unquote(std::string_view s) {
    s = Trim(s);
    // The length check keeps a single quote character from serving as both its own opening and
    // closing quote. One matching pair is removed, and spaces inside it stay.
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) s = s.substr(1, s.size() - 2);
    return s;
}

// key=value pairs of a tag such as: sprite="Star" index=0
std::vector<std::pair<std::string, std::string>> Attributes(std::string_view body) {
    std::vector<std::pair<std::string, std::string>> out;
    size_t i = 0;
    while (i < body.size()) {
        while (i < body.size() && std::isspace(static_cast<unsigned char>(body[i]))) ++i;
        size_t k = i;
        while (i < body.size() && body[i] != '=' && !std::isspace(static_cast<unsigned char>(body[i]))) ++i;
        // Keys are lowered but values are not, so a sprite name keeps its case. A word without '='
        // becomes a key with an empty value.
        std::string key = Lower(body.substr(k, i - k));
        std::string value;
        if (i < body.size() && body[i] == '=') {
            ++i;
            if (i < body.size() && (body[i] == '"' || body[i] == '\'')) {
                char q = body[i++];
                size_t v = i;
                while (i < body.size() && body[i] != q) ++i;
                value = std::string(body.substr(v, i - v));
                // Steps over the closing quote. If it is missing, the value has already run to the
                // end of the body.
                if (i < body.size()) ++i;
            } else {
                size_t v = i;
                while (i < body.size() && !std::isspace(static_cast<unsigned char>(body[i]))) ++i;
                value = std::string(body.substr(v, i - v));
            }
        }
        // The key is empty after trailing spaces or at a stray '='. The index has moved on in both
        // cases, so the loop still ends.
        if (!key.empty()) out.emplace_back(std::move(key), std::move(value));
    }
    return out;
}

// Succeeds only if the whole trimmed text is a number. A partial match returns false but has
// already written to out.
bool ParseInt(std::string_view s, int& out) {
    s = Trim(s);
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool ParseFloat(std::string_view s, float& out) {
    // strtof needs a terminating null, which a string_view does not promise, hence the copy.
    std::string t(Trim(s));
    if (t.empty()) return false;
    char* end = nullptr;
    out = std::strtof(t.c_str(), &end);
    // Rejects leftover characters, and also inf and nan, which strtof itself accepts.
    return end == t.c_str() + t.size() && std::isfinite(out);
}

}  // namespace

// Accepts a listed name or a hex form, ignoring case, outer spaces and one pair of quotes. Other
// input gives nullopt, which makes ParseRichText show the tag as text.
std::optional<Color> ParseColor(std::string_view text) {
    std::string s = Lower(Unquote(text));
    struct Named {
        const char* name;
        Color c;
    };
    static const Named named[] = {
        {"white", Color::White()},          {"black", Color::Black()},          {"red", Color::Rgb(255, 0, 0)},
        {"green", Color::Rgb(0, 255, 0)},   {"blue", Color::Rgb(0, 0, 255)},    {"yellow", Color::Rgb(255, 255, 0)},
        {"orange", Color::Rgb(255, 128, 0)}, {"purple", Color::Rgb(160, 32, 240)}, {"grey", Color::Rgb(128, 128, 128)},
    };
    for (auto& n : named)
        if (s == n.name) return n.c;
    if (s.empty() || s[0] != '#') return std::nullopt;
    std::string hex = s.substr(1);
    if (hex.size() == 3 || hex.size() == 4) {  // #rgb, #rgba
        // Each short digit is doubled: f80 becomes ff8800, which reads as 255, 136, 0.
        std::string wide;
        for (char c : hex) wide += std::string(2, c);
        hex = wide;
    }
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // Alpha starts at 255 so that six digits give an opaque colour; eight digits overwrite it.
    uint8_t v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < hex.size() / 2; ++i) {
        unsigned int b = 0;
        auto r = std::from_chars(hex.data() + i * 2, hex.data() + i * 2 + 2, b, 16);
        // The end pointer matters too: for a pair like 1g, from_chars reports success after
        // reading only the 1.
        if (r.ec != std::errc() || r.ptr != hex.data() + i * 2 + 2) return std::nullopt;
        v[i] = static_cast<uint8_t>(b);
    }
    return Color::Rgb(v[0], v[1], v[2], v[3]);
}

std::vector<RichRun> ParseRichText(std::string_view s, bool richText) {
    std::vector<RichRun> runs;
    // Bold and italic need only a nesting depth, while colours and sizes are stacked so that a
    // closing tag brings back the enclosing value. The four are independent, so tags of different
    // kinds may overlap without closing in reverse order.
    int bold = 0, italic = 0;
    std::vector<Color> colors;
    std::vector<float> sizes;
    auto current = [&] {
        RunStyle st;
        st.bold = bold > 0;
        st.italic = italic > 0;
        if (!colors.empty()) st.color = colors.back();
        if (!sizes.empty()) st.size = sizes.back();
        return st;
    };
    // Appends text in the current style and turns each newline into a LineBreak run, so no Text
    // run contains one. Text in the same style as the last run is joined to it, which puts a lone
    // '<' or an unknown tag back into the text around it.
    auto addText = [&](std::string_view t) {
        RunStyle st = current();
        size_t start = 0;
        // Goes one step past the end so that the last stretch is flushed like one ended by a
        // newline. An empty stretch adds no Text run, so two newlines in a row give just two
        // breaks.
        for (size_t i = 0; i <= t.size(); ++i) {
            if (i < t.size() && t[i] != '\n') continue;
            if (i > start) {
                if (!runs.empty() && runs.back().kind == RichRun::Kind::Text && runs.back().style == st)
                    runs.back().text += t.substr(start, i - start);
                else
                    runs.push_back({RichRun::Kind::Text, std::string(t.substr(start, i - start)), st});
            }
            if (i < t.size()) runs.push_back({RichRun::Kind::LineBreak, {}, st});
            start = i + 1;
        }
    };
    if (!richText) {
        addText(s);
        return runs;
    }
    size_t i = 0;
    while (i < s.size()) {
        size_t lt = s.find('<', i);
        if (lt == std::string_view::npos) {
            addText(s.substr(i));
            break;
        }
        if (lt > i) addText(s.substr(i, lt - i));
        size_t gt = s.find('>', lt + 1);
        size_t nextLt = s.find('<', lt + 1);
        // Another '<' before the next '>' means that this one opens no tag. Scanning resumes right
        // after it, so a real tag that follows is still found.
        if (gt == std::string_view::npos || (nextLt != std::string_view::npos && nextLt < gt)) {
            addText(s.substr(lt, 1));  // a lone '<'
            i = lt + 1;
            continue;
        }
        std::string_view body = Trim(s.substr(lt + 1, gt - lt - 1));
        std::string lower = Lower(body);
        bool known = true;
        // A closing tag with nothing open is consumed without effect; stopping at zero keeps a
        // surplus one from cancelling a later opening tag.
        if (lower == "b") ++bold;
        else if (lower == "/b") bold = std::max(0, bold - 1);
        else if (lower == "i") ++italic;
        else if (lower == "/i") italic = std::max(0, italic - 1);
        else if (lower == "br" || lower == "br/" || lower == "br /") runs.push_back({RichRun::Kind::LineBreak, {}, current()});
        else if (lower == "/color") { if (!colors.empty()) colors.pop_back(); }
        else if (lower == "/size") { if (!sizes.empty()) sizes.pop_back(); }
        else if (lower.rfind("color=", 0) == 0) {
            auto c = ParseColor(body.substr(6));
            if (c) colors.push_back(*c);
            else known = false;
        } else if (lower.rfind("size=", 0) == 0) {
            std::string_view v = Unquote(body.substr(5));
            float base = sizes.empty() ? 0 : sizes.back();
            float n = 0;
            // A percentage is stored as a negative fraction, which cannot be mistaken for an
            // absolute size: 50% becomes -0.5, and ResolveSize makes that 10 for a label size of
            // 20. An enclosing size tag does not enter into it.
            if (!v.empty() && v.back() == '%' && ParseFloat(v.substr(0, v.size() - 1), n) && n > 0)
                sizes.push_back(-n / 100.0f);  // relative: resolved against the label's size at layout
            else if (ParseFloat(v, n) && n > 0)
                sizes.push_back(n);
            else
                known = false;
            (void)base;
        } else if (lower.rfind("sprite", 0) == 0 && (lower.size() == 6 || lower[6] == '=' || lower[6] == ' ')) {
            // The run takes the style in force at the tag, and its size later decides how large
            // the sprite is laid out.
            RichRun run{RichRun::Kind::Sprite, {}, current()};
            bool ok = true;
            for (auto& [k, v] : Attributes(body)) {
                if (k == "sprite" || k == "name") {
                    // A temporary is needed because a name such as 3Star fails to parse but would
                    // leave 3 in spriteIndex.
                    int idx = 0;
                    if (k == "sprite" && ParseInt(v, idx)) run.spriteIndex = idx;  // <sprite=3>
                    else run.spriteName = v;
                } else if (k == "index") {
                    ok = ParseInt(v, run.spriteIndex) && run.spriteIndex >= 0;
                } else if (k == "tint" || k == "color") {
                    // accepted and ignored: inline sprites keep their own colours
                } else {
                    ok = false;
                }
            }
            if (ok) runs.push_back(std::move(run));
            else known = false;
        } else {
            known = false;
        }
        // Copies the source from '<' to '>' unchanged, so case and spacing appear as typed.
        if (!known) addText(s.substr(lt, gt - lt + 1));
        i = gt + 1;
    }
    return runs;
}

// Uses the full parser, so unknown tags stay in the result as typed, and a br tag and a newline
// both come back as a newline.
std::string StripRichText(std::string_view markup) {
    std::string out;
    for (auto& r : ParseRichText(markup)) {
        if (r.kind == RichRun::Kind::Text) out += r.text;
        else if (r.kind == RichRun::Kind::LineBreak) out += '\n';
    }
    return out;
}

// Bytes of the form 10xxxxxx continue a character, so the index moves on until it meets a
// different one. A two-byte character at index 0 gives 2. At or past the end the result is the
// size, so it never points outside the string.
size_t Utf8Next(std::string_view s, size_t i) {
    if (i >= s.size()) return s.size();
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    return i;
}

// The reverse of Utf8Next: steps back over continuation bytes to the start of the previous
// character. An index past the end is first pulled back to the end, and 0 stays 0.
size_t Utf8Prev(std::string_view s, size_t i) {
    if (i == 0) return 0;
    i = std::min(i, s.size());
    --i;
    while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
    return i;
}

// Counts code points, not visible glyphs: a letter followed by a separate combining accent counts
// as two.
size_t Utf8Length(std::string_view s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// --- layout ------------------------------------------------------------------------------------------------

namespace {

struct Fragment {
    RichRun::Kind kind;
    std::string text;
    RunStyle style;  // size resolved
    std::string spriteName;
    int spriteIndex = 0;
    float width = 0;
};

// The unit of wrapping. A Word can hold several fragments, a Space holds one, and a Break holds
// one empty fragment that only carries a size.
struct Atom {
    enum Kind { Word, Space, Break } kind = Word;
    std::vector<Fragment> parts;
    float width = 0;
};

float ResolveSize(float styleSize, float base) {
    if (styleSize > 0) return styleSize;
    if (styleSize < 0) return base * -styleSize;
    return base;
}

}  // namespace

TextBlock LayoutRichText(const std::vector<RichRun>& runs, float baseSize, float maxWidth, float lineSpacing,
                         const TextMeasurer& m) {
    auto measure = [&](const Fragment& f) {
        if (f.kind == RichRun::Kind::Sprite)
            return m.spriteWidth ? m.spriteWidth(f.spriteName, f.spriteIndex, f.style.size) : f.style.size;
        return m.width(f.text, f.style.bold, f.style.italic, f.style.size);
    };
    // Words are runs of non-space text and sprites; a word may span several styles.
    std::vector<Atom> atoms;
    // Extends the last atom if it is a word, otherwise starts a new one, so a word that changes
    // style or touches a sprite is not split there. The reference holds only until atoms grows
    // again.
    auto wordAtom = [&]() -> Atom& {
        if (atoms.empty() || atoms.back().kind != Atom::Word) atoms.push_back({Atom::Word});
        return atoms.back();
    };
    for (const auto& r : runs) {
        RunStyle st = r.style;
        // Resolved before measuring, so a size given as 10 and one given as 50% of 20 compare
        // equal when pieces are merged.
        st.size = ResolveSize(st.size, baseSize);
        if (r.kind == RichRun::Kind::LineBreak) {
            // The empty fragment is never placed on a line; its size reaches lastSize, which gives
            // a blank line its height.
            Atom a{Atom::Break};
            a.parts.push_back({RichRun::Kind::Text, {}, st});
            atoms.push_back(std::move(a));
        } else if (r.kind == RichRun::Kind::Sprite) {
            wordAtom().parts.push_back({RichRun::Kind::Sprite, {}, st, r.spriteName, r.spriteIndex});
        } else {
            size_t i = 0;
            const std::string& t = r.text;
            while (i < t.size()) {
                bool space = t[i] == ' ' || t[i] == '\t';
                size_t j = i;
                while (j < t.size() && ((t[j] == ' ' || t[j] == '\t') == space)) ++j;
                Fragment f{RichRun::Kind::Text, t.substr(i, j - i), st};
                if (space) {
                    Atom a{Atom::Space};
                    a.parts.push_back(std::move(f));
                    atoms.push_back(std::move(a));
                } else {
                    wordAtom().parts.push_back(std::move(f));
                }
                i = j;
            }
        }
    }
    // Widths wait until all runs are read, since a word can still gain fragments from the next
    // run.
    for (auto& a : atoms) {
        a.width = 0;
        for (auto& p : a.parts) a.width += (p.width = measure(p));
    }

    TextBlock block;
    std::vector<Fragment> line;
    float x = 0;
    float lastSize = baseSize;
    auto finishLine = [&] {
        // Trailing spaces go before the width is taken, so they do not push centred or
        // right-aligned text aside.
        while (!line.empty() && line.back().kind == RichRun::Kind::Text && !line.back().text.empty() &&
               line.back().text.find_first_not_of(" \t") == std::string::npos) {
            x -= line.back().width;
            line.pop_back();
        }
        TextLine tl;
        // The largest ascent sets one baseline for the line, so small and large pieces stand
        // level.
        float ascent = 0, height = 0;
        for (auto& f : line) {
            ascent = std::max(ascent, m.ascent(f.style.size));
            height = std::max(height, m.lineHeight(f.style.size));
        }
        if (line.empty()) {
            ascent = m.ascent(lastSize);
            height = m.lineHeight(lastSize);
        }
        // Spacing lies only between lines: heights of 20 with a spacing of 4 give tops at 0, 24
        // and 48.
        tl.top = block.lines.empty() ? 0 : block.lines.back().top + block.lines.back().height + lineSpacing;
        tl.height = height;
        tl.baseline = tl.top + ascent;
        // Neighbouring text of one style becomes one piece, so it is drawn as one texture.
        float px = 0;
        for (auto& f : line) {
            bool merge = !tl.pieces.empty() && f.kind == RichRun::Kind::Text && tl.pieces.back().kind == RichRun::Kind::Text &&
                         tl.pieces.back().style == f.style;
            if (merge) {
                tl.pieces.back().text += f.text;
                tl.pieces.back().width += f.width;
            } else {
                PlacedPiece p;
                p.kind = f.kind;
                p.text = f.text;
                p.style = f.style;
                p.spriteName = f.spriteName;
                p.spriteIndex = f.spriteIndex;
                p.x = px;
                p.baseline = tl.baseline;
                p.width = f.width;
                p.size = f.style.size;
                tl.pieces.push_back(std::move(p));
            }
            px += f.width;
        }
        tl.width = px;
        block.width = std::max(block.width, px);
        block.lines.push_back(std::move(tl));
        line.clear();
        x = 0;
    };
    for (auto& a : atoms) {
        // Set before the break is handled, so a blank line takes the size in force at its own
        // break.
        if (!a.parts.empty()) lastSize = a.parts.back().style.size;
        if (a.kind == Atom::Break) {
            finishLine();
            continue;
        }
        if (a.kind == Atom::Space) {
            // This covers lines after an explicit break too. The first line keeps its leading
            // spaces, as do all lines when wrapping is off.
            if (line.empty() && !block.lines.empty() && maxWidth > 0) continue;  // no space at the start of a wrapped line
            line.push_back(a.parts[0]);
            x += a.width;
            continue;
        }
        // With 70 of 100 used, a word 40 wide moves to a new line. Testing x > 0 avoids an empty
        // line ahead of a word that would not fit on any line.
        if (maxWidth > 0 && x + a.width > maxWidth && x > 0) finishLine();
        if (maxWidth > 0 && a.width > maxWidth) {
            // A word wider than the line is cut between characters.
            for (auto& part : a.parts) {
                if (part.kind == RichRun::Kind::Sprite) {
                    if (x > 0 && x + part.width > maxWidth) finishLine();
                    line.push_back(part);
                    x += part.width;
                    continue;
                }
                size_t i = 0;
                while (i < part.text.size()) {
                    size_t n = Utf8Next(part.text, i);
                    // The copy keeps the style but needs its own text and width. finishLine joins
                    // the characters again, so a cut word does not end up as one piece per
                    // character.
                    Fragment ch = part;
                    ch.text = part.text.substr(i, n - i);
                    ch.width = measure(ch);
                    // A character wider than the line is still placed on an empty one, so the loop
                    // advances even with a tiny maxWidth.
                    if (x > 0 && x + ch.width > maxWidth) finishLine();
                    line.push_back(ch);
                    x += ch.width;
                    i = n;
                }
            }
            continue;
        }
        for (auto& p : a.parts) line.push_back(p);
        x += a.width;
    }
    // Empty input still gives one line, so the block has a height. A trailing break opens a last
    // blank line: a word and a newline give two lines.
    if (!line.empty() || block.lines.empty() || (!atoms.empty() && atoms.back().kind == Atom::Break)) finishLine();
    if (!block.lines.empty()) block.height = block.lines.back().top + block.lines.back().height;
    // Pieces merged after measuring keep their summed widths; the caller's measuring is consistent enough.
    return block;
}

// Gives each line its share of the free space: a width of 200, a line of 120 and 0.5 shift it by
// 40. The shift is added to x, so a second call moves the pieces again.
void AlignLines(TextBlock& block, float width, float horizontal) {
    for (auto& line : block.lines) {
        float shift = (width - line.width) * horizontal;
        for (auto& p : line.pieces) p.x += shift;
    }
}

}  // namespace wexo::platform::ui
