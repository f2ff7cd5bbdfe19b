#pragma once

#include <QString>

struct Mascot;

// A save of the data file that failed is never passed off as success: the
// character says so in its own words, and standard error gets one line. A
// quit the user asked for is then held back once, so that what the mascot
// has is not lost unseen; asked again soon after, it ends all the same.

// What stopped a save, as the user can act on it.
enum class SaveTrouble {
    NoRoom,      // the disk or the user's quota is full
    CannotWrite, // the folder or the file cannot be written
};
[[nodiscard]] SaveTrouble saveTroubleOf(int error);

// How long a quit asked again after one was held back ends the program.
inline constexpr int kQuitAgainSeconds = 30;

// The data file could not be saved (`error` is the errno of the failed
// step): the character says why, and standard error hears of it once until
// a save succeeds again.
void HozonShippai(Mascot& m, int error);

// The data file was saved: a failure told before is over.
void HozonDekita(Mascot& m);

// A quit asked by the user after a failed save. Returns true when it is to
// be held back: the first one is, and the character says that asking again
// ends without saving; one asked again within kQuitAgainSeconds is not.
[[nodiscard]] bool holdQuitBack(Mascot& m);

// The line character `charIndex` says for `trouble`, and the one it adds
// when it holds a quit back.
[[nodiscard]] QString saveFailureLine(int charIndex, SaveTrouble trouble);
[[nodiscard]] QString quitAgainLine(int charIndex);
