#pragma once
// The validator's look at the store: every equipment and skin asset reads cleanly, shows a picture (a
// skin all nine), names existing items, chapters and shares in its unlock conditions and bonus materials,
// and the shelves list only store items that exist.
#include <set>
#include <string>
#include <vector>

namespace wexo::tools {

// `itemIds`: the catalogue's items. Problems are appended as full sentences naming the file. An asset folder
// without any store files (a catalogue alone) is not checked.
void ValidateStoreContent(const std::set<std::string>& itemIds, std::vector<std::string>& problems);

}  // namespace wexo::tools
