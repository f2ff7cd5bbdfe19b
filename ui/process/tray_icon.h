#pragma once

#include <QObject>

#include <memory>
#include <vector>

#include "ui/process/autostart.h"

class DesktopBackend;
class Form1;
class QAction;
class QActionGroup;
class QMenu;
class QSystemTrayIcon;
struct Mascot;

// The mascot's icon in the desktop's tray, where there is one: a left click
// puts the mascot away or brings it back; its menu also opens the panels,
// sets the character's size, turns the start at login on and off, and
// quits. The icon is made when the first tray shows up, of the desktop bus
// or of the window system (`desktop`, may be null), also one that starts
// after the program; where none ever does it shows nothing and says nothing.
class TrayIcon : public QObject {
    Q_OBJECT
public:
    TrayIcon(Mascot& m, Form1& form, Autostart autostart, DesktopBackend* desktop);
    ~TrayIcon() override;

private:
    void makeIcon();
    void refresh();
    void fillSizes();
    void toggle();
    void open(int code);

    Mascot& m_;
    Form1& form_;
    Autostart autostart_;
    std::unique_ptr<QMenu> menu_;
    std::unique_ptr<QObject> busTray_; // until a tray shows up
    std::unique_ptr<QObject> ownTray_;
    QSystemTrayIcon* icon_ = nullptr; // owned by this object
    QAction* shown_ = nullptr;
    QAction* settings_ = nullptr;
    QAction* feeds_ = nullptr;
    QMenu* sizes_ = nullptr;            // owned by menu_
    std::vector<int> sizeChoices_;      // what sizes_ offers
    QActionGroup* sizeGroup_ = nullptr; // owned by sizes_
    QAction* atLogin_ = nullptr;
};
