#pragma once

namespace pages::compaction::ui {

// Registers the two nuclear gauge pages for test type 1007 (called by the generated
// registerPageGroups).
void registerTroxlerSeiten();

} // namespace pages::compaction::ui
