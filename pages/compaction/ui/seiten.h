#pragma once

// The test pages of the compaction group under the tabs of their test types (called by
// registerPageGroups): the Proctor pages (1001) and the plate load page (1005).
namespace pages::compaction::ui {

void registerPages();

} // namespace pages::compaction::ui
