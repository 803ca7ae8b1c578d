#pragma once

namespace pages::classification::ui {

// Registers the pages of the permeability test (1017) with the editor's view.
void registerWasserdlkbSeiten();

} // namespace pages::classification::ui
