#pragma once

namespace pages::compaction::ui {

// Places the soil replacement thickness pages under the tabs of test type 1010 (called by the
// generated registerPageGroups).
void registerBodenaustauschSeiten();

} // namespace pages::compaction::ui
