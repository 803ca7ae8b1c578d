#pragma once

namespace pages::compaction::ui {

// The page of the light falling weight test, 10 kg (1003) and 15 kg (1012).
void registerFallplatteSeiten();

} // namespace pages::compaction::ui
