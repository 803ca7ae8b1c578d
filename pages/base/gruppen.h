#pragma once

// The registrations of every page group, generated from the folders of pages/ (see
// pages/LorPages.cmake). Each program calls them once at start.
namespace pages {

// The printed layouts of every group (lor1 and lor2; library pages_print).
void registerLayoutGroups();
// The test pages of every group (lor2; library pages_all).
void registerPageGroups();

} // namespace pages
