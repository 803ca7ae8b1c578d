#pragma once

namespace pages::classification::ui {

// Places the lime-content page under the tab of test type 1016 (called by the generated
// registerPageGroups).
void registerKalkgehaltSeiten();

} // namespace pages::classification::ui
