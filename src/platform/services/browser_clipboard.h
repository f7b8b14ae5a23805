#pragma once
// The system clipboard in the browser build (SDL has none there). Pasting works through the page's
// paste event, which the browser fires for Ctrl+V with the text (web/page.js keeps it); copying asks the browser's
// clipboard to take the text (which browsers allow on secure pages, right after a key press). Only in
// the browser build.
#include <optional>
#include <string>

namespace wexo::platform {

// The text of the last paste event on the page, if there was one.
std::optional<std::string> BrowserPastedText();
// Offers the text to the system clipboard; false when the browser has no clipboard for this page.
bool OfferBrowserClipboardText(const std::string& text);

}  // namespace wexo::platform
