#pragma once

class QWidget;

// What a top-level window of the mascot is to the desktop.
enum class WindowRole {
    Character, // the figure: never takes the keyboard by itself, takes it when clicked
    Balloon,   // what the character says: like the character
    Panel,     // a panel the user opened: takes the keyboard when it opens
};

// Gives `window` what every desktop understands: a frameless top-level above
// other windows; the character and the balloon show without taking the
// keyboard. Call it before the window first shows.
void setUpWindow(QWidget& window, WindowRole role);
