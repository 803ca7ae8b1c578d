#pragma once

namespace pages::compaction::ui {

// Registers the two field density pages for test type 1002 (called by the generated
// registerPageGroups).
void registerVerdichtungSeiten();

} // namespace pages::compaction::ui
