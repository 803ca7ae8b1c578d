#pragma once

namespace pages::compaction::ui {

// Places the binder quantity page under the tab of test type 1009 (called by the generated
// registerPageGroups).
void registerBindemittelSeiten();

} // namespace pages::compaction::ui
