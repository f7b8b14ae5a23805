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

}  // namespace wexo::tools::assetgen
