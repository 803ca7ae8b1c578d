#pragma once

#include "common/protokoll_uebergabe.h"
#include "platform/core/clock.h"

#include <set>
#include <string>
#include <string_view>

namespace common {
class CProtokoll;
}

// What the browser hands the editor for one protocol (the format itself is
// common/protokoll_uebergabe.h): the measure's values and title tree from the hand-over the
// browser was started with, and the protocol.
namespace browser {

class CProtokolle;

using common::kAktionAendern;
using common::kAktionNeuanlage;
using common::kXmlDeklaration;

struct UebergabeKopf {
    std::string pruefartID;
    std::string pruefartVER;
    std::string uebersichtID; // the browser instance; the editor records it in its lock
    std::string aktion;       // kAktionAendern or kAktionNeuanlage
};

// The hand-over of the protocol of this measure.
common::ProtokollUebergabe ProtokollUebergabeFuer(const CProtokolle& protokolle, const common::CProtokoll& protokoll,
                                                  const UebergabeKopf& kopf);

// The identifier of a new protocol: the current time stamp, or the first later second that
// neither a protocol of the measure nor an earlier new protocol of this browser carries. The
// identifier given is added to vergeben.
std::string NeueProtokollID(const CProtokolle& protokolle, std::set<std::string>& vergeben,
                            const platform::Clock& clock = platform::systemClock());

} // namespace browser
