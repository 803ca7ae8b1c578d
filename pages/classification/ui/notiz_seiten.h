#pragma once

namespace pages::classification::ui {

// Places the file-note page under the tab of test type 1020 (called by the generated
// registerPageGroups).
void registerNotizSeiten();

} // namespace pages::classification::ui
