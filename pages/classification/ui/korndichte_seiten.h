#pragma once

namespace pages::classification::ui {

// Places the grain-density page under the tab of test type 1008 (called by the generated
// registerPageGroups).
void registerKorndichteSeiten();

} // namespace pages::classification::ui
