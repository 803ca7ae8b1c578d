#pragma once

namespace pages::compaction::ui {

// The entry and chart pages of dynamic probing (1004).
void registerRammsondierungSeiten();

} // namespace pages::compaction::ui
