#pragma once

namespace pages::classification::ui {

// Places the sedimentation page under the tab of test type 1014 and gives the grain-size page
// its choice of a sedimentation protocol (called by the generated registerPageGroups).
void registerSedimentationSeiten();

} // namespace pages::classification::ui
