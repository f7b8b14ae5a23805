#include "platform/services/browser_clipboard.h"

#include <emscripten.h>

#include <cstdlib>

namespace wexo::platform {

namespace {

// A malloc'd copy of the text the page took from its last paste event (web/page.js), or null.
EM_JS(char*, PastedTextCopy, (), {
    if (typeof Module.wexoPasted !== "string") return 0;
    var size = lengthBytesUTF8(Module.wexoPasted) + 1;
    var p = _malloc(size);
    stringToUTF8(Module.wexoPasted, p, size);
    return p;
});

EM_JS(int, WriteClipboard, (const char* text), {
    var value = UTF8ToString(text);
    // What the game copied is also what it pastes next, whatever the browser's clipboard says.
    Module.wexoPasted = value;
    if (!navigator.clipboard || !navigator.clipboard.writeText) return 0;
    navigator.clipboard.writeText(value).catch(function(error) { err("The clipboard refused the text: " + error); });
    return 1;
});

}  // namespace

std::optional<std::string> BrowserPastedText() {
    char* p = PastedTextCopy();
    if (!p) return std::nullopt;
    std::string text(p);
    std::free(p);
    return text;
}

bool OfferBrowserClipboardText(const std::string& text) { return WriteClipboard(text.c_str()) != 0; }

}  // namespace wexo::platform
