#pragma once

// The answer lor gives to the sender of a "protokoll_aktion" text. The sender shows
// "Protokoll wurde gespeichert!" only for kAktionAngewendet; anything else (also a failed send,
// which the message layer reports apart) means the measure file was not changed.
namespace common {

enum ProtokollAktionErgebnis : int {
    kAktionNichtAngewendet = 0, // not applied: not XML, wrong measure, or the write failed
    kAktionAngewendet = 1,      // applied to the measure and written to the measure file
};

} // namespace common
