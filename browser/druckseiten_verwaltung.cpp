#include "browser/druckseiten_verwaltung.h"

#include "testobjects/virt_versuch.h"

namespace browser {

CDruckseitenVerwaltung::CDruckseitenVerwaltung() = default;

CDruckseitenVerwaltung::~CDruckseitenVerwaltung() = default;

void CDruckseitenVerwaltung::AddVersuch(std::unique_ptr<testobjects::CVirtVersuch> versuch)
{
    if (!versuch) {
        return;
    }
    const int anzahl = versuch->GetDruckseitenanzahl();
    for (int seite = 1; seite <= anzahl; ++seite) {
        m_seiten.push_back(DRUCKSEITE{versuch.get(), seite});
    }
    m_versuche.push_back(std::move(versuch));
}

int CDruckseitenVerwaltung::GetSeitenanzahl() const
{
    return static_cast<int>(m_seiten.size());
}

void CDruckseitenVerwaltung::PrintSeite(int seite, platform::DeviceContext* dc, platform::Rect rect)
{
    if (seite < 1 || seite > GetSeitenanzahl() || dc == nullptr) {
        return;
    }
    const DRUCKSEITE& s = m_seiten[static_cast<std::size_t>(seite - 1)];
    s.versuch->PrintSeite(s.seite, dc, rect);
}

void CDruckseitenVerwaltung::RemoveAll()
{
    m_seiten.clear();
    m_versuche.clear();
}

} // namespace browser
