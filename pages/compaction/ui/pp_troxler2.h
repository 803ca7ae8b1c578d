#pragma once

#include "pages/compaction/ui/pp_verdichtung2.h"

// The degree-of-compaction page of the nuclear gauge (template 3072): the field density page's
// calculation, reference choice and stored values, on the gauge page's water content and dry
// density; without heading, status colours, target styling and tooltip.
namespace pages::compaction::ui {

inline constexpr int kTroxlerSeite2 = 3072;

class CPP_Troxler1;

class CPP_Troxler2 : public CPP_Verdichtung2 {
public:
    CPP_Troxler2();
    void SetTroxlerPartner(CPP_Troxler1* partner) { m_pTroxler = partner; }

protected:
    std::array<GradEingang, kVerdichtungSpalten> eingang() const override;
    int druckItem() const override;

private:
    CPP_Troxler1* m_pTroxler = nullptr;
};

} // namespace pages::compaction::ui
