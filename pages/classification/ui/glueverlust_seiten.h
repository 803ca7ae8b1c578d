#pragma once

namespace pages::classification::ui {

// Places the loss-on-ignition page under the tab of test type 1013 (called by the generated
// registerPageGroups).
void registerGlueverlustSeiten();

} // namespace pages::classification::ui
