#pragma once

namespace pages::compaction::ui {

// Places the two pages of each generic two-point type 9001 to 9010 under its tabs (called by the
// generated registerPageGroups). The editor creates no test object for these types, so it never
// reaches them.
void registerZweiPunktSeiten();

} // namespace pages::compaction::ui
