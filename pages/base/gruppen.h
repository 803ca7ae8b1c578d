#pragma once

// The registrations of every test type, generated from the names of the registering files (see
// pages/CMakeLists.txt and cmake/LorFolders.cmake). Each program calls them once at start.
namespace pages {

// The test objects of the test types, the key data they keep in their own data, and the printed
// layouts (lor1 and lor2; library pages_print).
void registerLayoutGroups();
// The test pages (lor2; library pages_all).
void registerPageGroups();

} // namespace pages
