#pragma once

// The printed layouts of the compaction group, registered by print code (called by
// registerLayoutGroups): the Proctor pages and the plate load page.
namespace pages::compaction {

void registerLayouts();

} // namespace pages::compaction
