#pragma once

// The pages of the comparison of grain-size or Proctor curves (test type 1018), registered with
// the editor's view.
namespace pages::classification::ui {

void registerGrafmischSeiten();

} // namespace pages::classification::ui
