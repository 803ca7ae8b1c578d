#pragma once

// The answer lor gives to the sender of a "protokoll_aktion" text. The sender shows
// "Protokoll wurde gespeichert!" only for kAktionAngewendet; anything else (also a failed send,
// which the message layer reports apart) means not saved.
namespace common {

enum ProtokollAktionErgebnis : int {
    kAktionNichtAngewendet = 0, // not applied: not XML, wrong measure, or the write failed
    kAktionAngewendet = 1,      // applied to the measure and written to the measure file
    // A new protocol whose identifier another protocol of the measure carries: nothing written;
    // the sender takes a new identifier and sends again.
    kAktionIDVergeben = 2,
    // The protocol was to be filed under a title the measure no longer has (removed meanwhile):
    // nothing written; the sender keeps its data, and the user chooses another title.
    kAktionTitelFehlt = 3,
};

} // namespace common
