#pragma once

namespace pages::classification::ui {

// Places the three grain-size pages under the tabs of test type 1000 (called by the generated
// registerPageGroups).
void registerKornverteilungSeiten();

} // namespace pages::classification::ui
