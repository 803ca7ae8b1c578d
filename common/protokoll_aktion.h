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
    // The protocol number is carried by another protocol of the measure (saved meanwhile on
    // another workstation): nothing written; the sender keeps its data, and the user chooses
    // another number.
    kAktionNummerVergeben = 4,
    // Not applied because the measure file could not be written: this plus the system's error
    // number of the failure, so that the sender can say why (a full disk, missing rights).
    kAktionSchreibfehler = 1000,
    // Never given by lor: what a sender takes for a text that reached lor, which ended before it
    // answered. Whether the action was applied is unknown; it counts neither as applied nor as
    // refused.
    kAktionOhneAntwort = -1,
};

// The answer for a measure file that could not be written for the error code; a code that is
// no system error number gives kAktionNichtAngewendet.
inline int SchreibfehlerAntwort(int code)
{
    return code > 0 && code < kAktionSchreibfehler ? kAktionSchreibfehler + code : kAktionNichtAngewendet;
}

// The error number an answer carries, 0 when none.
inline int SchreibfehlerCode(int antwort)
{
    return antwort > kAktionSchreibfehler && antwort < 2 * kAktionSchreibfehler ? antwort - kAktionSchreibfehler : 0;
}

} // namespace common
