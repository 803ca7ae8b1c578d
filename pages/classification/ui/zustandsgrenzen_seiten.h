#pragma once

namespace pages::classification::ui {

// Registers the two consistency-limits pages for test type 1006 (called by the generated
// registerPageGroups).
void registerZustandsgrenzenSeiten();

} // namespace pages::classification::ui
