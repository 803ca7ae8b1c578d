#pragma once

namespace pages::compaction::ui {

// Places the plate load page under the tab of test type 1005 (called by the generated
// registerPageGroups).
void registerPlattendruckSeiten();

} // namespace pages::compaction::ui
