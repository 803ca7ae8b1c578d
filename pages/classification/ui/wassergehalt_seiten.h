#pragma once

namespace pages::classification::ui {

// Places the water-content page under the tab of test type 1011 (called by the generated
// registerPageGroups).
void registerWassergehaltSeiten();

} // namespace pages::classification::ui
