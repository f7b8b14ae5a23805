/*
 * Draws SVG pictures with librsvg onto a cairo surface and saves them as PNG. RenderSvg loads a
 * file and RenderSvgText a string; both hand the loaded handle to RenderHandle, which settles the
 * size, draws and writes. Whoever loaded the handle releases it, while RenderHandle frees the
 * surface and context it makes. Failures come back as a message that starts with the picture's
 * label, and an empty string means success.
 */
#include "tools/assetgen/svg_render.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <fstream>
#include <cctype>
#include <sstream>

namespace wexo::tools::assetgen {
namespace {

// Reads data-export-size from the root <svg ...> tag only.
bool ExportSize(const std::filesystem::path& file, int& w, int& h) {
  // The tag is found by a plain text search, from the first "<svg" to the next '>', without
  // parsing the XML.
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  std::string text = ss.str();
  auto open = text.find("<svg");
  if (open == std::string::npos) return false;
  auto close = text.find('>', open);
  std::string tag = text.substr(open, close == std::string::npos ? std::string::npos : close - open);
  const std::string key = "data-export-size";
  auto at = tag.find(key);
  if (at == std::string::npos) return false;
  size_t i = at + key.size();
  auto skipSpace = [&] { while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i; };
  // Reads digits from i on and reports whether there were any. It stops once v reaches 100000, so
  // long input cannot overflow: 1234567 is read as 123456, which is far above the size
  // RenderHandle accepts.
  auto number = [&](int& out) {
    size_t start = i;
    long v = 0;
    while (i < tag.size() && std::isdigit(static_cast<unsigned char>(tag[i])) && v < 100000) v = v * 10 + (tag[i++] - '0');
    out = static_cast<int>(v);
    return i > start;
  };
  skipSpace();
  if (i >= tag.size() || tag[i++] != '=') return false;
  skipSpace();
  if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) return false;
  ++i;
  // For "64x48" this reads 64, steps over the x and reads 48. Spaces inside the value are not
  // accepted. If the height fails, w has already been changed, so the caller must not use the
  // sizes after false.
  if (!number(w) || i >= tag.size() || tag[i++] != 'x' || !number(h)) return false;
  return true;
}

}  // namespace

namespace {

// Draws a loaded handle at w x h (or its own size when w is 0) and writes the PNG atomically.
std::string RenderHandle(RsvgHandle* handle, const std::string& label, int w, int h,
                         const std::filesystem::path& pngFile) {
  GError* gerr = nullptr;
  // Two zeros mean that no size was asked for. The picture's own size must then be known in pixels
  // and is rounded to whole ones.
  if (w == 0 && h == 0) {
    double dw = 0, dh = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &dw, &dh))
      return label + "has no width and height in pixels; give them, or data-export-size=\"WxH\"";
    w = static_cast<int>(std::lround(dw));
    h = static_cast<int>(std::lround(dh));
  }
  // Checked before anything is allocated, so the early returns have nothing to free.
  if (w <= 0 || h <= 0 || w > 4096 || h > 4096)
    return label + "size " + std::to_string(w) + "x" + std::to_string(h) + " is outside 1..4096";
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(surface);
  // Spans the whole surface, so the drawing is scaled to the wanted size instead of keeping its
  // own.
  RsvgRectangle viewport{0, 0, static_cast<double>(w), static_cast<double>(h)};
  bool drawn = rsvg_handle_render_document(handle, cr, &viewport, &gerr);
  std::string msg;
  if (!drawn) {
    msg = label + "cannot draw: " + (gerr ? gerr->message : "unknown error");
    // The message text belongs to the GError, so it is copied into msg first.
    if (gerr) g_error_free(gerr);
  } else {
    std::error_code ec;
    // A failure here is not reported on its own, since writing the PNG into a missing folder fails
    // next.
    std::filesystem::create_directories(pngFile.parent_path(), ec);
    // The temporary file sits beside the target, as in "icon.png.tmp", so the rename stays in one
    // folder. A failed write leaves an older PNG untouched.
    auto tmp = pngFile;
    tmp += ".tmp";
    if (cairo_surface_write_to_png(surface, tmp.string().c_str()) != CAIRO_STATUS_SUCCESS) {
      msg = label + "cannot write " + pngFile.string();
    } else {
      std::filesystem::rename(tmp, pngFile, ec);
      if (ec) msg = label + "cannot write " + pngFile.string() + ": " + ec.message();
    }
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return msg;
}

}  // namespace

std::string RenderSvg(const std::filesystem::path& svgFile, const std::filesystem::path& pngFile) {
  const std::string label = svgFile.filename().string() + ": ";
  GError* gerr = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_file(svgFile.string().c_str(), &gerr);
  if (!handle) {
    std::string msg = label + "not a readable SVG: " + (gerr ? gerr->message : "unknown error");
    if (gerr) g_error_free(gerr);
    return msg;
  }
  int w = 0, h = 0;
  // Clears both values, because a half-read attribute may have left a width behind. RenderHandle
  // then uses the picture's own size.
  if (!ExportSize(svgFile, w, h)) w = h = 0;
  std::string msg = RenderHandle(handle, label, w, h, pngFile);
  g_object_unref(handle);
  return msg;
}

std::string RenderSvgText(const std::string& svgText, const std::string& label, const std::filesystem::path& pngFile) {
  const std::string prefix = label + ": ";
  GError* gerr = nullptr;
  RsvgHandle* handle =
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svgText.data()), svgText.size(), &gerr);
  if (!handle) {
    std::string msg = prefix + "not a readable SVG: " + (gerr ? gerr->message : "unknown error");
    if (gerr) g_error_free(gerr);
    return msg;
  }
  // The zeros select the text's own width and height; data-export-size is not looked at here.
  std::string msg = RenderHandle(handle, prefix, 0, 0, pngFile);
  g_object_unref(handle);
  return msg;
}

}  // namespace wexo::tools::assetgen
