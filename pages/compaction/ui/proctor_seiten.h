#pragma once

namespace pages::compaction::ui {

// Places the Proctor pages under the tabs of test type 1001 (called by the generated
// registerPageGroups).
void registerProctorSeiten();

} // namespace pages::compaction::ui
