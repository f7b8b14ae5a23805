#pragma once
// SVG pictures (hero poses, interface chrome) rendered to PNG with librsvg.
#include <filesystem>
#include <string>

namespace wexo::tools::assetgen {

// Renders `svgFile` to `pngFile`. The size is the SVG's own width and height,
// unless the root element carries data-export-size="WxH" (for art drawn in a
// small viewBox but wanted at a sharper size). Returns an error message,
// empty on success.
std::string RenderSvg(const std::filesystem::path& svgFile, const std::filesystem::path& pngFile);

// The same for SVG text made in memory (at its own width and height); `label` names it in messages.
std::string RenderSvgText(const std::string& svgText, const std::string& label, const std::filesystem::path& pngFile);

}  // namespace wexo::tools::assetgen
