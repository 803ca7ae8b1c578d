/*
 * Registers the Proctor layouts first, then the plate load layouts, through their page modules.
 */
#include "pages/compaction/layouts.h"

#include "pages/compaction/plattendruck_seite.h"
#include "pages/compaction/proctor_seite.h"

namespace pages::compaction {

void registerLayouts()
{
    registerProctorLayouts();
    registerPlattendruckLayouts();
}

} // namespace pages::compaction
