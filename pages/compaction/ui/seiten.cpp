/*
 * Registers the page factories of the Proctor and plate load tests in one call.
 */
#include "pages/compaction/ui/seiten.h"

#include "pages/compaction/ui/pp_plattendruck1.h"
#include "pages/compaction/ui/pp_proctor1.h"

namespace pages::compaction::ui {

void registerPages()
{
    registerProctorSeiten();
    registerPlattendruckSeiten();
}

} // namespace pages::compaction::ui
