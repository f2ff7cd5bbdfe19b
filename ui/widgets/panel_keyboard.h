#pragma once

class QWidget;

// A panel the user works in takes the keyboard when it is pressed anywhere,
// on any of its controls, so that its boxes can be typed into and Esc
// reaches the program under any window manager. Call once its controls
// exist.
void takeKeyboardOnPress(QWidget& panel);

// For a panel that opens: makes `first` the control that has the keyboard
// and gives the panel the keyboard, as every panel does when it opens.
void takeKeyboardAt(QWidget& panel, QWidget& first);
